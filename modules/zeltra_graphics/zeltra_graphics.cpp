#include "zeltra_graphics.h"

#include "rotary/zeltra_RotaryDot.cpp"
#include "overlay/zeltra_EnterParent.cpp"
