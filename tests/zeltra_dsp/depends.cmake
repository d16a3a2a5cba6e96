# The audio road must build with no GUI module in sight. Its headers, the explicit instances of the
# chain's processing and the DSP sources compile in a target of their own whose include path holds
# only the JUCE modules up to juce_dsp, zeltra_base and zeltra_dsp (one forwarding header each), so
# a module that brings juce_graphics or juce_gui_basics fails to include; a test builds it.
set(_audioRoadIncludes "${CMAKE_CURRENT_BINARY_DIR}/audio_road_includes")
set(_audioRoadModules
    "${JUCE_MODULES_DIR}/juce_core"
    "${JUCE_MODULES_DIR}/juce_audio_basics"
    "${JUCE_MODULES_DIR}/juce_audio_formats"
    "${JUCE_MODULES_DIR}/juce_dsp"
    "${PROJECT_SOURCE_DIR}/modules/zeltra_base"
    "${PROJECT_SOURCE_DIR}/modules/zeltra_dsp")
foreach(_moduleDir IN LISTS _audioRoadModules)
    get_filename_component(_module "${_moduleDir}" NAME)
    file(CONFIGURE OUTPUT "${_audioRoadIncludes}/${_module}/${_module}.h"
         CONTENT "#include \"${_moduleDir}/${_module}.h\"\n")
endforeach()

add_library(varo_audio_road_check OBJECT EXCLUDE_FROM_ALL
    "${CMAKE_CURRENT_LIST_DIR}/audio_road/AudioRoadWithoutGui.cpp"
    "${PROJECT_SOURCE_DIR}/modules/zeltra_base/zeltra_base.cpp"
    "${PROJECT_SOURCE_DIR}/modules/zeltra_dsp/zeltra_dsp.cpp"
    "${PROJECT_SOURCE_DIR}/source/BiquadFilter.cpp"
    "${PROJECT_SOURCE_DIR}/source/Varo.cpp")
target_include_directories(varo_audio_road_check PRIVATE "${_audioRoadIncludes}" "${PROJECT_SOURCE_DIR}/source")
target_compile_definitions(varo_audio_road_check PRIVATE JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1 JUCE_STANDALONE_APPLICATION=0)
set_target_properties(varo_audio_road_check PROPERTIES CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)

add_test(NAME AudioRoad.BuildsWithoutGuiModules
         COMMAND "${CMAKE_COMMAND}" --build "${CMAKE_BINARY_DIR}" --target varo_audio_road_check --config "$<CONFIG>")
set_tests_properties(AudioRoad.BuildsWithoutGuiModules PROPERTIES LABELS zeltra_dsp)

# The same rule in the module declaration blocks, which juce_add_module links by: the DSP module
# reaches no GUI module, and the widgets reach no DSP module.
set(_moduleSearchDirs "${JUCE_MODULES_DIR}" "${PROJECT_SOURCE_DIR}/modules" "${PROJECT_SOURCE_DIR}/platform")
add_test(NAME ModuleDependencies.DspReachesNoGuiModule
         COMMAND "${CMAKE_COMMAND}" "-DSEARCH_DIRS=${_moduleSearchDirs}" -DROOTS=zeltra_dsp
                 "-DFORBIDDEN=juce_graphics;juce_gui_basics;juce_gui_extra;juce_audio_processors"
                 -P "${CMAKE_CURRENT_LIST_DIR}/audio_road/ModuleDependencies.cmake")
add_test(NAME ModuleDependencies.GuiReachesNoDspModule
         COMMAND "${CMAKE_COMMAND}" "-DSEARCH_DIRS=${_moduleSearchDirs}" -DROOTS=zeltra_gui -DFORBIDDEN=zeltra_dsp
                 -P "${CMAKE_CURRENT_LIST_DIR}/audio_road/ModuleDependencies.cmake")
set_tests_properties(ModuleDependencies.DspReachesNoGuiModule ModuleDependencies.GuiReachesNoDspModule PROPERTIES LABELS zeltra_dsp)
