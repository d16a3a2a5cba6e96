// What the editors of one process share through the store: the layout maps, the parsed background and
// its picture; and what makes each anew.
#include "ViewFixture.h"

namespace
{
    using Builder = zeltra::View::Builder;
    using Manager = zeltra::View::Manager;
    using Store = zeltra::Graphics::SharedStore;

    struct Made
    {
        int componentMaps, boundsMaps, documents, pictures;

        bool operator== (const Made&) const = default;

        friend std::ostream& operator<< (std::ostream& out, const Made& made)
        {
            return out << made.componentMaps << " component maps, " << made.boundsMaps << " bounds maps, "
                       << made.documents << " documents, " << made.pictures << " pictures";
        }
    };

    Made madeIn (const Store& store)
    {
        return { store.getMadeCount<Manager::ComponentMapKey>(),
                 store.getMadeCount<Manager::BoundsMapKey>(),
                 store.getMadeCount<Builder::BackgroundDocumentKey>(),
                 store.getMadeCount<Builder::BackgroundKey>() };
    }

    int worstDifference (const juce::Image& a, const juce::Image& b)
    {
        int worst = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y).getPixelARGB(), q = b.getPixelAt (x, y).getPixelARGB();
                worst = std::max ({ worst, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()), std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) });
            }
        return worst;
    }

    /** The editor's store, held as an editor holds it, counting from nothing. */
    class ViewSharing : public varo::test::ViewTest
    {
    protected:
        void SetUp() override
        {
            ViewTest::SetUp();
            store->clear();
        }

        /** A second plug-in instance with the view of its own editor, as a host opens it. */
        struct Instance
        {
            explicit Instance (juce::LookAndFeel& editorLookAndFeel)
            {
                EditorView::registerComponents (processor.getViewManager());
                EditorView::registerLookAndFeels (lookAndFeels);
                editor.setLookAndFeel (&editorLookAndFeel);
                for (const auto& [id, value] : { std::pair { "APPEARANCE", "LIGHT" }, { "ORIENTATION", "LANDSCAPE" } })
                    varo::test::ViewTest::setNodeOf (processor.getModel(), id, value);
                view = std::make_unique<EditorView> (editor, processor.getModel(), lookAndFeels, editorLookAndFeel);
                editor.editorView = view.get();
                view->setupView();
                view->updateAppearance();
            }

            ~Instance()
            {
                view.reset();
            }

            VaroAudioProcessor processor;
            zeltra::LookAndFeel::Manager lookAndFeels;
            varo::test::EditorStandIn editor { processor };
            std::unique_ptr<EditorView> view;
        };

        const juce::SharedResourcePointer<Store> store;
    };
} // namespace

TEST_F (ViewSharing, TwoEditorsShareOneBackgroundAndLayout)
{
    build();
    const auto first = paintView();
    const auto made = madeIn (*store);
    EXPECT_EQ (made, (Made { 1, 1, 1, 1 }));

    Instance other (*omni);
    const auto second = varo::test::paint (*other.view->getView());

    EXPECT_EQ (madeIn (*store), made);
    EXPECT_EQ (other.view->getView()->getBackgroundDrawable(), view().getBackgroundDrawable());
    ASSERT_EQ (second.image.getBounds(), first.image.getBounds());
    EXPECT_EQ (worstDifference (second.image, first.image), 0);
}

TEST_F (ViewSharing, AnotherAppearanceScaleOrSetOfTypesMakesItsOwn)
{
    build();
    paintView();
    ASSERT_EQ (madeIn (*store), (Made { 1, 1, 1, 1 }));

    // An instance with one more registered type reads the drawing for itself; its background is the
    // same document, painted as the first view's. (Before the larger pictures below: at twice the
    // device pixels a view's pictures fill much of the store, and the least recently used go.)
    struct Extra : juce::Component
    {
    };
    Instance other (*omni);
    auto& otherManager = other.processor.getViewManager();
    otherManager.registerComponent<Extra> ("extra");
    EXPECT_EQ (otherManager.getComponentMap().getKeys(), model().getViewManager().getComponentMap().getKeys());
    other.view->getView()->resized();
    varo::test::paint (*other.view->getView());
    EXPECT_EQ (madeIn (*store), (Made { 2, 2, 1, 1 }));

    // The dark window colour lies beneath and in the shade: another picture of the same document.
    setNode ("APPEARANCE", "DARK");
    pump();
    editorView->setAppearance();
    editorView->updateAppearance();
    paintView();
    EXPECT_EQ (madeIn (*store), (Made { 2, 2, 1, 2 }));

    // Twice the device pixels.
    varo::test::paint (view(), 2.0f);
    EXPECT_EQ (madeIn (*store), (Made { 2, 2, 1, 3 }));
}

TEST_F (ViewSharing, AStoreClearedBetweenOpeningsGivesTheSamePixels)
{
    for (const auto& [appearance, orientation] : { std::pair { "LIGHT", "LANDSCAPE" }, std::pair { "DARK", "PORTRAIT" } })
    {
        SCOPED_TRACE (juce::String (appearance) + " " + orientation);
        setNode ("APPEARANCE", appearance);
        setNode ("ORIENTATION", orientation);

        build();
        const auto warm = paintView();
        editorView.reset();

        store->clear();
        build();
        const auto cold = paintView();
        EXPECT_EQ (madeIn (*store).documents, 1);

        ASSERT_EQ (cold.image.getBounds(), warm.image.getBounds());
        EXPECT_EQ (worstDifference (cold.image, warm.image), 0);
    }
}
