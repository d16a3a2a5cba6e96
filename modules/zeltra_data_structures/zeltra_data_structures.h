/*******************************************************************************
 The block below describes the properties of this module, and is read by
 the Projucer and JUCE's CMake to add it to a project.

 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 zeltra_data_structures
  vendor:             zeltra
  version:            1.0.0
  name:               Zeltra model, parameters, tapers, option maps, settings and presets
  description:        Zeltra model, parameters, tapers, option maps, settings and presets
  license:            Proprietary
  minimumCppStandard: 20

  dependencies:       zeltra_core zeltra_graphics juce_audio_processors

 END_JUCE_MODULE_DECLARATION

*******************************************************************************/

#pragma once
#define ZELTRA_DATA_STRUCTURES_H_INCLUDED

#include <zeltra_core/zeltra_core.h>
#include <zeltra_graphics/zeltra_graphics.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "maps/zeltra_MapInstance.h"
#include "maps/zeltra_OptionMaps.h"
#include "taper/zeltra_Taper.h"
#include "taper/zeltra_TaperMap.h"
#include "parameter/zeltra_AudioParameterMap.h"
#include "parameter/zeltra_ParameterLayout.h"
#include "parameter/zeltra_ParameterManager.h"

#include "view/zeltra_ComponentID.h"
#include "view/zeltra_OrderedMap.h"
#include "view/zeltra_ViewManager.h"
#include "model/zeltra_StateData.h"
#include "model/zeltra_Model.h"
