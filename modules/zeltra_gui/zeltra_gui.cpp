#include "zeltra_gui.h"

#include "buttons/zeltra_IconButtons.cpp"
#include "buttons/zeltra_OptionButtons.cpp"
#include "widgets/zeltra_Slider.cpp"
#include "widgets/zeltra_ToggleLabelStepper.cpp"
#include "panel/zeltra_Panel.cpp"
#include "buttons/zeltra_MenuButton.cpp"
#include "presets/zeltra_ComboBox.cpp"
