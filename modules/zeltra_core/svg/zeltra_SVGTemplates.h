#pragma once

namespace zeltra::SVG::Template
{
    /** A complete SVG document around "%%svgString%%", sized by "%%svgWidth%%" and "%%svgHeight%%" pixels.
        The serif namespace is the one the layout drawings use for their serif:id attributes. */
    inline const juce::String declaration {
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
        "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
        "<svg width=\"%%svgWidth%%px\" height=\"%%svgHeight%%px\" version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" xml:space=\"preserve\" xmlns:serif=\"http://www.serif.com/\" "
        "style=\"fill-rule:evenodd;clip-rule:evenodd;stroke-linecap:round;stroke-linejoin:round;stroke-miterlimit:1.5;\">\n"
        "%%svgString%%\n"
        "</svg>"
    };

    inline const juce::String parseSVGPath { "\t\tjuce::DrawableImage::parseSVGPath (%%path%%)," };

    inline const juce::String arrayPath { "\n    const juce::Array<juce::Path> %%varName%%\n    {\n%%paths%%\n    };" };

    namespace Ptr
    {
        inline const juce::String chars { "\n    constexpr static const char* const images[]\n    {\n%%pointers%%\n    };" };
        inline const juce::String literal { "\n        R\"ZeltraSVG(\n%%filtered%%\n        )ZeltraSVG\"" };
        /** Builds the drawable of an embedded text in the generated code, and yields null rather than
            dereferencing a failed parse. */
        inline const juce::String createFromSVG {
            "[] (const char* svgText) { const auto svg = juce::parseXML (juce::String::fromUTF8 (svgText)); "
            "return svg != nullptr ? juce::DrawableImage::createFromSVG (*svg) : std::unique_ptr<juce::Drawable>(); } (%%chars%%)"
        };
    } // namespace Ptr

    namespace Headers
    {
        inline const juce::String drawableButton {
            "/**\n"
            "    "
            + juce::String::repeatedString ("-", 29) + " DO NOT EDIT " + juce::String::repeatedString ("-", 31) + "\n"
                                                                                                                  "\n"
                                                                                                                  "       If modification is needed, re-generate this file with Svgsmith.\n"
                                                                                                                  "\n"
                                                                                                                  "    "
            + juce::String::repeatedString ("=", 73) + "\n"
                                                       "\n"
                                                       "            juce::DrawableButton generated with Svgsmith\n"
                                                       "\n"
                                                       "    "
            + juce::String::repeatedString ("=", 73) + "\n"
                                                       "*/\n"
                                                       "\n"
                                                       "#pragma once\n"
                                                       "#include <JuceHeader.h>\n"
                                                       "\n"
                                                       "namespace %%namespace%%\n"
                                                       "{\n"
                                                       "/*"
            + juce::String::repeatedString ("_", 76) + "*/\n"
                                                       "\n"
                                                       "class %%class%% : public juce::DrawableButton\n"
                                                       "{\n"
                                                       "public:\n"
                                                       "    %%class%%() : juce::DrawableButton (juce::String(), %%buttonStyle%%)\n"
                                                       "    {\n"
                                                       "        setImages (%%setImages%%);\n"
                                                       "    }\n"
                                                       "    \n"
                                                       "    ~%%class%%(){}\n"
                                                       "\n"
                                                       "    enum { normal, over, down, disabled, normalOn, overOn, downOn, disabledOn };\n"
                                                       "\n"
                                                       "private:\n"
                                                       "%%pointers%%\n"
                                                       "    \n"
                                                       "    //"
            + juce::String::repeatedString ("=", 78) + "\n"
                                                       "    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (%%class%%)\n"
                                                       "    \n"
                                                       "};\n"
                                                       "\n"
                                                       "/**"
            + juce::String::repeatedString ("_", 29) + "END OF NAMESPACE" + juce::String::repeatedString ("_", 30) + "*/\n"
                                                                                                                     "} /** namespace %%namespace%% */\n"
                                                                                                                     "\n"
                                                                                                                     "/** "
            + juce::String::repeatedString ("-", 29) + " DO NOT EDIT " + juce::String::repeatedString ("-", 31) + " */"
        };
    } // namespace Headers
} // namespace zeltra::SVG::Template
