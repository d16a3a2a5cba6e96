/*******************************************************************************
 The block below describes the properties of this module, and is read by
 the Projucer and JUCE's CMake to add it to a project.

 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 melatonin_blur
  vendor:             varo
  version:            1.0.0
  name:               Cached blur, drop shadow and inner shadow
  description:        Cached blur, drop shadow and inner shadow
  license:            Proprietary
  minimumCppStandard: 20

  dependencies:       juce_graphics, juce_events

 END_JUCE_MODULE_DECLARATION

*******************************************************************************/

#pragma once
#define MELATONIN_BLUR_H_INCLUDED

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

#include "blur/melatonin_BoxBlur.h"
#include "blur/melatonin_CachedBlur.h"
#include "shadows/melatonin_Shadows.h"
