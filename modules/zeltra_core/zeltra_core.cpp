#include "zeltra_core.h"

#include "platform/zeltra_PlatformServices.cpp"
#include "text/zeltra_String.cpp"
#include "text/zeltra_ProductText.cpp"
#include "binary/zeltra_BinaryDataRaw.cpp"
#include "svg/zeltra_SVG.cpp"
#include "data/zeltra_ValueTree.cpp"
#include "file/zeltra_File.cpp"
