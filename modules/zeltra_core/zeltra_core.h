/*******************************************************************************
 The block below describes the properties of this module, and is read by
 the Projucer and JUCE's CMake to add it to a project.

 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 zeltra_core
  vendor:             zeltra
  version:            1.0.0
  name:               Zeltra core helpers and shared constants
  description:        Zeltra core helpers and shared constants
  license:            Proprietary
  minimumCppStandard: 20

  dependencies:       zeltra_base juce_core juce_data_structures juce_graphics juce_gui_basics

 END_JUCE_MODULE_DECLARATION

*******************************************************************************/

#pragma once
#define ZELTRA_CORE_H_INCLUDED

#include <zeltra_base/zeltra_base.h>
#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <concepts>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/zeltra_PlatformServices.h"
#include "text/zeltra_String.h"
#include "constants/zeltra_ProjectConstants.h"
#include "constants/zeltra_BuildSettings.h"
#include "text/zeltra_ProductText.h"
#include "text/zeltra_Pitch.h"
#include "text/zeltra_NoteText.h"
#include "search/zeltra_Search.h"
#include "binary/zeltra_BinaryDataRaw.h"
#include "svg/zeltra_SVGTemplates.h"
#include "svg/zeltra_SVG.h"
#include "svg/zeltra_SVGSourceGenerator.h"
#include "gui/zeltra_Component.h"
#include "data/zeltra_ValueTree.h"
#include "layout/zeltra_FlexBox.h"
#include "file/zeltra_File.h"
#include "file/zeltra_PanelHeight.h"
