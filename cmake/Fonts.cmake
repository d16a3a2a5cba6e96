# The typefaces come from packages at set-up time and are embedded by the build, never committed.
set(_varoDefaultFonts "$ENV{HOME}/.cache/varo-deps/fonts")
if(DEFINED ENV{VARO_DEPS_DIR})
    set(_varoDefaultFonts "$ENV{VARO_DEPS_DIR}/fonts")
endif()
set(VARO_FONTS_DIR "${_varoDefaultFonts}" CACHE PATH "Folder holding the OpenSans and Segment TTF files")

set(VARO_FONT_FILES
    "${VARO_FONTS_DIR}/OpenSans-Regular.ttf"
    "${VARO_FONTS_DIR}/OpenSans-Medium.ttf"
    "${VARO_FONTS_DIR}/OpenSans-SemiBold.ttf"
    "${VARO_FONTS_DIR}/OpenSans-Bold.ttf"
    "${VARO_FONTS_DIR}/Segment-Regular.ttf")

foreach(_font IN LISTS VARO_FONT_FILES)
    if(NOT EXISTS "${_font}")
        message(FATAL_ERROR "Missing font '${_font}'. Run scripts/setup, or set VARO_FONTS_DIR.")
    endif()
endforeach()
