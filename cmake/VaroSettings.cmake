# Build settings that differ between makers' builds; none of them is a secret.
set(VARO_WEBSITE "https://zeltra.audio" CACHE STRING "The maker's home page, opened by the logo and the menu")
set(VARO_LEGAL_COMPANY_NAME "Zeltra Audio" CACHE STRING "The maker's legal name, shown in the about box")
# The about box's credits list, one row per item; the maker names the people who made the product.
set(VARO_CREDITS "Zeltra" CACHE STRING "The about box's credits: a list, one row per item (A;B;C)")
set(VARO_AAX_IDENTIFIER "audio.zeltra.varo" CACHE STRING "Reverse-domain AAX effect identifier")
set(VARO_VST2_SDK_DIR "" CACHE PATH "VST2 SDK folder; the VST2 format is built only when this is set")
set(VARO_AAX_SDK_DIR "" CACHE PATH "AAX SDK folder; the AAX format is built only when this is set")
