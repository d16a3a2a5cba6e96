/*******************************************************************************
 The block below describes the properties of this module, and is read by
 the Projucer and JUCE's CMake to add it to a project.

 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 zeltra_base
  vendor:             zeltra
  version:            1.0.0
  name:               Zeltra callable tables, owned-object vectors and shared identifiers
  description:        Zeltra callable tables, owned-object vectors and shared identifiers
  license:            Proprietary
  minimumCppStandard: 20

  dependencies:       juce_core

 END_JUCE_MODULE_DECLARATION

*******************************************************************************/

#pragma once
#define ZELTRA_BASE_H_INCLUDED

// What the audio road and the editor share, on juce_core alone, so that the DSP side never pulls in
// a module that brings JUCE's graphics or GUI code.
#include <juce_core/juce_core.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "function/zeltra_FunctionMap.h"
#include "containers/zeltra_Owner.h"
#include "identifiers/zeltra_Identifier.h"
