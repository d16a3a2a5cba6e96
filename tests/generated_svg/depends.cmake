# Button headers generated from the test drawings at build time and compiled into these tests: the
# usual one, and one above 64 KB, whose header must still hold no literal the Windows compiler refuses.
add_executable(varo_svgsmith "${CMAKE_CURRENT_SOURCE_DIR}/generated_svg/tool/Svgsmith.cpp")
target_link_libraries(varo_svgsmith PRIVATE varo_core varo_warnings)

set(_generatedDir "${CMAKE_CURRENT_BINARY_DIR}/generated_svg/include")
foreach(_button IN ITEMS FixtureButton LargeFixtureButton)
    set(_fixture "${CMAKE_CURRENT_SOURCE_DIR}/generated_svg/fixtures/${_button}.svg")
    add_custom_command(
        OUTPUT "${_generatedDir}/${_button}.h"
        COMMAND varo_svgsmith "${_fixture}" "${_generatedDir}/${_button}.h" varo::generated ${_button}
        DEPENDS varo_svgsmith "${_fixture}"
        COMMENT "Generating the ${_button} header"
        VERBATIM)
    target_sources(${_target} PRIVATE "${_generatedDir}/${_button}.h")
endforeach()

# The generated code includes the project header that JUCE's project tools write; these tests have
# the modules already, so a one-line stand-in does.
file(WRITE "${_generatedDir}/JuceHeader.h" "#pragma once\n#include <juce_gui_basics/juce_gui_basics.h>\n")
target_include_directories(${_target} PRIVATE "${_generatedDir}")
target_compile_definitions(${_target} PRIVATE
    VARO_SVG_FIXTURE="${CMAKE_CURRENT_SOURCE_DIR}/generated_svg/fixtures/FixtureButton.svg"
    VARO_SVG_GENERATED_HEADER="${_generatedDir}/FixtureButton.h"
    VARO_SVG_LARGE_FIXTURE="${CMAKE_CURRENT_SOURCE_DIR}/generated_svg/fixtures/LargeFixtureButton.svg"
    VARO_SVG_LARGE_GENERATED_HEADER="${_generatedDir}/LargeFixtureButton.h")
