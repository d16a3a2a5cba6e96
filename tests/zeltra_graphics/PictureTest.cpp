// Trimming a picture to its drawing pixels and one transparent pixel around them.
#include <zeltra_graphics/zeltra_graphics.h>

#include <gtest/gtest.h>

namespace
{
    using zeltra::Graphics::Picture;

    juce::Image clearImage (int width, int height)
    {
        return { juce::Image::ARGB, width, height, true, juce::SoftwareImageType() };
    }

    juce::Rectangle<int> areaOf (const Picture& picture)
    {
        return { picture.origin.x, picture.origin.y, picture.image.getWidth(), picture.image.getHeight() };
    }
} // namespace

TEST (Picture, TrimsToTheDrawingPixelsAndOneAround)
{
    struct Case
    {
        const char* name;
        std::vector<juce::Point<int>> drawn;
        juce::Rectangle<int> expected;
    };

    // 20 × 10 pixels; the border pixel is cut at the image's edges.
    const std::vector<Case> cases {
        { "top left", { { 0, 0 } }, { 0, 0, 2, 2 } },
        { "top right", { { 19, 0 } }, { 18, 0, 2, 2 } },
        { "bottom left", { { 0, 9 } }, { 0, 8, 2, 2 } },
        { "bottom right", { { 19, 9 } }, { 18, 8, 2, 2 } },
        { "inside", { { 7, 4 } }, { 6, 3, 3, 3 } },
        // The widest row is neither the first nor the last drawing row.
        { "diamond", { { 10, 2 }, { 4, 5 }, { 15, 5 }, { 10, 7 } }, { 3, 1, 14, 8 } },
        { "opposite corners", { { 0, 9 }, { 19, 0 } }, { 0, 0, 20, 10 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto image = clearImage (20, 10);
        for (const auto& p : c.drawn)
            image.setPixelAt (p.x, p.y, juce::Colours::white.withAlpha ((juce::uint8) 1));

        const auto picture = Picture::trimmed (image);
        EXPECT_EQ (areaOf (picture), c.expected);
        for (const auto& p : c.drawn)
            EXPECT_EQ (picture.image.getPixelAt (p.x - picture.origin.x, p.y - picture.origin.y).getAlpha(), 1);
    }
}

TEST (Picture, EmptyGivesNothingAndFullKeepsTheImage)
{
    EXPECT_TRUE (Picture::trimmed (clearImage (8, 6)).image.isNull());

    auto full = clearImage (8, 6);
    full.clear (full.getBounds(), juce::Colours::red);
    const auto picture = Picture::trimmed (full);
    EXPECT_EQ (areaOf (picture), full.getBounds());
    EXPECT_EQ (picture.image.getPixelData(), full.getPixelData());
}

TEST (Picture, ReadsAClippedImageByItsOwnRows)
{
    // A part of a wider image: its rows are longer than its width, and pixels beside it draw.
    auto wide = clearImage (40, 12);
    wide.clear (wide.getBounds(), juce::Colours::blue);
    wide.clear ({ 10, 2, 20, 8 }, juce::Colours::transparentBlack);
    wide.setPixelAt (14, 5, juce::Colours::white);
    wide.setPixelAt (22, 8, juce::Colours::white);

    const auto part = wide.getClippedImage ({ 10, 2, 20, 8 });
    EXPECT_EQ (areaOf (Picture::trimmed (part)), juce::Rectangle<int> (3, 2, 11, 6));
}
