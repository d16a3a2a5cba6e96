# JUCE 8 lives outside the tracked tree. scripts/setup unpacks Debian 13's source package;
# a Windows or macOS builder points VARO_JUCE_DIR at any other JUCE 8 tree.
set(_varoDefaultJuce "$ENV{HOME}/.cache/varo-deps/juce-8.0.6+ds")
if(DEFINED ENV{VARO_DEPS_DIR})
    set(_varoDefaultJuce "$ENV{VARO_DEPS_DIR}/juce-8.0.6+ds")
endif()
set(VARO_JUCE_DIR "${_varoDefaultJuce}" CACHE PATH "Root of a JUCE 8 source tree")

if(NOT EXISTS "${VARO_JUCE_DIR}/CMakeLists.txt")
    message(FATAL_ERROR "No JUCE tree at '${VARO_JUCE_DIR}'. Run scripts/setup, or set VARO_JUCE_DIR.")
endif()

add_subdirectory("${VARO_JUCE_DIR}" "${CMAKE_BINARY_DIR}/JUCE" EXCLUDE_FROM_ALL)

if(VARO_VST2_SDK_DIR)
    juce_set_vst2_sdk_path("${VARO_VST2_SDK_DIR}")
endif()
if(VARO_AAX_SDK_DIR)
    juce_set_aax_sdk_path("${VARO_AAX_SDK_DIR}")
endif()
