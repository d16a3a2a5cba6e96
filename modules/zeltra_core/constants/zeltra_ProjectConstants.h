#pragma once

#ifndef ZELTRA_LEGAL_COMPANY_NAME
    #error "ZELTRA_LEGAL_COMPANY_NAME (the maker's legal name) must be defined by the build"
#endif

namespace zeltra
{
    // Compiled constants: the product attributes of the parameter description do not feed them.
    inline const juce::String projectName { "Varo" };
    inline const juce::String companyName { "Zeltra" };
    inline const juce::String legalCompanyName { juce::String::fromUTF8 (ZELTRA_LEGAL_COMPANY_NAME) };
    inline const juce::String versionString { "1.0.0" };
} // namespace zeltra
