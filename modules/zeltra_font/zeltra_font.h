/*******************************************************************************
 The block below describes the properties of this module, and is read by
 the Projucer and JUCE's CMake to add it to a project.

 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 zeltra_font
  vendor:             zeltra
  version:            1.0.0
  name:               Zeltra embedded typefaces
  description:        Zeltra embedded typefaces
  license:            Proprietary
  minimumCppStandard: 20

  dependencies:       zeltra_core

 END_JUCE_MODULE_DECLARATION

*******************************************************************************/

#pragma once
#define ZELTRA_FONT_H_INCLUDED

#include <zeltra_core/zeltra_core.h>

#include <array>
#include <cstddef>

#include "fonts/zeltra_Fonts.h"
