/*******************************************************************************
 The block below describes the properties of this module, and is read by
 the Projucer and JUCE's CMake to add it to a project.

 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 zeltra_animation
  vendor:             zeltra
  version:            1.0.0
  name:               Zeltra animations
  description:        Zeltra animations
  license:            Proprietary
  minimumCppStandard: 20

  dependencies:       zeltra_graphics

 END_JUCE_MODULE_DECLARATION

*******************************************************************************/

#pragma once
#define ZELTRA_ANIMATION_H_INCLUDED

#include <zeltra_graphics/zeltra_graphics.h>

#include <numeric>
#include <random>

#include "common/zeltra_AnimationCommon.h"
#include "random/zeltra_Random.h"
#include "logo/zeltra_LogoAnimation.h"
#include "text/zeltra_ScrollingText.h"
#include "text/zeltra_ScrambledText.h"
#include "strip/zeltra_Strip.h"
