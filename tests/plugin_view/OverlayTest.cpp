// The shadow and marker overlays on their own, around controls placed by hand in a parent.
#include <PaintedImage.h>
#include <SyntheticMouse.h>
#include <zeltra_gui/zeltra_gui.h>

using namespace zeltra::Overlay::Graphics;

namespace
{
    // A knob of 124 x 174 at (69, 205). The bounds expected in the tests below are worked out from
    // these numbers, so moving or resizing the knob changes them as well.
    struct Scene
    {
        Scene()
        {
            parent.setBounds (0, 0, 600, 600);
            parent.addAndMakeVisible (knob);
            knob.setBounds (69, 205, 124, 174);
        }

        // Members are destroyed in reverse order, so knobLook goes before the knob. The knob has
        // to let go of it first, as JUCE asserts when a look-and-feel is deleted while a component
        // still uses it.
        ~Scene() { knob.setLookAndFeel (nullptr); }

        juce::Component parent;
        juce::Slider knob;
        zeltra::LookAndFeel::Graphics::Knob_V1 knobLook;
    };

    // Runs the message loop on the calling thread for the given time. Posted messages, async
    // updates and timers are delivered while it runs, so a test decides with it when queued work
    // may happen.
    void pump (int milliseconds = 30) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

    using Store = juce::SharedResourcePointer<zeltra::Graphics::SharedStore>;

    /** The process's store, emptied, so that a test counts only the masks it makes. */
    Store clearedStore()
    {
        Store store;
        store->clear();
        return store;
    }

    int masksMade (const zeltra::Graphics::SharedStore& store) { return store.getMadeCount<zeltra::Graphics::GradientShadowMaskKey>(); }

    /** A knob shadow that counts how often it paints, which it does only to draw its picture anew. */
    class CountingShadow : public DrawShadow
    {
    public:
        using DrawShadow::DrawShadow;

        void paint (juce::Graphics& g) override
        {
            ++paints;
            DrawShadow::paint (g);
        }

        int paints = 0;
    };
} // namespace

TEST (DrawShadow, PlacesItselfAroundTheKnobsTopSquare)
{
    Scene scene;
    DrawShadow shadow (scene.knob);

    EXPECT_EQ (shadow.getBounds(), juce::Rectangle<int> (17, 188, 273, 341));
    // The shadow area is in the overlay's own coordinates. In the parent its centre is at 17 +
    // 59.75 + 54 = 130.75 and 188 + 25.222 + 54 = 267.222, close to (131, 267), the centre of the
    // knob's top 124 x 124 square.
    EXPECT_TRUE (varo::test::rectanglesNear (shadow.getShadowArea(), { 59.75f, 25.222f, 108.0f, 108.0f }, 0.002f));
    EXPECT_FLOAT_EQ (shadow.getOpacity(), 0.225f);
    EXPECT_FALSE (shadow.labelBacking);

    // Both flags start true, so the check cannot pass on values the call left alone. An overlay
    // that took clicks would keep them from the controls it lies over.
    bool clicks = true, childClicks = true;
    shadow.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks);

    // Following the control after a layout.
    scene.knob.setBounds (0, 0, 0, -5);
    // JUCE turns the height of -5 into 0, so the overlay now has to fit a control without area:
    // its shadow area becomes empty and its own width must not go negative.
    shadow.updateBounds();
    EXPECT_TRUE (shadow.getShadowArea().isEmpty());
    EXPECT_GE (shadow.getWidth(), 0);
    varo::test::paint (shadow); // a zero-size control paints without fault
}

TEST (DrawShadow, BlursOnlyAfterItsImagesAreRemade)
{
    const auto store = clearedStore();
    Scene scene;
    DrawShadow shadow (scene.knob);

    const auto first = varo::test::paint (shadow);
    EXPECT_EQ (masksMade (*store), 3);
    EXPECT_GT (first.countOpaque (shadow.getLocalBounds(), 2), 0);

    varo::test::paint (shadow);
    shadow.setOpacity (0.225f); // unchanged: no new images
    varo::test::paint (shadow);
    EXPECT_EQ (masksMade (*store), 3);

    shadow.setOpacity (0.4f);
    const auto darker = varo::test::paint (shadow);
    EXPECT_EQ (masksMade (*store), 6);

    // Below the knob's face the shadow's alpha grows with its strength, 0.4 against 0.225: the first
    // paint, before any change of strength, casts the whole shadow too.
    const auto probe = shadow.getShadowArea().getCentre().translated (0.0f, 80.0f).toInt();
    const auto weak = (float) first.pixel (probe.x, probe.y).getAlpha(), strong = (float) darker.pixel (probe.x, probe.y).getAlpha();
    EXPECT_GT (weak, 10.0f);
    EXPECT_NEAR (strong / juce::jmax (weak, 1.0f), 0.4f / 0.225f, 0.1f);
}

TEST (DrawShadow, ARepaintBlitsItsPictureAndOnlyANewSizeStrengthOrDensityBlurs)
{
    const auto store = clearedStore();
    Scene scene;
    CountingShadow shadow (scene.knob);
    scene.parent.addAndMakeVisible (shadow, 0);

    struct Step
    {
        const char* name;
        std::function<void()> change;
        float scale;
        int paints, masks; // after painting the parent at scale
    };

    // The overlay's own paint runs only when its picture is drawn again; the masks come from the store
    // whenever the store has them.
    for (const auto& step : { Step { "the first paint", [] {}, 1.0f, 1, 3 },
                              Step { "the parent repainted", [&] { scene.parent.repaint(); }, 1.0f, 1, 3 },
                              Step { "the same strength", [&] { shadow.setOpacity (DrawShadow::defaultOpacity); }, 1.0f, 1, 3 },
                              Step { "another strength", [&] { shadow.setOpacity (0.4f); }, 1.0f, 2, 6 },
                              Step { "a denser display", [] {}, 2.0f, 3, 9 },
                              Step { "the first density again", [] {}, 1.0f, 4, 9 },
                              Step { "the knob moved by whole units", [&] { scene.knob.setTopLeftPosition (70, 205); shadow.updateBounds(); }, 1.0f, 5, 9 },
                              Step { "a layout that moves nothing", [&] { shadow.updateBounds(); }, 1.0f, 5, 9 },
                              Step { "a wider knob", [&] { scene.knob.setSize (130, 174); shadow.updateBounds(); }, 1.0f, 6, 12 } })
    {
        SCOPED_TRACE (step.name);
        step.change();
        varo::test::paint (scene.parent, step.scale);
        EXPECT_EQ (shadow.paints, step.paints);
        EXPECT_EQ (masksMade (*store), step.masks);
    }
}

TEST (DrawShadow, OverlaysShowingTheSameShareOnePictureAndOthersGetTheirOwn)
{
    const auto store = clearedStore();
    const auto picturesMade = [&] { return store->getMadeCount<DrawShadow::PictureKey>(); };
    Scene first, second;
    DrawShadow firstShadow (first.knob), secondShadow (second.knob);
    first.parent.addAndMakeVisible (firstShadow, 0);
    second.parent.addAndMakeVisible (secondShadow, 0);

    // Another editor's knob of the same size: its overlay blits the first one's picture.
    const auto painted = varo::test::paint (first.parent);
    EXPECT_EQ (picturesMade(), 1);
    const auto again = varo::test::paint (second.parent);
    EXPECT_EQ (picturesMade(), 1);
    EXPECT_EQ (varo::test::countDifferingPixels (again.image, painted.image), 0);

    // What the picture shows differs: a label's pill, a strength, a size, a density.
    second.knob.setLookAndFeel (&second.knobLook);
    second.knob.setName ("TILT");
    secondShadow.labelBacking = true;
    secondShadow.repaint();
    varo::test::paint (second.parent);
    EXPECT_EQ (picturesMade(), 2);

    secondShadow.setOpacity (0.4f);
    varo::test::paint (second.parent);
    EXPECT_EQ (picturesMade(), 3);

    second.knob.setSize (130, 174);
    secondShadow.updateBounds();
    varo::test::paint (second.parent);
    EXPECT_EQ (picturesMade(), 4);

    varo::test::paint (first.parent, 2.0f);
    EXPECT_EQ (picturesMade(), 5);
    EXPECT_EQ (varo::test::countDifferingPixels (varo::test::paint (first.parent).image, painted.image), 0) << "the first picture is still as made";
}

TEST (DrawShadow, CastsTheWholeShadowAtItsFirstPaintAndAfterALayout)
{
    // The knob's shadows made again after a change of strength and back: masks sized for the
    // overlay's current casting area.
    Scene scene;
    DrawShadow remade (scene.knob);
    remade.setOpacity (0.3f);
    remade.setOpacity (DrawShadow::defaultOpacity);
    const auto expected = varo::test::paint (remade);
    ASSERT_GT (expected.countOpaque (remade.getLocalBounds()), remade.getWidth() * remade.getHeight() / 4);

    struct Case
    {
        const char* name;
        juce::Rectangle<int> before; // the knob's bounds when its overlay is made and first painted, laid out at (69, 205, 124, 174) after
    };
    for (const auto& c : { Case { "made at its size", { 69, 205, 124, 174 } },
                           Case { "made at another size", { 0, 0, 140, 183 } },
                           Case { "made lower than wide, the overlay's size unchanged", { 69, 205, 124, 100 } } })
    {
        SCOPED_TRACE (c.name);
        juce::Slider knob;
        scene.parent.addAndMakeVisible (knob);
        knob.setBounds (c.before);
        DrawShadow shadow (knob);
        varo::test::paint (shadow);
        knob.setBounds (69, 205, 124, 174);
        shadow.updateBounds();
        ASSERT_EQ (shadow.getBounds(), remade.getBounds());

        const auto painted = varo::test::paint (shadow);
        auto differing = 0;
        for (int y = 0; y < painted.image.getHeight(); ++y)
            for (int x = 0; x < painted.image.getWidth(); ++x)
                differing += painted.pixel (x, y) != expected.pixel (x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0);
    }
}

TEST (DrawShadow, IdenticalShadowsAreBlurredOnceAndShared)
{
    const auto store = clearedStore();
    Scene scene;
    juce::Slider twin, larger;
    scene.parent.addAndMakeVisible (twin);
    scene.parent.addAndMakeVisible (larger);
    twin.setBounds (300, 205, 124, 174);
    larger.setBounds (300, 0, 140, 183);

    DrawShadow first (scene.knob), second (twin), third (larger);
    const auto a = varo::test::paint (first);
    const auto b = varo::test::paint (second);
    EXPECT_EQ (masksMade (*store), 3) << "the twin knob's shadows are the same";
    for (size_t i = 0; i < first.getShadows().size(); ++i)
        EXPECT_TRUE (first.getShadows()[i]->image == second.getShadows()[i]->image); // the same pixels, not a copy

    for (int y = 0; y < a.image.getHeight(); y += 7)
        for (int x = 0; x < a.image.getWidth(); x += 7)
            ASSERT_EQ (a.pixel (x, y), b.pixel (x, y)) << x << ", " << y;

    varo::test::paint (third);
    EXPECT_EQ (masksMade (*store), 6) << "another size casts other shadows";

    // Another strength, or the shared shadows forgotten, blurs anew.
    second.setOpacity (0.4f);
    EXPECT_FALSE (second.getShadows().front()->image.isValid()) << "a reset forgets the masks last drawn";
    varo::test::paint (second);
    EXPECT_EQ (masksMade (*store), 9);

    store->clear();
    first.setOpacity (0.3f);
    first.setOpacity (DrawShadow::defaultOpacity);
    varo::test::paint (first);
    EXPECT_EQ (masksMade (*store), 3);
}

TEST (RotaryMarker, RingsTheKnobAndShiftsWithKnobV1)
{
    Scene scene;
    {
        RotaryMarker marker (scene.knob);
        EXPECT_EQ (marker.getBounds(), juce::Rectangle<int> (69 - 20, 205 - 20, 164, 164));
    }

    scene.knob.setLookAndFeel (&scene.knobLook);
    RotaryMarker marker (scene.knob);
    EXPECT_EQ (marker.getBounds(), juce::Rectangle<int> (49, 197, 164, 164));
    EXPECT_EQ (marker.getPlainRing().getBounds(), marker.getLocalBounds());
    EXPECT_EQ (marker.getFineRing().getBounds(), marker.getLocalBounds());
    EXPECT_TRUE (marker.getPlainRing().isVisible());
    EXPECT_FALSE (marker.getFineRing().isVisible());
    EXPECT_EQ (marker.getPlainRing().subdivisions, 0);
    EXPECT_EQ (marker.getFineRing().subdivisions, 4);

    // Each ring is kept as a picture, as the shadows are.
    for (auto* ring : { &marker.getPlainRing(), &marker.getFineRing() })
        EXPECT_NE (dynamic_cast<zeltra::Graphics::PixelScaleCachedImage*> (ring->getCachedComponentImage()), nullptr);
}

TEST (RotaryMarker, HoverSwapsTheRingsOnceTheLoopTurns)
{
    Scene scene;
    RotaryMarker marker (scene.knob);
    scene.parent.addAndMakeVisible (marker);
    // The events are handed straight to the marker's listener, so the test needs no real pointer
    // and the message loop turns at the pumps alone.
    auto& listener = marker.getMouseListener();
    const auto event = varo::test::mouseEventAt (scene.knob, { 10.0f, 10.0f }, {});

    // In and out before the loop runs: nothing reported.
    listener.mouseEnter (event);
    listener.mouseExit (event);
    pump();
    EXPECT_TRUE (marker.getPlainRing().isVisible());
    EXPECT_FALSE (marker.getFineRing().isVisible());

    listener.mouseEnter (event);
    EXPECT_FALSE (marker.getFineRing().isVisible()); // not before the loop turns
    pump (500);
    EXPECT_FALSE (marker.getPlainRing().isVisible());
    EXPECT_TRUE (marker.getFineRing().isVisible());

    listener.mouseExit (event);
    pump (500);
    EXPECT_TRUE (marker.getPlainRing().isVisible());
    EXPECT_FALSE (marker.getFineRing().isVisible());
}

TEST (ToggleShadow, ShowsTheSocketAlwaysAndTheDropShadowOnlyWhileRaised)
{
    juce::Component parent;
    parent.setBounds (0, 0, 400, 400);
    juce::ToggleButton toggle;
    zeltra::LookAndFeel::Graphics::Toggle::Push push;
    toggle.setLookAndFeel (&push);
    toggle.setColour (juce::TextButton::buttonColourId, juce::Colour (0xffe6e6e6));
    parent.addAndMakeVisible (toggle);
    toggle.setBounds (100, 100, 60, 70);

    ToggleShadow shadow (toggle);
    EXPECT_EQ (shadow.getButton(), &toggle);
    EXPECT_NE (dynamic_cast<zeltra::Graphics::PixelScaleCachedImage*> (shadow.getCachedComponentImage()), nullptr);
    // The overlay sits half the cap travel lower than a knob's shadow of the same control would.
    const DrawShadow knobStyle (toggle);
    EXPECT_EQ (shadow.getY() - knobStyle.getY(), 5);
    EXPECT_EQ (shadow.getX(), knobStyle.getX());

    const auto countImages = [&shadow] {
        return varo::test::paint (shadow).ofKind (varo::test::DrawOperation::Kind::image).size();
    };

    toggle.setToggleState (push.inverted, juce::dontSendNotification);
    const auto raised = countImages();
    toggle.setToggleState (! push.inverted, juce::dontSendNotification);
    const auto sunk = countImages();
    EXPECT_EQ (raised, sunk + 3) << "each drop shadow is one blit";

    const auto socket = varo::test::paint (shadow);
    const auto centre = shadow.getCapArea().getCentre().toInt();
    EXPECT_GT (socket.pixel (centre.x, centre.y).getAlpha(), 200);

    toggle.setLookAndFeel (nullptr);
}

TEST (ToggleShadow, TargetThatIsNoButtonPaintsNothing)
{
    juce::Component parent, notAButton;
    parent.addAndMakeVisible (notAButton);
    notAButton.setBounds (10, 10, 60, 60);

    // The constructor accepts a plain component. getButton() is then null, and painting has to
    // cope with that by leaving out the socket as well as the drop shadow.
    ToggleShadow shadow (notAButton);
    EXPECT_EQ (shadow.getButton(), nullptr);
    const auto painting = varo::test::paint (shadow);
    EXPECT_EQ (painting.countOpaque (shadow.getLocalBounds()), 0);
}

TEST (ToggleShadow, SocketColourLeansAwayFromTheButtonsLightness)
{
    struct Case
    {
        // Traced per channel: 0xe6 is 230, and 230 / 1.15 = 200, which is 0xc8. 0x1a is 26, 229
        // short of white; 229 / 1.15 = 199.1 leaves 55.9, cut to 55, which is 0x37. The third case
        // shows that the alpha of 0x80 is kept.
        juce::uint32 button, socket;
    };
    // Light colours darken by 1 / 1.15, dark ones lighten by the same share of the way to white.
    for (const auto& c : { Case { 0xffe6e6e6, 0xffc8c8c8 }, Case { 0xff1a1a1a, 0xff373737 }, Case { 0x80ffffff, 0x80dddddd } })
        EXPECT_EQ (ToggleShadow::getSocketColour (juce::Colour (c.button)).getARGB(), c.socket) << std::hex << c.button;
}
