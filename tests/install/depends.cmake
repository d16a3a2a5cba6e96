# The install tests install the built plug-in and app, so they need them built first.
if(TARGET Varo_VST3 AND TARGET varo_desktop_icon_png)
    add_dependencies(${_target} Varo_VST3 Varo_Standalone varo_desktop_icon_png)
    target_compile_definitions(${_target} PRIVATE
        VARO_VST3_BINARY_DIR="$<TARGET_FILE_DIR:Varo_VST3>"
        VARO_STANDALONE_FILE="$<TARGET_FILE:Varo_Standalone>"
        VARO_CMAKE_COMMAND="${CMAKE_COMMAND}")
endif()
