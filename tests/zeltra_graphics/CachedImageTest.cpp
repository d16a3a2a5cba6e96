// The pixel-scale picture of a component: kept while nothing it shows changes, made again when the
// component repaints, the density changes, the picture is gone or the context prefers another kind
// of image.
#include <PaintedImage.h>
#include <zeltra_graphics/zeltra_graphics.h>

#include <gtest/gtest.h>

namespace
{
    using zeltra::Graphics::PixelScaleCachedImage;

    /** A disc that counts how often it is painted. */
    class CountingDisc : public juce::Component
    {
    public:
        CountingDisc() { setCachedComponentImage (new PixelScaleCachedImage (*this)); }

        void paint (juce::Graphics& g) override
        {
            ++paints;
            g.setColour (juce::Colours::orange);
            g.fillEllipse (getLocalBounds().toFloat().reduced (3.5f));
        }

        int paints = 0;
    };

    struct Stage
    {
        Stage()
        {
            parent.setBounds (0, 0, 100, 80);
            parent.addAndMakeVisible (disc);
            disc.setBounds (11, 7, 50, 40);
        }

        /** The parent painted through JUCE's software renderer, as a window on Linux paints. */
        juce::Image paintInSoftware (float scale)
        {
            juce::Image image (juce::Image::ARGB, juce::roundToInt (100.0f * scale), juce::roundToInt (80.0f * scale), true, juce::SoftwareImageType());
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            parent.paintEntireComponent (g, true);
            return image;
        }

        /** The parent painted through a context of another kind than the software renderer. */
        juce::Image paintElsewhere (float scale)
        {
            return varo::test::paint (parent, scale).image;
        }

        juce::Component parent;
        CountingDisc disc;
    };

    struct DiscKey
    {
        using Value = zeltra::Graphics::Picture;
        int width = 0, height = 0;
        float scale = 0.0f;
        int imageTypeID = 0;
        bool operator== (const DiscKey&) const = default;
    };
} // namespace

template <>
struct std::hash<DiscKey>
{
    std::size_t operator() (const DiscKey& key) const noexcept { return zeltra::Graphics::combineHashes (key.width, key.height, key.scale, key.imageTypeID); }
};

TEST (PixelScaleCachedImage, IsKeptUntilTheComponentRepaintsOrTheDensityChanges)
{
    Stage stage;
    const auto first = stage.paintInSoftware (1.0f);
    EXPECT_EQ (stage.disc.paints, 1);

    stage.parent.repaint();
    EXPECT_EQ (varo::test::countDifferingPixels (stage.paintInSoftware (1.0f), first), 0);
    EXPECT_EQ (stage.disc.paints, 1) << "a repaint of the parent alone blits the picture";

    struct Step
    {
        const char* name;
        std::function<void()> change;
        float scale;
        int paints; // after painting at scale
    };

    for (const auto& step : { Step { "the same density", [] {}, 1.0f, 1 },
                              Step { "a denser display", [] {}, 2.0f, 2 },
                              Step { "the same again", [] {}, 2.0f, 2 },
                              Step { "a density needing as many pixels", [] {}, 1.999f, 3 },
                              Step { "a repaint of the component", [&] { stage.disc.repaint(); }, 1.999f, 4 },
                              Step { "its pixel data released", [&] { stage.disc.getCachedComponentImage()->releaseResources(); }, 1.999f, 5 },
                              Step { "released while hidden", [&] { stage.disc.setVisible (false); stage.disc.setVisible (true); }, 1.999f, 6 } })
    {
        SCOPED_TRACE (step.name);
        step.change();
        stage.paintInSoftware (step.scale);
        EXPECT_EQ (stage.disc.paints, step.paints);
    }
}

TEST (PixelScaleCachedImage, IsMadeAgainWhenTheContextPrefersAnotherKindOfImage)
{
    // JUCE's software renderer prefers the product's software pictures; any other context, the
    // platform's own images.
    {
        juce::Image image (juce::Image::ARGB, 4, 4, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        EXPECT_EQ (zeltra::Graphics::getPreferredImageType (g.getInternalContext())->getTypeID(), zeltra::Graphics::PictureImageType().getTypeID());

        varo::test::RecordingContext other (image);
        EXPECT_EQ (zeltra::Graphics::getPreferredImageType (other)->getTypeID(), juce::NativeImageType().getTypeID());
    }

    Stage stage;
    const auto software = stage.paintInSoftware (1.0f);
    EXPECT_EQ (stage.disc.paints, 1);

    // A renderer that changes (as one whose device was lost) gets a picture made for it, drawing the
    // same pixels.
    EXPECT_EQ (varo::test::countDifferingPixels (stage.paintElsewhere (1.0f), software), 0);
    EXPECT_EQ (stage.disc.paints, 2);
    stage.paintElsewhere (1.0f);
    EXPECT_EQ (stage.disc.paints, 2) << "kept while the context prefers the same kind";

    stage.paintInSoftware (1.0f);
    EXPECT_EQ (stage.disc.paints, 3);
}

TEST (PixelScaleCachedImage, DrawsThePictureWithTheComponentsAlpha)
{
    Stage stage;
    const auto opaque = stage.paintInSoftware (1.0f);
    stage.disc.setAlpha (0.5f);
    const auto faded = stage.paintInSoftware (1.0f);

    const auto centre = stage.disc.getBounds().getCentre();
    EXPECT_EQ (opaque.getPixelAt (centre.x, centre.y).getAlpha(), 255);
    EXPECT_NEAR (faded.getPixelAt (centre.x, centre.y).getAlpha(), 128, 1);
}

TEST (PixelScaleCachedImage, TakesWholePicturesFromItsSourceAndNeverDrawsIntoThem)
{
    // Two discs of one size showing the same: the second takes the first one's picture.
    zeltra::Graphics::SharedStore store;
    int sourced = 0;
    const auto shareThrough = [&] (CountingDisc& disc) {
        auto* picture = dynamic_cast<PixelScaleCachedImage*> (disc.getCachedComponentImage());
        ASSERT_NE (picture, nullptr);
        picture->setPictureSource ([&sourced, &store, &disc] (float scale, int imageTypeID, const std::function<zeltra::Graphics::Picture()>& paintPicture) {
            ++sourced;
            return store.get (DiscKey { disc.getWidth(), disc.getHeight(), scale, imageTypeID }, paintPicture);
        });
    };

    Stage first, second;
    shareThrough (first.disc);
    shareThrough (second.disc);

    const auto painted = first.paintInSoftware (2.0f);
    EXPECT_EQ (varo::test::countDifferingPixels (second.paintInSoftware (2.0f), painted), 0);
    EXPECT_EQ (first.disc.paints + second.disc.paints, 1);
    const auto stored = store.peek (DiscKey { 50, 40, 2.0f, zeltra::Graphics::PictureImageType().getTypeID() });
    ASSERT_NE (stored, nullptr);
    EXPECT_LT (stored->image.getWidth(), 100) << "the transparent border is not kept";
    EXPECT_GT (stored->origin.x, 0);
    EXPECT_GT (stored->origin.y, 0);
    const auto shared = stored->image;
    const auto sharedPixels = shared.createCopy();

    // A stale part brings a whole picture from the source, and the stored one keeps its pixels.
    second.disc.repaint (0, 0, 10, 10);
    second.paintInSoftware (2.0f);
    EXPECT_EQ (sourced, 3);
    EXPECT_EQ (first.disc.paints + second.disc.paints, 1);
    EXPECT_EQ (varo::test::countDifferingPixels (shared, sharedPixels), 0);

    // Another density is another picture.
    second.paintInSoftware (1.0f);
    EXPECT_EQ (second.disc.paints, 1);
}
