# Warnings for the project's own code. JUCE's sources, compiled into the same targets, keep JUCE's
# own flags, so the warning options are attached to the project's source files only.
if(MSVC)
    set(VARO_WARNING_OPTIONS /W4)
else()
    set(VARO_WARNING_OPTIONS -Wall -Wextra -Wshadow-compatible-local -Wnon-virtual-dtor -Woverloaded-virtual
                             -Wreorder -Wsign-compare -Wunused)
endif()

add_library(varo_warnings INTERFACE)
target_compile_options(varo_warnings INTERFACE ${VARO_WARNING_OPTIONS})

# varo_enable_warnings(<target> <sources...>): warnings for those sources as the target compiles them.
function(varo_enable_warnings target)
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "${VARO_WARNING_OPTIONS}")
endfunction()
