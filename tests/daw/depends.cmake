# Ardour runs the built VST3 bundle, so it must be built first. Debian's ardour package keeps the
# VST3 scanner, and the libraries it needs, in Ardour's library folder.
set(VARO_ARDOUR_LIBRARY_DIR "/usr/lib/ardour7" CACHE PATH "Ardour 7's library folder, which holds ardour-vst3-scanner")
if(TARGET Varo_VST3)
    add_dependencies(${_target} Varo_VST3)
    target_compile_definitions(${_target} PRIVATE
        VARO_VST3_BINARY_DIR="$<TARGET_FILE_DIR:Varo_VST3>"
        VARO_ARDOUR_LIBRARY_DIR="${VARO_ARDOUR_LIBRARY_DIR}")
endif()
