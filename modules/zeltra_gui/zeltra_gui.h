/*******************************************************************************
 The block below describes the properties of this module, and is read by
 the Projucer and JUCE's CMake to add it to a project.

 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 zeltra_gui
  vendor:             zeltra
  version:            1.0.0
  name:               Zeltra widgets, panels and dialogs
  description:        Zeltra widgets, panels and dialogs
  license:            Proprietary
  minimumCppStandard: 20

  dependencies:       zeltra_base zeltra_animation zeltra_look_and_feel zeltra_data_structures juce_gui_extra

 END_JUCE_MODULE_DECLARATION

*******************************************************************************/

#pragma once
#define ZELTRA_GUI_H_INCLUDED

#include <zeltra_base/zeltra_base.h>
#include <zeltra_animation/zeltra_animation.h>
#include <zeltra_look_and_feel/zeltra_look_and_feel.h>
#include <zeltra_data_structures/zeltra_data_structures.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include "buttons/zeltra_IconButtons.h"
#include "buttons/zeltra_OptionButtons.h"
#include "buttons/zeltra_ButtonGroup.h"
#include "widgets/zeltra_Slider.h"
#include "widgets/zeltra_SliderTextBox.h"
#include "widgets/zeltra_ToggleLabelStepper.h"
#include "widgets/zeltra_FrequencyTextBox.h"
#include "panel/zeltra_Panel.h"
#include "view/zeltra_Shadow.h"
#include "view/zeltra_DrawShadow.h"
#include "view/zeltra_ToggleShadow.h"
#include "view/zeltra_RotaryMarker.h"
#include "view/zeltra_ViewBuilder.h"
#include "about/zeltra_AboutBox.h"
#include "buttons/zeltra_MenuButton.h"
#include "presets/zeltra_ComboBox.h"
#include "presets/zeltra_PresetSelector.h"
#include "presets/zeltra_PresetMenu.h"
#include "presets/zeltra_PageSelector.h"
#include "dialogs/zeltra_Dialog.h"
#include "settings/zeltra_Browser.h"
#include "settings/zeltra_SettingsManager.h"
