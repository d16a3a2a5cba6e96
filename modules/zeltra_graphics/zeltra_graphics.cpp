#include "zeltra_graphics.h"

#include "logo/zeltra_Logo.cpp"
#include "logo/zeltra_ZeltraButton.cpp"
#include "rotary/zeltra_RotaryDot.cpp"
#include "rotary/zeltra_RotaryShapes.cpp"
#include "rotary/zeltra_RotaryScale.cpp"
#include "polygon/zeltra_Polygon.cpp"
#include "overlay/zeltra_EnterParent.cpp"
