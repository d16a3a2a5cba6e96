/*
 * Checks how a view hands a set of images to the controls of a layout. The fixture builds a model
 * from an SVG drawing, registers image handlers that only record their calls, and fills a view
 * with children whose component IDs match names in the drawing. The tests mostly call setImages(),
 * which turns an appearance name into a code, asks a callback for the images of that code and
 * applies them; the failure cases call applyImages() directly. The results are read from the two
 * records, the order of the children and the look-and-feels they end up with.
 */
#include "../zeltra_data_structures/ModelFixture.h"

#include <zeltra_gui/zeltra_gui.h>

namespace
{
    using varo::test::ModelProcessor;
    using ImageMap = std::unordered_map<juce::String, juce::Image>;

    std::unique_ptr<juce::XmlElement> drawingWith (const juce::String& rects)
    {
        // The given rectangles become siblings of the layout group, and the fixture's lie inside
        // its bounds. JUCE's parser does not resolve namespaces, so their serif:id attributes need
        // no declaration.
        return juce::XmlDocument::parse (R"(<svg width="2240px" height="1720px" version="1.1">)" + rects + R"(
              <g id="LAYOUT:-LANDSCAPE"><g id="background:-LANDSCAPE">
                <rect id="bounds:-LANDSCAPE" x="600" y="80" width="1560" height="450"/></g></g></svg>)");
    }

    juce::Image solid (juce::Colour colour)
    {
        // One colour throughout, so reading pixel (0, 0) is enough to tell later which image was
        // passed on.
        juce::Image image (juce::Image::ARGB, 2, 2, true);
        image.clear (image.getBounds(), colour);
        return image;
    }

    /** A layout of a knob, two pictures and a knob the view does not hold, with recording image entries
        in both registries, and a view holding a plain child first, then the knob and both pictures. */
    class ViewImages : public varo::test::TemporaryHome
    {
    protected:
        void SetUp() override
        {
            TemporaryHome::SetUp();
            // The element "knob: gain" is known to the view as knob_gain: type, underscore, name.
            // The same form keys the images and the look-and-feel instances.
            processor = std::make_unique<ModelProcessor> (varo::test::parseParameterDescription(),
                                                          drawingWith (R"(<rect id="knob:-gain" serif:id="knob: gain" x="700" y="100" width="100" height="100"/>
                                                                          <rect id="image:-back" serif:id="image: back" x="700" y="100" width="10" height="10"/>
                                                                          <rect id="image:-front" serif:id="image: front" x="720" y="100" width="10" height="10"/>
                                                                          <rect id="knob:-ghost" serif:id="knob: ghost" x="900" y="100" width="100" height="100"/>)"));

            auto& viewManager = processor->viewManager;
            // Both types get a handler that logs the type and the component's ID. The lambda
            // copies the pointer to a string literal, so it stays valid after the loop.
            for (const auto* type : { "knob", "image" })
                viewManager.registerFactories (
                    type,
                    [] { return std::make_unique<juce::Component>(); },
                    [] (juce::Component*, zeltra::Model&) {},
                    [this, type] (juce::Component* component, const juce::Image&) { log.add (juce::String (type) + " " + component->getComponentID()); });

            // Only the knob type is registered here, so the pictures have neither a look-and-feel
            // factory nor an image handler on this side.
            looks.registerLookAndFeel<juce::LookAndFeel_V4> ("knob");
            auto& functions = looks.getFunctionMap();
            functions.setImage["knob"] = [this] (juce::LookAndFeel* lookAndFeel, const juce::Image& image) {
                lookAndFeelImages.emplace_back (lookAndFeel, image.getPixelAt (0, 0));
            };
            // Handlers are keyed by type, but instances by component ID, so each knob has its own.
            // The ghost has an instance although the view never gets such a child.
            for (const auto* id : { "knob_gain", "knob_ghost" })
                functions.instances.emplace (id, looks.create ("knob"));

            view = std::make_unique<zeltra::View::Builder> (processor->model, looks);
            // The plain child comes first, at the back, to show that pictures are moved behind it
            // too.
            for (const auto* id : { "other", "knob_gain", "image_back", "image_front" })
            {
                auto child = std::make_unique<juce::Component>();
                child->setComponentID (id);
                view->addAndMakeVisible (*child);
                // Adding a child does not transfer ownership in JUCE, so the view's list keeps it
                // alive. Moving the pointer leaves the component's address unchanged.
                view->components.push_back (std::move (child));
            }
        }

        void TearDown() override
        {
            // The view was built on the processor's model, so it goes first, and the base class
            // cleans up last.
            view.reset();
            processor.reset();
            TemporaryHome::TearDown();
        }

        juce::StringArray childOrder() const
        {
            juce::StringArray ids;
            // JUCE lists children from back to front, so the first ID is the one painted first.
            for (auto* child : view->getChildren())
                ids.add (child->getComponentID());
            return ids;
        }

        std::unique_ptr<ModelProcessor> processor;
        zeltra::LookAndFeel::Manager looks;
        std::unique_ptr<zeltra::View::Builder> view;
        juce::StringArray log;
        std::vector<std::pair<juce::LookAndFeel*, juce::Colour>> lookAndFeelImages;
    };

    TEST_F (ViewImages, TheAppearanceNameGivesTheCodeAndAForeignOneTheDefault)
    {
        // An empty map would keep setImages() from asking for images at all, so the codes can only
        // be checked with a filled layout.
        ASSERT_EQ (processor->viewManager.getComponentMap().size(), 4u);

        const std::vector<std::pair<const char*, int>> cases {
            { "LIGHT", 1 },
            { "DARK", 2 },
            { "DESKTOP", 3 },
            { "desktop", 1 },
            { "Dark", 1 },
            { "", 1 },
        };
        for (const auto& [name, code] : cases)
        {
            SCOPED_TRACE (name);
            std::vector<int> asked;
            EXPECT_NO_THROW (view->setImages (name, [&] (int c) { asked.push_back (c); return ImageMap {}; }));
            // One request per call. The match is case-sensitive: "DESKTOP" gives 3, but "desktop"
            // falls back to 1, as does an empty name.
            EXPECT_EQ (asked, std::vector<int> { code });
        }
        EXPECT_TRUE (log.isEmpty());
    }

    TEST_F (ViewImages, AnEmptyLayoutAsksForNoImages)
    {
        ModelProcessor empty;
        zeltra::View::Builder emptyView (empty.model, looks);
        int asked = 0;
        emptyView.setImages ("DESKTOP", [&] (int) { ++asked; return ImageMap {}; });
        emptyView.setImages ("desktop", [&] (int) { ++asked; return ImageMap {}; });
        EXPECT_EQ (asked, 0);
    }

    TEST_F (ViewImages, ImagesReachControlsAndTheirLookAndFeelsInDocumentOrderPicturesGoBehind)
    {
        const ImageMap images { { "knob_gain", solid (juce::Colours::red) },
                                { "image_back", solid (juce::Colours::green) },
                                { "image_front", solid (juce::Colours::blue) },
                                { "knob_ghost", solid (juce::Colours::white) } };
        view->setImages ("DARK", [&] (int) { return images; });

        // Document order: each picture goes behind everything before its image is set.
        EXPECT_EQ (log, (juce::StringArray { "knob knob_gain", "image image_back", "image image_front" }));
        // Starting from other, knob_gain, image_back, image_front: image_back moves to the back,
        // then image_front moves behind it. The picture that comes last in the document ends up
        // rearmost.
        EXPECT_EQ (childOrder(), (juce::StringArray { "image_front", "image_back", "other", "knob_gain" }));

        // The look-and-feel image goes to the control's own instance, also for a control the view lacks.
        ASSERT_EQ (lookAndFeelImages.size(), 2u);
        EXPECT_EQ (lookAndFeelImages[0], std::make_pair (looks.getInstance ("knob_gain"), juce::Colours::red));
        EXPECT_EQ (lookAndFeelImages[1], std::make_pair (looks.getInstance ("knob_ghost"), juce::Colours::white));

        // Then every control takes its look-and-feel again; the pictures have no factory and keep theirs.
        auto* knob = view->getChildren()[3];
        // Index 3 is the knob in the order checked above.
        EXPECT_EQ (&knob->getLookAndFeel(), looks.getInstance ("knob_gain"));
        EXPECT_EQ (&view->getChildren()[0]->getLookAndFeel(), &view->getLookAndFeel());
    }

    TEST_F (ViewImages, AControlWithoutAnImageIsLeftAloneAndMissingEntriesThrow)
    {
        view->setImages ("LIGHT", [] (int) { return ImageMap { { "image_front", solid (juce::Colours::blue) } }; });
        EXPECT_EQ (log, juce::StringArray { "image image_front" });
        EXPECT_TRUE (lookAndFeelImages.empty());
        // Only image_front moved to the back, so the order is image_front, other, knob_gain,
        // image_back, and the knob is at index 2.
        EXPECT_EQ (&view->getChildren()[2]->getLookAndFeel(), looks.getInstance ("knob_gain")); // still re-applied

        // Programming errors in the registries: the calling boundary catches them.
        looks.getFunctionMap().instances.erase ("knob_ghost");
        // The knob handler is still registered at this point, so the missing instance alone causes
        // the exception.
        EXPECT_THROW (view->applyImages (processor->viewManager.getComponentMap(), { { "knob_ghost", solid (juce::Colours::white) } }), std::out_of_range);
        looks.getFunctionMap().setImage.clear();
        // The reverse case: knob_gain still has its instance, but the handler for its type is
        // gone.
        EXPECT_THROW (view->applyImages (processor->viewManager.getComponentMap(), { { "knob_gain", solid (juce::Colours::white) } }), std::out_of_range);
    }
} // namespace
