/*******************************************************************************
 The block below describes the properties of this module, and is read by
 the Projucer and JUCE's CMake to add it to a project.

 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 zeltra_dsp
  vendor:             zeltra
  version:            1.0.0
  name:               Zeltra per-channel processors, filters and gain
  description:        Zeltra per-channel processors, filters and gain
  license:            Proprietary
  minimumCppStandard: 20

  dependencies:       zeltra_base juce_audio_basics juce_dsp

 END_JUCE_MODULE_DECLARATION

*******************************************************************************/

#pragma once
#define ZELTRA_DSP_H_INCLUDED

#include <zeltra_base/zeltra_base.h>
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "processors/zeltra_SettingsExchange.h"
#include "processors/zeltra_Lanes.h"
#include "processors/zeltra_ChannelProcessor.h"
#include "filters/zeltra_RBJ.h"
#include "gain/zeltra_PurestGain.h"
#include "mixers/zeltra_DryWetMixer.h"
