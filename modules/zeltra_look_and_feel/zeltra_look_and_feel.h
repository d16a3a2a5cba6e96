/*******************************************************************************
 The block below describes the properties of this module, and is read by
 the Projucer and JUCE's CMake to add it to a project.

 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 zeltra_look_and_feel
  vendor:             zeltra
  version:            1.0.0
  name:               Zeltra look-and-feel classes and font registry
  description:        Zeltra look-and-feel classes and font registry
  license:            Proprietary
  minimumCppStandard: 20

  dependencies:       juce_audio_processors zeltra_core zeltra_font zeltra_graphics

 END_JUCE_MODULE_DECLARATION

*******************************************************************************/

#pragma once
#define ZELTRA_LOOK_AND_FEEL_H_INCLUDED

#include <zeltra_core/zeltra_core.h>
#include <zeltra_font/zeltra_font.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <zeltra_graphics/zeltra_graphics.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "font/zeltra_FontManager.h"
#include "omni/zeltra_Omni.h"
#include "graphics/zeltra_Knob_V1.h"
#include "graphics/zeltra_TogglePush.h"
#include "graphics/zeltra_ToggleSlide.h"
#include "two_tone/zeltra_TwoTone.h"
#include "seven_segment/zeltra_SevenSegment.h"
#include "manager/zeltra_LookAndFeelManager.h"
