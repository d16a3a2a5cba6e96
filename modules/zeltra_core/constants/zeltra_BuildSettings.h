#pragma once

// The maker's addresses and brand words. They differ between makers' builds, so the build may define
// any of them; the defaults follow the home page, which the build always names.
#ifndef ZELTRA_WEBSITE
    #error "ZELTRA_WEBSITE (the maker's home page address) must be defined by the build"
#endif

#ifndef ZELTRA_SHOP_PAGE
    #define ZELTRA_SHOP_PAGE ZELTRA_WEBSITE "/shop"
#endif

#ifndef ZELTRA_DOWNLOAD_PAGE
    #define ZELTRA_DOWNLOAD_PAGE ZELTRA_WEBSITE "/downloads"
#endif

// Ends with a slash: a product's path segment follows directly.
#ifndef ZELTRA_PRODUCT_PAGES
    #define ZELTRA_PRODUCT_PAGES ZELTRA_WEBSITE "/products/"
#endif

#ifndef ZELTRA_FFTREAL_AUTHOR
    #define ZELTRA_FFTREAL_AUTHOR "Laurent de Soras"
#endif

// Marks products made by the maker's development team; may be empty, which marks nothing.
#ifndef ZELTRA_DEVELOPER_TAG
    #define ZELTRA_DEVELOPER_TAG "Atelier"
#endif

#ifndef ZELTRA_PRODUCT_LINE_FIRST
    #define ZELTRA_PRODUCT_LINE_FIRST "Studio"
#endif

#ifndef ZELTRA_PRODUCT_LINE_SECOND
    #define ZELTRA_PRODUCT_LINE_SECOND "Series"
#endif

// The about box's credits, rows separated by line feeds; the maker fills them. By default the maker.
#ifndef ZELTRA_CREDITS
    #define ZELTRA_CREDITS "Zeltra"
#endif

namespace zeltra::BuildSettings
{
    inline const juce::String homePage { juce::String::fromUTF8 (ZELTRA_WEBSITE) };
    inline const juce::String shopPage { juce::String::fromUTF8 (ZELTRA_SHOP_PAGE) };
    inline const juce::String downloadPage { juce::String::fromUTF8 (ZELTRA_DOWNLOAD_PAGE) };
    inline const juce::String productPages { juce::String::fromUTF8 (ZELTRA_PRODUCT_PAGES) };
    inline const juce::String fftRealAuthor { juce::String::fromUTF8 (ZELTRA_FFTREAL_AUTHOR) };
    inline const juce::String developerTag { juce::String::fromUTF8 (ZELTRA_DEVELOPER_TAG) };
    inline const juce::String productLineFirst { juce::String::fromUTF8 (ZELTRA_PRODUCT_LINE_FIRST) };
    inline const juce::String productLineSecond { juce::String::fromUTF8 (ZELTRA_PRODUCT_LINE_SECOND) };
    inline const juce::StringArray credits = [] {
        auto rows = juce::StringArray::fromLines (juce::String::fromUTF8 (ZELTRA_CREDITS));
        rows.trim();
        rows.removeEmptyStrings();
        return rows;
    }();
} // namespace zeltra::BuildSettings
