#include "zeltra_gui.h"

#include "panel/zeltra_Panel.cpp"
