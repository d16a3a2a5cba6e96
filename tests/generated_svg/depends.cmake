# A button header generated from the test drawing at build time and compiled into these tests.
add_executable(varo_svgsmith "${CMAKE_CURRENT_SOURCE_DIR}/generated_svg/tool/Svgsmith.cpp")
target_link_libraries(varo_svgsmith PRIVATE varo_core varo_warnings)

set(_generatedDir "${CMAKE_CURRENT_BINARY_DIR}/generated_svg/include")
set(_fixture "${CMAKE_CURRENT_SOURCE_DIR}/generated_svg/fixtures/FixtureButton.svg")
add_custom_command(
    OUTPUT "${_generatedDir}/FixtureButton.h"
    COMMAND varo_svgsmith "${_fixture}" "${_generatedDir}/FixtureButton.h" varo::generated FixtureButton
    DEPENDS varo_svgsmith "${_fixture}"
    COMMENT "Generating the fixture button header"
    VERBATIM)
target_sources(${_target} PRIVATE "${_generatedDir}/FixtureButton.h")

# The generated code includes the project header that JUCE's project tools write; these tests have
# the modules already, so a one-line stand-in does.
file(WRITE "${_generatedDir}/JuceHeader.h" "#pragma once\n#include <juce_gui_basics/juce_gui_basics.h>\n")
target_include_directories(${_target} PRIVATE "${_generatedDir}")
target_compile_definitions(${_target} PRIVATE
    VARO_SVG_FIXTURE="${_fixture}"
    VARO_SVG_GENERATED_HEADER="${_generatedDir}/FixtureButton.h")
