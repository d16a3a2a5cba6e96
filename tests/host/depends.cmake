# The host tests load the built VST3 bundle the way a DAW does, so they need it built first.
if(TARGET Varo_VST3)
    add_dependencies(${_target} Varo_VST3)
    target_compile_definitions(${_target} PRIVATE VARO_VST3_BINARY_DIR="$<TARGET_FILE_DIR:Varo_VST3>")
endif()

# A symbol that the dynamic linker makes unique binds every copy of the plug-in in a process to one
# object, which each copy's exit then destroys.
if(TARGET Varo_VST3)
    add_test(NAME VaroBundle.ExportsNoUniqueSymbol
             COMMAND sh -c "! readelf --dyn-syms --wide \"$1\" | grep -w UNIQUE" sh "$<TARGET_FILE:Varo_VST3>")
    set_tests_properties(VaroBundle.ExportsNoUniqueSymbol PROPERTIES LABELS host)
endif()
