/*******************************************************************************
 The block below describes the properties of this module, and is read by
 the Projucer and JUCE's CMake to add it to a project.

 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 zeltra_graphics
  vendor:             zeltra
  version:            1.0.0
  name:               Zeltra drawing helpers
  description:        Zeltra drawing helpers
  license:            Proprietary
  minimumCppStandard: 20

  dependencies:       zeltra_core melatonin_blur

 END_JUCE_MODULE_DECLARATION

*******************************************************************************/

#pragma once
#define ZELTRA_GRAPHICS_H_INCLUDED

#include <zeltra_core/zeltra_core.h>
#include <melatonin_blur/melatonin_blur.h>

#include <atomic>
#include <concepts>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "image/zeltra_MappedImage.h"
#include "store/zeltra_SharedStore.h"
#include "shadow/zeltra_DevicePixels.h"
#include "shadow/zeltra_SharedShadow.h"
#include "image/zeltra_Picture.h"
#include "image/zeltra_PixelScaleCachedImage.h"
#include "logo/zeltra_Logo.h"
#include "logo/zeltra_ZeltraButton.h"
#include "rotary/zeltra_RotaryDot.h"
#include "rotary/zeltra_RotaryShapes.h"
#include "rotary/zeltra_RotaryScale.h"
#include "polygon/zeltra_Polygon.h"
#include "overlay/zeltra_EnterParent.h"
