# VARO_SANITIZER=address (address and undefined) or thread builds everything instrumented.
set(VARO_SANITIZER "" CACHE STRING "Sanitizer build: empty, address or thread")
set_property(CACHE VARO_SANITIZER PROPERTY STRINGS "" address thread)

if(VARO_SANITIZER STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
elseif(VARO_SANITIZER STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT VARO_SANITIZER STREQUAL "")
    message(FATAL_ERROR "VARO_SANITIZER must be empty, 'address' or 'thread'")
endif()

# Line tables are all that a sanitizer's reports need; full debug information makes these builds
# several gigabytes larger. Coming after the configuration's -g, this level wins.
if(NOT VARO_SANITIZER STREQUAL "")
    add_compile_options(-g1)
endif()
