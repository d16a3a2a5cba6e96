// The knob's buffered picture: drawn back as a blit at the context's pixel density, re-made exactly when
// the knob itself changes, and the value box kept across colour changes that do not reach it.
#include <PaintedImage.h>
#include <zeltra_gui/zeltra_gui.h>

namespace
{
    using Knob = zeltra::LookAndFeel::Graphics::Knob_V1;

    /** A knob that counts how often its picture is painted. */
    class CountingKnob : public zeltra::Slider
    {
    public:
        void paint (juce::Graphics& g) override
        {
            ++paints;
            zeltra::Slider::paint (g);
        }

        int paints = 0;
    };

    /** Where a picture lies: the alpha-weighted mean of its pixel centres. */
    juce::Point<double> centroid (const juce::Image& image)
    {
        double sum = 0.0, x = 0.0, y = 0.0;

        for (int row = 0; row < image.getHeight(); ++row)
            for (int column = 0; column < image.getWidth(); ++column)
            {
                const auto alpha = (double) image.getPixelAt (column, row).getAlpha();
                sum += alpha;
                x += alpha * (column + 0.5);
                y += alpha * (row + 0.5);
            }

        return sum > 0.0 ? juce::Point<double> { x / sum, y / sum } : juce::Point<double> {};
    }

    /** The largest difference of any channel of any pixel, and how many pixels differ at all. */
    struct Difference
    {
        int largest = 0, pixels = 0;
    };

    Difference compare (const juce::Image& a, const juce::Image& b)
    {
        Difference difference;

        for (int row = 0; row < a.getHeight(); ++row)
            for (int column = 0; column < a.getWidth(); ++column)
            {
                const auto p = a.getPixelAt (column, row), q = b.getPixelAt (column, row);
                const auto largest = std::max ({ std::abs (p.getAlpha() - q.getAlpha()), std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()), std::abs (p.getBlue() - q.getBlue()) });
                difference.largest = std::max (difference.largest, largest);
                difference.pixels += largest > 0 ? 1 : 0;
            }

        return difference;
    }

    class KnobImage : public ::testing::Test
    {
    protected:
        static constexpr int stageWidth = 320, stageHeight = 240;
        static inline const juce::Point<int> knobPosition { 37, 23 };

        KnobImage()
        {
            for (auto* knob : { static_cast<zeltra::Slider*> (&cached), &direct })
            {
                knob->setLookAndFeel (&look);
                knob->setColour (juce::Slider::backgroundColourId, juce::Colour (0xffff7cbc));
                knob->setColour (juce::Slider::thumbColourId, juce::Colours::white);
                knob->setRange (0.0, 1.0);
                knob->setValue (0.3, juce::dontSendNotification);
                knob->setBounds (juce::Rectangle<int> (124, 174).withPosition (knobPosition));
            }

            direct.setCachedComponentImage (nullptr);
            sibling.setBounds (200, 30, 40, 40);
            stage.setSize (stageWidth, stageHeight);
            stage.addAndMakeVisible (cached);
            stage.addAndMakeVisible (sibling);
        }

        ~KnobImage() override
        {
            cached.setLookAndFeel (nullptr);
            direct.setLookAndFeel (nullptr);
        }

        static juce::Image blankImage() { return { juce::Image::ARGB, stageWidth, stageHeight, true, juce::SoftwareImageType() }; }

        static juce::Image paintUnder (juce::Component& component, float scale, juce::Point<float> origin, bool ignoringAlpha)
        {
            auto image = blankImage();
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale).translated (origin));
            component.paintEntireComponent (g, ignoringAlpha);
            return image;
        }

        /** The stage, with the buffered knob, drawn as a view under a scale and a fractional offset draws it. */
        juce::Image paintStage (float scale, juce::Point<float> offset) { return paintUnder (stage, scale, offset, true); }

        /** The unbuffered knob painted straight into the same place, its origin moved to the given device point. */
        juce::Image paintDirect (float scale, juce::Point<float> deviceOrigin) { return paintUnder (direct, scale, deviceOrigin, false); }

        static juce::Point<float> deviceOrigin (float scale, juce::Point<float> offset) { return knobPosition.toFloat() * scale + offset; }

        static juce::Point<float> nearestWholePixel (juce::Point<float> p) { return { std::round (p.x), std::round (p.y) }; }

        Knob look;
        juce::Component stage, sibling;
        CountingKnob cached;
        zeltra::Slider direct;
    };

    // Against the knob painted without a buffer: the buffered picture is the direct painting put on the whole
    // device pixel nearest to the knob's place (a blit, not resampled), so it matches that painting pixel for
    // pixel, and its centre of mass lies within half a pixel of the direct painting at the true place.
    TEST_F (KnobImage, DrawsTheDirectPictureOnTheNearestWholePixel)
    {
        struct Case
        {
            float scale;
            juce::Point<float> offset;
            float alpha;
        };

        for (const auto& c : { Case { 1.0f, { 0.0f, 0.0f }, 1.0f }, Case { 1.0f, { 0.3f, 0.7f }, 1.0f }, Case { 0.443f, { 0.0f, 0.0f }, 1.0f }, Case { 0.443f, { 0.37f, 0.81f }, 1.0f }, Case { 0.443f, { 0.62f, 0.18f }, 0.5f }, Case { 1.5f, { 0.25f, 0.45f }, 1.0f } })
        {
            SCOPED_TRACE (juce::String ("scale ") + juce::String (c.scale) + ", offset " + c.offset.toString() + ", alpha " + juce::String (c.alpha));
            cached.setAlpha (c.alpha);
            direct.setAlpha (c.alpha);

            const auto buffered = paintStage (c.scale, c.offset);
            const auto origin = deviceOrigin (c.scale, c.offset);

            const auto difference = compare (buffered, paintDirect (c.scale, nearestWholePixel (origin)));
            EXPECT_LE (difference.largest, 1);

            const auto shift = centroid (buffered) - centroid (paintDirect (c.scale, origin));
            EXPECT_LE (std::abs (shift.x), 0.5 + 0.02);
            EXPECT_LE (std::abs (shift.y), 0.5 + 0.02);
        }
    }

    TEST_F (KnobImage, IsMadeAgainOnlyWhenTheKnobItselfChanges)
    {
        const auto scale = 0.443f;
        const juce::Point<float> offset { 0.37f, 0.81f };

        const auto first = paintStage (scale, offset);
        EXPECT_EQ (cached.paints, 1);

        paintStage (scale, offset);
        sibling.repaint();
        stage.repaint (sibling.getBounds());
        EXPECT_EQ (compare (paintStage (scale, offset), first).pixels, 0);
        EXPECT_EQ (cached.paints, 1);

        // A repainted part with fractional edges in device pixels leaves no seam (its gradients may differ by
        // a level where the clip starts).
        cached.repaint (11, 17, 53, 41);
        EXPECT_LE (compare (paintStage (scale, offset), first).largest, 1);
        EXPECT_EQ (cached.paints, 2);

        cached.repaint();
        paintStage (scale, offset);
        EXPECT_EQ (cached.paints, 3);

        // A new density makes a new picture, also when it happens to need the same number of pixels.
        paintStage (0.5f, offset);
        EXPECT_EQ (cached.paints, 4);
        paintStage (0.4999f, offset);
        EXPECT_EQ (cached.paints, 5);

        // A new size or value makes it again, and it shows the change.
        cached.setSize (cached.getWidth() - 4, cached.getHeight());
        paintStage (scale, offset);
        EXPECT_EQ (cached.paints, 6);
        cached.setSize (cached.getWidth() + 4, cached.getHeight());

        for (auto* knob : { static_cast<zeltra::Slider*> (&cached), &direct })
            knob->setValue (0.8, juce::dontSendNotification);

        const auto moved = paintStage (scale, offset);
        EXPECT_EQ (cached.paints, 7);
        EXPECT_GT (compare (moved, first).pixels, 0);
        EXPECT_LE (compare (moved, paintDirect (scale, nearestWholePixel (deviceOrigin (scale, offset)))).largest, 1);

        // Released, the picture is made again at the next paint.
        cached.getCachedComponentImage()->releaseResources();
        EXPECT_EQ (compare (paintStage (scale, offset), moved).pixels, 0);
        EXPECT_EQ (cached.paints, 8);
    }

    juce::Label* findValueBox (const juce::Component& knob)
    {
        for (auto* child : knob.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;

        return nullptr;
    }

    // The appearance switch sets these three on every knob; they change the knob's picture, not its value box.
    TEST_F (KnobImage, KnobColoursRepaintTheKnobAndKeepItsValueBox)
    {
        const auto scale = 0.443f;
        const juce::Point<float> offset { 0.37f, 0.81f };
        // Held weakly: a box made anew could take the old one's address.
        const juce::Component::SafePointer<juce::Label> box (findValueBox (cached));
        ASSERT_NE (box, nullptr);

        auto before = paintStage (scale, offset);
        auto paints = cached.paints;

        for (const int id : std::initializer_list<int> { juce::Slider::backgroundColourId, juce::Slider::thumbColourId, juce::Label::textColourId })
        {
            SCOPED_TRACE (id);
            cached.setColour (id, juce::Colour (0xff3060c0));
            EXPECT_NE (box, nullptr);
            EXPECT_EQ (findValueBox (cached), box.getComponent());

            const auto after = paintStage (scale, offset);
            EXPECT_EQ (cached.paints, ++paints);

            // The knob without a label draws nothing in the label colour.
            if (id != juce::Label::textColourId)
            {
                EXPECT_GT (compare (after, before).pixels, 0);
            }

            before = after;
        }
    }

    // Each text box colour still makes the value box anew, with the new colour; so does any colour change
    // once the look-and-feel's text box colours have changed since the box was made, as in JUCE.
    TEST_F (KnobImage, ValueBoxColoursStillReachTheValueBox)
    {
        struct Case
        {
            int sliderID, labelID;
        };

        const auto colour = juce::Colour (0xff12ab34);

        for (const auto& c : { Case { juce::Slider::textBoxTextColourId, juce::Label::textColourId }, Case { juce::Slider::textBoxTextColourId, juce::TextEditor::textColourId }, Case { juce::Slider::textBoxBackgroundColourId, juce::Label::backgroundColourId }, Case { juce::Slider::textBoxOutlineColourId, juce::Label::outlineColourId }, Case { juce::Slider::textBoxHighlightColourId, juce::TextEditor::highlightColourId } })
        {
            SCOPED_TRACE (c.sliderID);
            cached.setColour (c.sliderID, colour);
            ASSERT_NE (findValueBox (cached), nullptr);
            EXPECT_EQ (findValueBox (cached)->findColour (c.labelID), colour);

            cached.removeColour (c.sliderID);
            EXPECT_EQ (findValueBox (cached)->findColour (c.labelID), look.findColour (c.sliderID));
        }

        look.setColour (juce::Slider::textBoxTextColourId, colour);
        cached.setColour (juce::Slider::backgroundColourId, juce::Colours::orange);
        EXPECT_EQ (findValueBox (cached)->findColour (juce::Label::textColourId), colour);

        const juce::Component::SafePointer<juce::Label> box (findValueBox (cached));
        cached.setColour (juce::Slider::thumbColourId, juce::Colours::orange);
        EXPECT_NE (box, nullptr);
    }

    // An appearance switch gives each control its look-and-feel and then tells the whole editor again; the
    // second telling finds nothing the value box is made from changed and keeps it. Every real change still
    // makes the box anew, as in JUCE.
    TEST_F (KnobImage, ALookAndFeelChangeKeepsTheValueBoxOnlyWhenNothingItIsMadeFromChanged)
    {
        const juce::Component::SafePointer<juce::Label> kept (findValueBox (cached));
        ASSERT_NE (kept, nullptr);
        stage.sendLookAndFeelChange();
        cached.sendLookAndFeelChange();
        EXPECT_EQ (findValueBox (cached), kept.getComponent());

        const auto colour = juce::Colour (0xff2468ac);
        Knob other;
        const std::vector<std::pair<const char*, std::function<void()>>> changes {
            { "the look-and-feel's text colour", [&] { look.setColour (juce::Slider::textBoxTextColourId, colour); } },
            { "another look-and-feel", [&] { cached.setLookAndFeel (&other); } },
            { "the look-and-feel back", [&] { cached.setLookAndFeel (&look); } },
            { "the text box place", [&] { cached.setTextBoxStyle (juce::Slider::TextBoxBelow, true, 60, 20); } },
            { "the text box size", [&] { cached.setTextBoxStyle (juce::Slider::TextBoxBelow, true, 70, 20); } },
            { "editing", [&] { cached.setTextBoxIsEditable (true); } },
            { "the style", [&] { cached.setSliderStyle (juce::Slider::RotaryHorizontalDrag); } },
        };

        for (const auto& [name, change] : changes)
        {
            SCOPED_TRACE (name);
            const juce::Component::SafePointer<juce::Label> before (findValueBox (cached));
            change();
            stage.sendLookAndFeelChange();
            EXPECT_EQ (before, nullptr);
            ASSERT_NE (findValueBox (cached), nullptr);
            EXPECT_EQ (findValueBox (cached)->findColour (juce::Label::textColourId), cached.findColour (juce::Slider::textBoxTextColourId));
        }

        EXPECT_EQ (findValueBox (cached)->findColour (juce::Label::textColourId), colour);
        cached.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        stage.sendLookAndFeelChange();
        EXPECT_EQ (findValueBox (cached), nullptr);
        cached.setLookAndFeel (&look);
    }

    // Made in its own style at once, each slider ends as a default-made slider set to that style ends.
    TEST (KnobConstruction, EndsInItsStyleWithJUCEsDefaultValueBox)
    {
        const zeltra::Slider knob;
        const zeltra::SliderTextBox box;

        for (const auto* slider : std::initializer_list<const juce::Slider*> { &knob, &box.textBox })
        {
            EXPECT_EQ (slider->getTextBoxPosition(), juce::Slider::TextBoxLeft);
            EXPECT_EQ (slider->getNumChildComponents(), 1);
            EXPECT_NE (findValueBox (*slider), nullptr);
            EXPECT_NE (slider->getCachedComponentImage(), nullptr);
        }

        EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_EQ (box.textBox.getSliderStyle(), juce::Slider::LinearVertical);
        EXPECT_FALSE (box.textBox.isTextBoxEditable());
    }
} // namespace
