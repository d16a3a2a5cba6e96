#include "zeltra_look_and_feel.h"

#include "font/zeltra_FontManager.cpp"
#include "omni/zeltra_Omni.cpp"
#include "graphics/zeltra_Knob_V1.cpp"
#include "graphics/zeltra_TogglePush.cpp"
#include "graphics/zeltra_ToggleSlide.cpp"
#include "two_tone/zeltra_TwoTone.cpp"
#include "manager/zeltra_LookAndFeelManager.cpp"
