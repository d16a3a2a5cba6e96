/*
 * Checks how a view manager built from a description and an SVG drawing turns file names into
 * embedded images and turns elements into types, areas, colours and scales. The description gives
 * a file name per id, the drawing gives the elements, and a lookup needs both to agree on the id.
 * One test swaps in its own table of embedded images, so pixel colours show which file a lookup
 * chose. The last test takes the display area from the fixture's services instead of an argument.
 */
#include "ModelFixture.h"

namespace varo::test
{
    namespace
    {
        // An image table naming the embedded product icon for two rectangles by their ids, one entry nested.
        std::unique_ptr<juce::XmlElement> describeImages()
        {
            // The first id is in upper case while the drawing has it in lower case, so finding the
            // logo depends on a comparison that ignores case. The image element is both the table
            // and an entry of it, and the last entry names a file that no embedded image answers
            // to.
            return juce::parseXML (R"(<ROOT><PARAMETER/>
                <image id="IMAGE:-LOGO" file="VARO EQUALIZER ICON-01.png"><entry id="image:-backdrop" file="VARO EQUALIZER ICON-01.png"/>
                <entry id="image:-missing" file="not embedded.png"/></image></ROOT>)");
        }

        std::unique_ptr<juce::XmlElement> drawImages()
        {
            // The tests reach these elements by position: 0 logo, 1 backdrop, 2 plain, 3 missing,
            // 4 the circle. Adding or reordering elements shifts those indices. The backdrop is
            // 0.5 wide so that it fails the area check while still having a valid image entry.
            return juce::parseXML (R"(<svg width="100" height="100"><g id="main">
                <rect id="image:-logo" serif:id="image: logo" x="0" y="0" width="10" height="10"/>
                <rect id="image:-backdrop" serif:id="image: backdrop" x="0" y="0" width="0.5" height="10"/>
                <rect id="image:-plain" serif:id="image: plain" x="0" y="0" width="10" height="10"/>
                <rect id="image:-missing" serif:id="image: missing" x="0" y="0" width="10" height="10"/>
                <circle id="backdrop"/></g></svg>)");
        }

        struct Pictured : juce::Component
        {
        };
    } // namespace

    TEST (LayoutImages, TableLookupsAndTheImageMap)
    {
        const auto description = describeImages();
        const auto drawing = drawImages();
        zeltra::View::Manager view (description.get(), drawing.get());
        // The drawing's ids start with "image:", and this is the type name that those rectangles
        // belong to.
        view.registerComponent<Pictured> ("image");

        ASSERT_TRUE (view.hasImages());
        EXPECT_TRUE (view.getImagesElement()->hasTagName ("image"));
        // The kind follows from the description: 1 here with an image table under the root, 0
        // further down without a description, and 2 for a group nested in another element.
        EXPECT_EQ (view.getLayoutKind(), 1);

        const auto* logoRect = drawing->getChildElement (0)->getChildElement (0);
        const auto* circle = drawing->getChildElement (0)->getChildElement (4);
        const auto logo = view.getImage (logoRect, false);
        EXPECT_TRUE (logo.isValid()) << "the table itself is an entry, found ignoring case";
        // Equality of juce::Image compares the shared pixel data and not the pixels, so both calls
        // must hand out the same underlying image.
        EXPECT_EQ (view.getImage (logoRect, true), logo) << "without an embedded twin the plain image";
        EXPECT_FALSE (view.getImage (circle, false).isValid()) << "only rectangles have images";
        EXPECT_FALSE (view.getImage (nullptr, false).isValid());

        const auto images = view.getImageMap (false);
        // Logo and backdrop make the two. The backdrop counts although it is less than 1 wide, so
        // the map does not depend on the area check.
        EXPECT_EQ (images.size(), 2u);
        // The map is keyed by the id the manager derives from an element, not by the raw
        // attribute, so the test asks the manager for each key.
        const auto idOf = [&] (int index) { return view.getComponentID (drawing->getChildElement (0)->getChildElement (index)); };
        EXPECT_EQ (images.count (idOf (0)), 1u);
        EXPECT_EQ (images.count (idOf (1)), 1u);
        EXPECT_EQ (images.count (idOf (2)), 0u) << "no entry";
        EXPECT_EQ (images.count (idOf (3)), 0u) << "an entry naming nothing embedded";

        const zeltra::View::Manager bare (nullptr, drawing.get());
        EXPECT_FALSE (bare.hasImages());
        EXPECT_EQ (bare.getLayoutKind(), 0);
        EXPECT_TRUE (bare.getImageMap (false).empty());
        const auto grouped = juce::parseXML ("<ROOT><A><g/></A></ROOT>");
        EXPECT_EQ (zeltra::View::Manager (grouped.get(), nullptr).getLayoutKind(), 2);
    }

    namespace
    {
        // One-pixel images under file names without an extension, each in a colour of its own.
        struct DotlessImages
        {
            // Both plausible names for the alternative of "icon" are present, so a lookup that
            // picked the wrong one would still find an image and only its colour would tell. The
            // position here also selects the colour and the encoded block.
            static constexpr const char* names[] { "icon", "icon_alt.icon", "icon_alt" };
            static inline const juce::Colour colours[] { juce::Colours::red, juce::Colours::green, juce::Colours::blue };

            // Finds the name by a linear search and returns a pointer into the static blocks,
            // which stays valid until the program ends. An unknown name gives null and a size of
            // 0.
            static const char* getResource (const char* name, int& size)
            {
                // Encoded once, on the first call. PNG is lossless, so the one opaque pixel
                // decodes to exactly the colour that the tests compare with.
                static const auto encoded = [] {
                    std::vector<juce::MemoryBlock> blocks;
                    for (const auto& colour : colours)
                    {
                        juce::Image image (juce::Image::ARGB, 1, 1, true);
                        image.setPixelAt (0, 0, colour);
                        juce::MemoryOutputStream stream;
                        juce::PNGImageFormat().writeImageToStream (image, stream);
                        blocks.push_back (stream.getMemoryBlock());
                    }
                    return blocks;
                }();

                for (size_t i = 0; i < std::size (names); ++i)
                    if (std::strcmp (names[i], name) == 0)
                    {
                        size = (int) encoded[i].getSize();
                        return static_cast<const char*> (encoded[i].getData());
                    }
                size = 0;
                return nullptr;
            }

            // The same array fills both name lists, so each image has one name in either of them.
            static inline const BinaryData::Table table { names, names, (int) std::size (names), &getResource };
        };
    } // namespace

    TEST (LayoutImages, TheAlternativeOfANameWithoutADotFollowsTheEmbeddedLookupsRule)
    {
        // Declared before the manager and therefore destroyed after it, so the table is in place
        // for the whole life of the manager.
        const BinaryData::ScopedTable embedded { DotlessImages::table };
        const auto description = juce::parseXML (R"(<ROOT><image id="image:-icon" file="icon"/></ROOT>)");
        const auto drawing = juce::parseXML (R"(<svg width="10" height="10"><rect id="image:-icon" x="0" y="0" width="10" height="10"/></svg>)");
        const zeltra::View::Manager view (description.get(), drawing.get());
        const auto* rect = drawing->getChildElement (0);

        // Without a dot the whole name also serves as the extension: "icon" becomes "icon_alt"
        // plus ".icon". Green below therefore means this name was used, while blue would mean a
        // bare "icon_alt".
        ASSERT_EQ (zeltra::String::toAlternativeFileName ("icon"), "icon_alt.icon");
        EXPECT_EQ (view.getImage (rect, false).getPixelAt (0, 0), juce::Colours::red);
        EXPECT_EQ (view.getImage (rect, true).getPixelAt (0, 0), juce::Colours::green);
        EXPECT_EQ (view.getImage (rect, true).getPixelAt (0, 0), BinaryData::getAlternativeImage ("icon").getPixelAt (0, 0));
    }

    TEST (LayoutImages, FactoryCallsThrowForUnregisteredTypes)
    {
        zeltra::View::Manager view (nullptr, nullptr);
        juce::Image received;
        // The functions come in the order create, attach, set image. The null in the attach place
        // is deliberate and is exercised at the end of the test.
        view.registerFactories (
            "picture",
            [] { return std::make_unique<juce::Component>(); },
            nullptr,
            [&received] (juce::Component*, const juce::Image& image) { received = image; });

        const juce::Image image (juce::Image::ARGB, 2, 2, true);
        auto component = view.create ("picture");
        view.setImage ("picture", component, image);
        EXPECT_EQ (received, image);

        try
        {
            view.setImage ("knob", component.get(), image);
            FAIL();
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_STREQ (e.what(), "Component: knob has no setImage function");
        }

        auto processor = std::make_unique<ModelProcessor>();
        try
        {
            // The type is registered, but its attach function is empty. Calling an empty
            // std::function would throw std::bad_function_call, which the handler below does not
            // catch, so the manager has to check for it first.
            view.attach ("picture", component, processor->model);
            FAIL() << "an empty attach entry counts as missing";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_STREQ (e.what(), "Component: picture has no attachTo function");
        }
    }

    TEST (LayoutImages, ElementReaders)
    {
        const auto drawing = drawImages();
        zeltra::View::Manager view (nullptr, drawing.get());
        const auto* group = drawing->getChildElement (0);

        // The type is the part before the first underscore, and a name without an underscore is
        // returned whole.
        EXPECT_EQ (zeltra::View::Manager::getComponentType ("knob_EQUALISER_TILT"), "knob");
        EXPECT_EQ (zeltra::View::Manager::getComponentType ("knob"), "knob");
        EXPECT_TRUE (zeltra::View::Manager::hasValidID (group->getChildElement (0)));
        // An id of blanks only counts as no id. The parsed element is a temporary that lives until
        // the end of this statement, long enough for the call.
        EXPECT_FALSE (zeltra::View::Manager::hasValidID (juce::parseXML ("<rect id=\"  \"/>").get()));

        EXPECT_FALSE (view.hasArea (group->getChildElement (0))) << "not a registered type";
        view.registerComponent<Pictured> ("image");
        EXPECT_TRUE (view.hasArea (group->getChildElement (0)));
        EXPECT_FALSE (view.hasArea (group->getChildElement (1))) << "less than 1 wide";

        // Three hex digits are doubled, so #abc reads as aabbcc, and five digits are no colour.
        // The fallback 0x000000ff has an alpha of 0, so a missing or unreadable fill is fully
        // transparent.
        const std::vector<std::pair<const char*, juce::uint32>> fills {
            { "fill:#2a2a2a;", 0xff2a2a2a },
            { "fill:#abc", 0xffaabbcc },
            { "fill:#00f", 0xff0000ff },
            { "fill:none;", 0x000000ff },
            { "stroke:#123456;", 0x000000ff },
            { "fill:#12345;", 0x000000ff },
            { "fill:#2a2a2a;fill-rule:nonzero;", 0xff2a2a2a }, // fill-rule is another property
        };
        for (const auto& [style, argb] : fills)
        {
            juce::XmlElement rect ("rect");
            rect.setAttribute ("style", style);
            EXPECT_EQ (zeltra::View::Manager::getFillColour (&rect).getARGB(), argb) << style;
        }
        EXPECT_EQ (zeltra::View::Manager::getFillColour (nullptr).getARGB(), 0x000000ffu);
    }

    TEST (LayoutImages, ScaleToFitTheDisplay)
    {
        const std::optional<juce::Rectangle<int>> area (juce::Rectangle<int> (0, 0, 1920, 1040));

        // Expected is 0.8 * 1040 / 2240 = 0.3714286, the shorter side of the area over the longer
        // side of the layout, times the wanted share.
        EXPECT_NEAR (zeltra::View::Manager::getScaleToFit (2240, 1720, 0.8f, area), 0.3714286f, 1.0e-6f);
        // A size of zero or less cannot be divided by, so the share itself comes back, as it does
        // without a display.
        EXPECT_EQ (zeltra::View::Manager::getScaleToFit (0, 0, 0.8f, area), 0.8f);
        EXPECT_EQ (zeltra::View::Manager::getScaleToFit (-5, -1, 0.8f, area), 0.8f);
        EXPECT_EQ (zeltra::View::Manager::getScaleToFit (2240, 1720, 0.8f, std::nullopt), 0.8f);
    }

    TEST_F (ModelTest, ScaleToFitUsesThePrimaryDisplay)
    {
        // The overload without an area reads this value at each call, so resetting it below
        // changes the next result.
        services.displayUserArea = juce::Rectangle<int> (0, 0, 1920, 1040);
        EXPECT_NEAR (zeltra::View::Manager::getScaleToFit (2240, 1720, 0.8f), 0.3714286f, 1.0e-6f);
        services.displayUserArea.reset();
        EXPECT_EQ (zeltra::View::Manager::getScaleToFit (2240, 1720, 0.8f), 0.8f);
    }
} // namespace varo::test
