# Fixture images in a namespace of their own: the product's table never holds them, and the tests
# add this table to the lookup only while they need it.
juce_add_binary_data(zeltra_core_test_images
    HEADER_NAME ZeltraCoreTestImages.h
    NAMESPACE ZeltraCoreTestImages
    SOURCES
        "${CMAKE_CURRENT_LIST_DIR}/images/knob.png"
        "${CMAKE_CURRENT_LIST_DIR}/images/knob_alt.png"
        "${CMAKE_CURRENT_LIST_DIR}/images/plain.png")
target_link_libraries(${_target} PRIVATE zeltra_core_test_images)
