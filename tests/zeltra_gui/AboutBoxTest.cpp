/*
 * Checks the about box from the drawing it reads to the children, texts, fonts and timers that
 * come out of it. Most tests call makeProcessor first, because the box needs the model and the
 * registered factories, and then openBox, which sets the look-and-feel and runs resized, setText
 * and setStyle in that order. Tests that need a special state build the box themselves and either
 * pass it to openBox or leave it undressed. Small inline SVG drawings stand in for the compiled
 * one where a single rule is to be seen alone.
 */
#include "AboutBoxFixture.h"

namespace
{
    using varo::test::AboutBoxTest;
    using Wrapper = juce::AudioProcessor::WrapperType;

    // The child order matters as well as the bounds: the list below is compared by index with both
    // getComponents and JUCE's own child list.
    TEST_F (AboutBoxTest, MakesOneChildPerLabelledRectangleInDocumentOrderWithItsBounds)
    {
        makeProcessor();
        auto box = openBox();

        EXPECT_EQ (box->getComponentID(), "aboutBox");
        EXPECT_EQ (box->getWidth(), 460);
        EXPECT_EQ (box->getHeight(), 420);

        // An id such as "simpleLabel:-trademark" in a drawing becomes "simpleLabel_trademark" on
        // the component; the part before the underscore picks the factory.
        const std::vector<std::pair<juce::String, juce::Rectangle<int>>> expected {
            { "simpleLabel_trademark", { 20, 373, 420, 24 } },
            { "simpleLabel_copyright", { 20, 357, 420, 12 } },
            { "simpleLabel_pluginWrapper", { 20, 341, 420, 12 } },
            { "simpleLabel_developed_by", { 130, 207, 200, 12 } },
            { "simpleLabel_PRODUCT", { 20, 3, 420, 48 } },
            { "logo_zeltra", { 21, 68, 170, 170 } },
            { "scrollingText_developer", { 130, 230, 200, 100 } },
            { "simpleLabel_versionString", { 225, 107, 200, 20 } },
            { "simpleLabel_version", { 225, 83, 200, 20 } },
        };

        // These are assertions because the loop indexes both lists up to expected.size().
        ASSERT_EQ (box->getComponents().size(), expected.size());
        ASSERT_EQ (box->getNumChildComponents(), (int) expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            const auto& component = *box->getComponents()[i];
            EXPECT_EQ (component.getComponentID(), expected[i].first);
            EXPECT_EQ (component.getBounds(), expected[i].second) << expected[i].first;
            // Comparing addresses shows that child i in JUCE's list is the very component held at
            // index i.
            EXPECT_EQ (box->getChildComponent ((int) i), &component);
            EXPECT_TRUE (component.isVisible());
        }

        EXPECT_NE (child<zeltra::Animation::Logo> (*box, "logo_zeltra"), nullptr);
        EXPECT_NE (child<zeltra::Animation::ScrollingText> (*box, "scrollingText_developer"), nullptr);
        // The page rectangle names a type without a factory.
        EXPECT_TRUE (box->getComponentMap().contains ("about_us"));
        // Without a type argument child looks for a plain juce::Component, so null means that no
        // child of whatever type has this id.
        EXPECT_EQ (child (*box, "about_us"), nullptr);
    }

    // The compiled drawing is read once per process: every box of it shares the one reading, unchanged, and
    // makes its own children from it. A drawing of the caller's is that box's alone.
    TEST_F (AboutBoxTest, BoxesOfTheCompiledDrawingShareOneReadingOfIt)
    {
        makeProcessor();
        auto first = openBox();
        auto second = openBox();

        ASSERT_NE (first->getLayout(), nullptr);
        // Pointer equality: the two boxes hold the same parsed tree, not two equal ones.
        EXPECT_EQ (first->getLayout(), second->getLayout());
        EXPECT_EQ (first->getDecoration(), second->getDecoration());
        EXPECT_EQ (first->getComponentMap().size(), second->getComponentMap().size());
        // Both boxes have been through setText and setStyle by now. A tree that still equals a
        // fresh parse shows that filling in placeholders does not write into the shared drawing,
        // which would otherwise leak one box's texts into the next.
        EXPECT_EQ (first->getLayout()->toString(), parseDefaultLayout()->toString());
        ASSERT_EQ (first->getComponents().size(), second->getComponents().size());
        for (std::size_t i = 0; i < first->getComponents().size(); ++i)
            EXPECT_NE (first->getComponents()[i].get(), second->getComponents()[i].get());

        auto own = parseDefaultLayout();
        // The address is taken before the move, since own is null afterwards. Finding it again in
        // the box shows that the box took the tree over without copying it.
        const auto* ownLayout = own.get();
        const zeltra::AboutBox third (model(), std::move (own), false);
        EXPECT_EQ (third.getLayout(), ownLayout);
    }

    // Pairs a hosting format with the credit line expected for it. The credit is UTF-8, so it has
    // to go through juce::String::fromUTF8 before it is compared.
    struct FormatCase
    {
        Wrapper wrapper;
        const char* credit;
    };

    class AboutBoxFormatTest : public AboutBoxTest,
                               public ::testing::WithParamInterface<FormatCase>
    {
    };

    TEST_P (AboutBoxFormatTest, FillsThePlaceholders)
    {
        const zeltra::String::ScopedBuildYear year (2031);
        // The developer tag is added to the product name on purpose: the PRODUCT label must drop
        // it and show "Varo", while the trademark line must keep it.
        makeProcessor (GetParam().wrapper, "Varo " + zeltra::AboutBox::getDeveloperTag());
        auto box = openBox();

        EXPECT_EQ (labelText (*box, "simpleLabel_pluginWrapper"), juce::String::fromUTF8 (GetParam().credit));
        EXPECT_EQ (labelText (*box, "simpleLabel_version"), "VERSION");
        EXPECT_EQ (labelText (*box, "simpleLabel_versionString"), "1.0.0");
        EXPECT_EQ (labelText (*box, "simpleLabel_developed_by"), "DEVELOPED BY");
        EXPECT_EQ (labelText (*box, "simpleLabel_PRODUCT"), "Varo");
        EXPECT_EQ (labelText (*box, "simpleLabel_copyright"), juce::String::fromUTF8 ("\xc2\xa9 2031 ") + zeltra::legalCompanyName + ".");

        // The trademark keeps the name as read and breaks where the drawing says so.
        const auto trademark = juce::StringArray::fromLines (labelText (*box, "simpleLabel_trademark"));
        // An assertion, because trademark[0] is read next. Two lines mean that the break written
        // in the drawing became a real one.
        ASSERT_EQ (trademark.size(), 2);
        EXPECT_TRUE (trademark[0].startsWith ("Varo " + zeltra::AboutBox::getDeveloperTag() + " and Zeltra are trademarks of " + zeltra::legalCompanyName));
        // Joining the lines first lets one check cover both: no placeholder marker may be left,
        // and no backslash followed by n.
        EXPECT_FALSE (trademark.joinIntoString ("").contains ("%%"));
        EXPECT_FALSE (trademark.joinIntoString ("").contains ("\\n"));
    }

    // Runs FillsThePlaceholders once per case. The format is set just before the processor is
    // made, so each case gets a processor of its own through makeProcessor.
    INSTANTIATE_TEST_SUITE_P (EveryHostingFormat,
                              AboutBoxFormatTest,
                              ::testing::Values (FormatCase { juce::AudioProcessor::wrapperType_VST3, "VST3 by Steinberg Media Technologies, GmbH." },
                                                 FormatCase { juce::AudioProcessor::wrapperType_AAX, "AAX by Avid Technology, Inc." },
                                                 FormatCase { juce::AudioProcessor::wrapperType_Undefined, "Unde\xef\xac\x81ned" },
                                                 FormatCase { juce::AudioProcessor::wrapperType_LV2, "LV2 by Steve Harris, David Robillard and the LV2 contributors" }));

    TEST_F (AboutBoxTest, GivesTheCreditsTheirLinesFontAndHeight)
    {
        makeProcessor();
        // The colour must be set before openBox, because setStyle reads it from the look-and-feel
        // while the box is being dressed.
        omni.setColour (juce::TextButton::textColourOnId, juce::Colours::teal);
        auto box = openBox();

        auto* credits = child<zeltra::Animation::ScrollingText> (*box, "scrollingText_developer");
        ASSERT_NE (credits, nullptr);
        // The credits are the build's, one row naming the maker unless the maker names others.
        ASSERT_FALSE (zeltra::BuildSettings::credits.isEmpty());
        EXPECT_EQ (credits->lines, zeltra::BuildSettings::credits);
        // The height is the number of rows times the 12-pixel font height: one row gives 12, three
        // rows give 36.
        EXPECT_EQ (credits->totalHeight, 12 * zeltra::BuildSettings::credits.size());
        EXPECT_FLOAT_EQ (credits->font.getHeight(), 12.0f);
        EXPECT_FLOAT_EQ (credits->font.getKerningFactor(), 0.0025f);
        EXPECT_EQ (credits->font.getTypeface(), varo::test::Typefaces::regular());
        EXPECT_EQ (credits->colour, juce::Colours::teal);
    }

    // Kerning set on the box before it is dressed must reach the labels, and values that are not
    // finite must leave the last good one in place.
    TEST_F (AboutBoxTest, StylesTheLabelsFromTheirTextsAndTheKerningSetBefore)
    {
        makeProcessor();
        auto box = std::make_unique<zeltra::AboutBox> (model());
        box->setKerning (0.01f);
        // Neither NaN nor infinity may replace the 0.01 set above; a NaN that got through would
        // also spoil every later comparison.
        box->setKerning (std::numeric_limits<float>::quiet_NaN());
        box->setKerning (std::numeric_limits<float>::infinity());
        EXPECT_FLOAT_EQ (box->getKerning(), 0.01f);
        // Passing the box in makes openBox dress this one instead of building a new one, which
        // would lose the kerning.
        box = openBox (std::move (box));

        // The look expected for one label. Typeface, height and colour come from the label's text
        // in the drawing, while the kerning is the box's and so is the same for all four.
        struct Style
        {
            const char* id;
            juce::Typeface::Ptr typeface;
            float height;
            juce::Colour colour;
        };
        for (const auto& style : { Style { "simpleLabel_PRODUCT", varo::test::Typefaces::bold(), 32.0f, juce::Colour (0xfff0552b) },
                                   Style { "simpleLabel_version", varo::test::Typefaces::bold(), 16.0f, juce::Colours::magenta },
                                   Style { "simpleLabel_versionString", varo::test::Typefaces::regular(), 16.0f, juce::Colours::yellow },
                                   Style { "simpleLabel_pluginWrapper", varo::test::Typefaces::semiBold(), 12.0f, juce::Colours::magenta } })
        {
            auto* label = child<zeltra::SimpleLabel> (*box, style.id);
            ASSERT_NE (label, nullptr) << style.id;
            // Typefaces are compared by pointer, so the label must use the very typeface the test
            // support hands out for that weight.
            EXPECT_EQ (label->font.getTypeface(), style.typeface) << style.id;
            EXPECT_FLOAT_EQ (label->font.getHeight(), style.height) << style.id;
            EXPECT_FLOAT_EQ (label->font.getKerningFactor(), 0.01f) << style.id;
            EXPECT_EQ (label->colour, style.colour) << style.id;
        }
    }

    TEST_F (AboutBoxTest, OpeningTwiceGivesTheSameTextsWithoutNewChildren)
    {
        makeProcessor();
        auto box = openBox();
        juce::StringArray first;
        for (const auto& component : box->getComponents())
            if (auto* label = dynamic_cast<zeltra::SimpleLabel*> (component.get()))
                first.add (label->text.getText());

        // Dresses the same box a second time, so resized, setText and setStyle all run on children
        // that already exist. The placeholders must still be found, although the labels now show
        // the finished texts.
        box = openBox (std::move (box));
        juce::StringArray second;
        for (const auto& component : box->getComponents())
            if (auto* label = dynamic_cast<zeltra::SimpleLabel*> (component.get()))
                second.add (label->text.getText());

        EXPECT_EQ (first, second);
        EXPECT_EQ (box->getNumChildComponents(), 9);
        // Credits that were appended instead of replaced would show up here as doubled rows.
        EXPECT_EQ (child<zeltra::Animation::ScrollingText> (*box, "scrollingText_developer")->lines, zeltra::BuildSettings::credits);
    }

    TEST_F (AboutBoxTest, TheDrawingsRowsLayTheCreditsOutAndTheBuildNamesThem)
    {
        // Reads the rows of the "developer" text group straight from the drawing, before a box has
        // put the names in.
        const auto rows = zeltra::View::Manager::getText (parseDefaultLayout().get(), "developer");
        EXPECT_EQ (rows, juce::StringArray (zeltra::AboutBox::creditsMarker)) << "the drawing names nobody";

        // A drawing of the caller's may put its own rows beside the build's.
        makeProcessor();
        // The marker stands in this drawing twice, yet the build's credits are expected once. With
        // credits of A and B the rows would be Ann Lee, A, B.
        auto box = openBox (std::make_unique<zeltra::AboutBox> (model(), juce::parseXML (R"(<svg width="100px" height="100px"><g id="about">
            <g id="text:-developer"><text style="font-family:'Nowhere';font-size:10px">Ann Lee</text><text>%%credits%%</text><text>%%credits%%</text></g><text id="title">Credits</text>
            <rect id="scrollingText:-developer" serif:id="scrollingText: developer" x="0" y="0" width="10" height="10"/></g></svg>)"),
                                                                false));
        auto* credits = child<zeltra::Animation::ScrollingText> (*box, "scrollingText_developer");
        ASSERT_NE (credits, nullptr);
        auto expected = juce::StringArray ("Ann Lee");
        expected.addArray (zeltra::BuildSettings::credits);
        EXPECT_EQ (credits->lines, expected);
    }

    // A box without a drawing it can use must still go through resized, setText and setStyle, and
    // must come out with no children, id, size or texts.
    TEST_F (AboutBoxTest, WithoutAUsableDrawingTheBoxStaysEmpty)
    {
        makeProcessor();
        // The entries are added one by one because an initialiser list would have to copy the
        // unique_ptr, which cannot be copied.
        std::vector<std::pair<const char*, std::unique_ptr<juce::XmlElement>>> layouts;
        layouts.emplace_back ("null", nullptr);
        layouts.emplace_back ("unparsable", juce::XmlDocument::parse ("<svg width=\"460px\"><g>"));
        // This one parses, and it has a size and a rectangle with a known type. Only the root tag
        // is wrong, so the root alone decides that the drawing is not used.
        layouts.emplace_back ("no svg", juce::XmlDocument::parse ("<g width=\"460px\" height=\"420px\"><rect id=\"logo:-zeltra\" x=\"0\" y=\"0\" width=\"9\" height=\"9\"/></g>"));

        for (auto& [name, layout] : layouts)
        {
            // layout is a reference into the vector, so the move hands the vector's own tree to
            // the box.
            auto box = openBox (std::make_unique<zeltra::AboutBox> (model(), std::move (layout), false));
            EXPECT_EQ (box->getNumChildComponents(), 0) << name;
            EXPECT_TRUE (box->getComponentID().isEmpty()) << name;
            EXPECT_EQ (box->getBounds(), juce::Rectangle<int>()) << name;
            EXPECT_TRUE (box->getTextMap().empty()) << name;
            EXPECT_EQ (box->getDecoration(), nullptr) << name;
        }
    }

    // The constructor's last argument puts the values filled in for placeholders into capitals:
    // "Varo" becomes "VARO", while texts written out in the drawing stay as they are.
    TEST_F (AboutBoxTest, UpperCaseTouchesOnlyThePlaceholderValues)
    {
        makeProcessor();
        for (const auto upper : { false, true })
        {
            auto box = openBox (std::make_unique<zeltra::AboutBox> (model(), parseDefaultLayout(), upper));
            EXPECT_EQ (box->isUpperCase(), upper);
            ASSERT_EQ (box->getNumChildComponents(), 9);
            const juce::String credit ("VST3 by Steinberg Media Technologies, GmbH.");
            EXPECT_EQ (labelText (*box, "simpleLabel_pluginWrapper"), upper ? credit.toUpperCase() : credit);
            EXPECT_EQ (labelText (*box, "simpleLabel_PRODUCT"), upper ? "VARO" : "Varo");
            EXPECT_EQ (labelText (*box, "simpleLabel_versionString"), "1.0.0");
            EXPECT_EQ (labelText (*box, "simpleLabel_version"), "VERSION");
            EXPECT_EQ (labelText (*box, "simpleLabel_developed_by"), "DEVELOPED BY");
            // The credits are filled in through a marker too, but they keep their spelling with
            // either setting.
            EXPECT_EQ (child<zeltra::Animation::ScrollingText> (*box, "scrollingText_developer")->lines, zeltra::BuildSettings::credits);
        }
    }

    // A label takes the text with the longest id found in its own name. "abc" contains a, ab and
    // abc and gets "longest"; "ab" contains only a and ab and gets "middle".
    TEST_F (AboutBoxTest, TheLongestTextIDThatALabelContainsNamesIt)
    {
        makeProcessor();
        // The ids stand in the order a, abc, ab, so taking simply the first or the last match
        // would give a wrong text.
        auto layout = juce::XmlDocument::parse (R"(<svg width="100px" height="50px"><g>
            <text id="a">short</text><text id="abc">longest</text><text id="ab">middle</text>
            <rect id="simpleLabel:-abc" serif:id="simpleLabel: abc" x="0" y="0" width="10" height="10"/>
            <rect id="simpleLabel:-ab" serif:id="simpleLabel: ab" x="0" y="10" width="10" height="10"/>
            <rect id="simpleLabel:-x" serif:id="simpleLabel: x" x="0" y="20" width="10" height="10"/></g></svg>)");
        auto box = openBox (std::make_unique<zeltra::AboutBox> (model(), std::move (layout), false));

        EXPECT_EQ (labelText (*box, "simpleLabel_abc"), "longest");
        EXPECT_EQ (labelText (*box, "simpleLabel_ab"), "middle");
        // The word "simpleLabel" itself contains a and ab. An empty text here shows that only the
        // part after the type name is searched.
        EXPECT_EQ (labelText (*box, "simpleLabel_x"), "");
    }

    // Both texts exist in this drawing but are empty, and the box must not fill in a product name,
    // year or company of its own.
    TEST_F (AboutBoxTest, AnEmptyTrademarkOrCopyrightTextStaysEmpty)
    {
        makeProcessor();
        auto layout = juce::XmlDocument::parse (R"(<svg width="100px" height="50px"><g>
            <text id="trademark"></text><text id="copyright"></text>
            <rect id="simpleLabel:-trademark" serif:id="simpleLabel: trademark" x="0" y="0" width="10" height="10"/>
            <rect id="simpleLabel:-copyright" serif:id="simpleLabel: copyright" x="0" y="10" width="10" height="10"/></g></svg>)");
        auto box = openBox (std::make_unique<zeltra::AboutBox> (model(), std::move (layout), false));

        EXPECT_EQ (labelText (*box, "simpleLabel_trademark"), "");
        EXPECT_EQ (labelText (*box, "simpleLabel_copyright"), "");
    }

    // A missing family or a missing size leads to the same plain font, 14 high, and the size asked
    // for is dropped along with the family.
    TEST_F (AboutBoxTest, AFontTheRegistryLacksGivesThePlainFont)
    {
        makeProcessor();
        // Each text lacks one thing: "name" and the credits ask for an unknown family, while
        // "size" has a known family but no font-size.
        auto layout = juce::XmlDocument::parse (R"(<svg width="100px" height="50px"><g>
            <g id="text:-developer"><text style="font-family:'Nowhere';font-size:12px">Someone</text></g>
            <text id="name" style="font-family:'Nowhere';font-size:20px;fill:#123456">x</text>
            <text id="size" style="font-family:'OpenSans-Bold'">x</text>
            <rect id="simpleLabel:-name" serif:id="simpleLabel: name" x="0" y="0" width="10" height="10"/>
            <rect id="simpleLabel:-size" serif:id="simpleLabel: size" x="0" y="10" width="10" height="10"/>
            <rect id="scrollingText:-developer" serif:id="scrollingText: developer" x="0" y="20" width="10" height="10"/></g></svg>)");
        auto box = openBox (std::make_unique<zeltra::AboutBox> (model(), std::move (layout), false));

        auto* name = child<zeltra::SimpleLabel> (*box, "simpleLabel_name");
        ASSERT_NE (name, nullptr);
        // The drawing asks for 20, but the plain font's 14 is used because the family is not
        // registered.
        EXPECT_FLOAT_EQ (name->font.getHeight(), 14.0f);
        // The fill does not depend on the font: #123456 still arrives, as an opaque colour.
        EXPECT_EQ (name->colour, juce::Colour (0xff123456));
        // A text without a size would give a font no one can read.
        EXPECT_FLOAT_EQ (child<zeltra::SimpleLabel> (*box, "simpleLabel_size")->font.getHeight(), 14.0f);

        auto* credits = child<zeltra::Animation::ScrollingText> (*box, "scrollingText_developer");
        ASSERT_NE (credits, nullptr);
        EXPECT_FLOAT_EQ (credits->font.getHeight(), 14.0f);
        EXPECT_EQ (credits->lines, juce::StringArray ("Someone"));
        // One row at the plain font's height, 1 × 14; the 12 written in the drawing plays no part.
        EXPECT_EQ (credits->totalHeight, 14);

        // Without Omni there is no registry at all.
        box->setLookAndFeel (nullptr);
        // openBox styled the box while Omni was still set, so the styling is run again to take the
        // path without a registry.
        box->setStyle();
        EXPECT_FLOAT_EQ (child<zeltra::SimpleLabel> (*box, "simpleLabel_name")->font.getHeight(), 14.0f);
    }

    TEST_F (AboutBoxTest, AScrambledCreditsDisplayGetsTheRowsInCapitals)
    {
        makeProcessor();
        // The fixture registers no factory for this type. Without this one the rectangle would get
        // no child, just as "about_us" gets none in the compiled drawing.
        processor->viewManager.registerFactories (
            "scrambledText",
            [] { return std::make_unique<zeltra::Animation::ScrambledText> (1.0f, 0.5f, 24); },
            {},
            {});
        auto layout = juce::XmlDocument::parse (R"(<svg width="200px" height="50px"><g>
            <g id="text:-developer"><text style="font-family:'OpenSans-Bold';font-size:18px">Ann Lee</text><text>Bo Sun</text></g><text id="title">Credits</text>
            <rect id="scrambledText:-developer" serif:id="scrambledText: developer" x="0" y="0" width="200" height="50"/></g></svg>)");
        auto box = openBox (std::make_unique<zeltra::AboutBox> (model(), std::move (layout), false));

        auto* credits = child<zeltra::Animation::ScrambledText> (*box, "scrambledText_developer");
        ASSERT_NE (credits, nullptr);
        EXPECT_TRUE (credits->isTextVisible());
        auto texts = credits->getTexts();
        // Sorting makes the comparison independent of the order in which the display keeps its
        // rows. The expected names are already in alphabetical order.
        texts.sort (false);
        EXPECT_EQ (texts, zeltra::Animation::ScrambledText::prepareTexts ({ "Ann Lee", "Bo Sun" }, true));
        // Checks the capitals directly, since the comparison above relies on prepareTexts for both
        // the letters and the layout of a row.
        EXPECT_TRUE (texts[0].contains ("ANN"));
    }

    // A factory that throws costs the box that one child and nothing else: the exception must not
    // leave the box, and the remaining children are still made.
    TEST_F (AboutBoxTest, AChildWhoseFactoryThrowsIsLeftOut)
    {
        // makeProcessor registers this factory ahead of the usual logo factory and leaves both in
        // place, so the check below also shows that the second is not tried after the first has
        // thrown.
        makeProcessor (juce::AudioProcessor::wrapperType_VST3, "Varo", []() -> std::unique_ptr<juce::Component> {
            throw std::runtime_error ("no logo today");
        });
        auto box = openBox();

        EXPECT_EQ (box->getNumChildComponents(), 8);
        EXPECT_EQ (child (*box, "logo_zeltra"), nullptr);
        // The version label comes after the logo in document order, so its text shows that the box
        // went on past the failure.
        EXPECT_EQ (labelText (*box, "simpleLabel_versionString"), "1.0.0");
    }

    // The box is neither opened nor given a look-and-feel here, and paint is called directly, so
    // no child can add pixels to the image.
    TEST_F (AboutBoxTest, PaintsOnlyItsDecoration)
    {
        makeProcessor();
        auto box = std::make_unique<zeltra::AboutBox> (model());
        ASSERT_NE (box->getDecoration(), nullptr);
        EXPECT_TRUE (box->getDecoration()->hasTagName ("svg"));

        // The image starts fully transparent, so whatever alpha is found later was put there by
        // paint.
        juce::Image image (juce::Image::ARGB, 460, 420, true, juce::SoftwareImageType());
        {
            juce::Graphics g (image);
            box->paint (g);
        }
        // The middle of the versionString label's rectangle: 225 + 200 / 2 = 325 and 107 + 20 / 2
        // = 117. The decoration has a half-transparent grey bar there.
        const auto bar = image.getPixelAt (325, 117);
        EXPECT_NEAR (bar.getAlpha(), 128, 2);
        // Colours in an ARGB image are stored multiplied by their alpha, so reading one back at
        // half alpha can be off by a step or two; hence the tolerance.
        EXPECT_NEAR (bar.getRed(), 0x9b, 3);
        EXPECT_NEAR (bar.getGreen(), 0x9b, 3);
        EXPECT_NEAR (bar.getBlue(), 0x9b, 3);
        EXPECT_EQ (image.getPixelAt (10, 10).getAlpha(), 0);
        // This point lies below the label's rectangle, which ends at y = 127, and must have stayed
        // clear, as must the corner.
        EXPECT_EQ (image.getPixelAt (325, 140).getAlpha(), 0);
    }

    TEST_F (AboutBoxTest, StartsAndStopsItsAnimations)
    {
        makeProcessor();
        auto box = openBox();
        auto* logo = child<zeltra::Animation::Logo> (*box, "logo_zeltra");
        auto* credits = child<zeltra::Animation::ScrollingText> (*box, "scrollingText_developer");
        ASSERT_TRUE (logo != nullptr && credits != nullptr);

        // The box has no parent yet, so starting the animations does not depend on being in a
        // window.
        box->startAnimations();
        EXPECT_TRUE (logo->isTimerRunning());
        EXPECT_TRUE (credits->isTimerRunning());
        box->stopAnimations();
        EXPECT_FALSE (logo->isTimerRunning());
        EXPECT_FALSE (credits->isTimerRunning());

        // Taken off its window, the page stops ticking.
        juce::Component window;
        window.addAndMakeVisible (*box);
        box->startAnimations();
        EXPECT_TRUE (logo->isTimerRunning());
        // stopAnimations is not called here: losing the parent has to stop both timers by itself.
        window.removeChildComponent (box.get());
        EXPECT_FALSE (logo->isTimerRunning());
        EXPECT_FALSE (credits->isTimerRunning());

        // Going with its timers running leaves nothing behind to tick.
        box->startAnimations();
        // Both timers are running and the box has no parent at this point, so destroying the box
        // is the only thing left to end them.
        box.reset();
    }
} // namespace
