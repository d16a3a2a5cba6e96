# The Standalone test starts the built app, so it needs it built first.
if(TARGET Varo_Standalone)
    add_dependencies(${_target} Varo_Standalone)
    target_compile_definitions(${_target} PRIVATE VARO_STANDALONE_APP="$<TARGET_FILE:Varo_Standalone>")
endif()
