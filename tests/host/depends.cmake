# The host tests load the built VST3 bundle the way a DAW does, so they need it built first.
if(TARGET Varo_VST3)
    add_dependencies(${_target} Varo_VST3)
    target_compile_definitions(${_target} PRIVATE VARO_VST3_BINARY_DIR="$<TARGET_FILE_DIR:Varo_VST3>")
endif()
