#include "zeltra_core.h"

#include "platform/zeltra_PlatformServices.cpp"
