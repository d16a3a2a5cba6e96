#pragma once

#include "PaintedImage.h"

#include <ZeltraFontData.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <zeltra_look_and_feel/zeltra_look_and_feel.h>

namespace varo::test
{
/** The product's typefaces, made from the embedded font data. */
struct Typefaces
{
    static juce::Typeface::Ptr make (const char* data, int size)
    {
        return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
    }

    static juce::Typeface::Ptr regular() { static auto t = make (ZeltraFontData::OpenSansRegular_ttf, ZeltraFontData::OpenSansRegular_ttfSize); return t; }
    static juce::Typeface::Ptr medium() { static auto t = make (ZeltraFontData::OpenSansMedium_ttf, ZeltraFontData::OpenSansMedium_ttfSize); return t; }
    static juce::Typeface::Ptr semiBold() { static auto t = make (ZeltraFontData::OpenSansSemiBold_ttf, ZeltraFontData::OpenSansSemiBold_ttfSize); return t; }
    static juce::Typeface::Ptr bold() { static auto t = make (ZeltraFontData::OpenSansBold_ttf, ZeltraFontData::OpenSansBold_ttfSize); return t; }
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

/** The smallest processor an editor can be made for; it never processes anything. */
class SilentProcessor : public juce::AudioProcessor
{
public:
    using juce::AudioProcessor::processBlock;

    const juce::String getName() const override { return "Silent"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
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
