#pragma once

#include "PaintedImage.h"
#include "StubProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <zeltra_look_and_feel/zeltra_look_and_feel.h>

namespace varo::test
{
    /** The product's typefaces. */
    struct Typefaces
    {
        static juce::Typeface::Ptr regular() { return zeltra::Fonts::OpenSansRegular; }
        static juce::Typeface::Ptr medium() { return zeltra::Fonts::OpenSansMedium; }
        static juce::Typeface::Ptr semiBold() { return zeltra::Fonts::OpenSansSemiBold; }
        static juce::Typeface::Ptr bold() { return zeltra::Fonts::OpenSansBold; }
    };

    /** A registry filled as the editor fills it. */
    inline void fillProductFonts (zeltra::Font::Manager& fonts)
    {
        fonts.add ("OpenSans-Regular", Typefaces::regular());
        fonts.add ("OpenSans-Medium", Typefaces::medium());
        fonts.add ("OpenSans-Semibold", Typefaces::semiBold());
        fonts.add ("OpenSans-Bold", Typefaces::bold());
        fonts.add ("title", Typefaces::bold());
    }

    inline zeltra::Font::Manager productFonts()
    {
        zeltra::Font::Manager fonts;
        fillProductFonts (fonts);
        return fonts;
    }

    /** The smallest processor an editor can be made for; it never processes anything. */
    class SilentProcessor : public varo::test::StubProcessor
    {
    public:
    };

    /** An editor that is never shown, with the Omni look-and-feel (or none), to host controls. */
    class HostEditor : public juce::AudioProcessorEditor
    {
    public:
        explicit HostEditor (juce::AudioProcessor& p, juce::LookAndFeel* lookAndFeel = nullptr)
            : juce::AudioProcessorEditor (p)
        {
            setLookAndFeel (lookAndFeel);
            setSize (600, 600);
        }

        ~HostEditor() override { setLookAndFeel (nullptr); }
    };

    /** The colours the editor gives the controls in each appearance. */
    struct Appearance
    {
        juce::String name;
        juce::Colour background;
        juce::Colour labelText;
        juce::Colour knobHighlight;

        static std::vector<Appearance> both()
        {
            return { { "light", juce::Colour (0xffe6e6e6), juce::Colour (0xff5424a1), juce::Colour (0xffff7cbc) },
                     { "dark", juce::Colour (0xff1a1a1a), juce::Colour (0xffff7cbc), juce::Colour (0xffff7cbc) } };
        }
    };
} // namespace varo::test
