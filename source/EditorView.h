#pragma once

#include <zeltra_gui/zeltra_gui.h>

/** The editor's view and the steps that build and colour it: the controls of the layout drawing, their
    look-and-feels, shadows and marker rings, the greying bypass overlay and the light or dark appearance.
    The editor owns one and calls its steps; everything also runs on a plain component standing in for the
    editor. Message thread only, except where a method says otherwise. */
class EditorView : private juce::ValueTree::Listener
{
public:
    /** The editor (or a stand-in) receives the view as a child and is sized by setupView; the model,
        the look-and-feel registry and the editor's Omni must outlive this object. */
    EditorView (juce::Component& editor,
                zeltra::Model& model,
                zeltra::LookAndFeel::Manager& lookAndFeelManager,
                juce::LookAndFeel& editorLookAndFeel);
    ~EditorView() override;

    /** The component factories of the view's control types, in the editor's order; a name already
        registered keeps its first entry. */
    static void registerComponents (zeltra::View::Manager&);

    /** The look-and-feel factories of the view's control types. */
    static void registerLookAndFeels (zeltra::LookAndFeel::Manager&);

    /** Makes the view from the layout drawing, binds it to the model, sizes the editor and adds the
        overlays. Throws std::invalid_argument ("Component: <type> has no attachTo function") when a
        created component's type has no attach entry, and whatever an attach function throws; callers at
        the host's boundary catch it. */
    void setupView();

    /** Colours Omni and every control for the current appearance and gives each control its own
        look-and-feel. Never throws for a foreign appearance. */
    void setAppearance();

    /** Sets the shadows' strength for the current appearance; rebuilds a shadow only when it changes. */
    void updateAppearance();

    /** The view's after-layout callback: every overlay follows its control. */
    void updateOverlayBounds();

    /** Places the view below the top bar in the layout drawing's own units and scales it by the UI scale;
        the editor's layout calls this. */
    void placeView();

    /** "LIGHT" or "DARK" for any stored appearance: "DESKTOP" (any case) follows the desktop's dark
        mode, "light" and "dark" in any case stand for themselves, anything else is "LIGHT". */
    static juce::String resolveAppearance (const juce::String& stored);

    zeltra::View::Builder* getView() const noexcept { return view.get(); }

    /** The view's child with exactly this component ID; null when there is none. */
    juce::Component* findChild (const juce::String& componentID) const;

    /** Called on the message thread after a host state restore has been followed; the editor adds its
        own rebinding here. */
    std::function<void()> onStateReplaced;

    static juce::String makeOverlayID (const juce::String& kind, const juce::String& componentID);

private:
    void setupOverlays (const zeltra::View::ComponentMap&);
    void placeOverlay (juce::Component& overlay, juce::Component& control, bool isBypass);
    void followReplacedState();

    /** Called on whichever thread replaces the state tree (a host thread for a restore). */
    void valueTreeRedirected (juce::ValueTree&) override;

    juce::Component& editor;
    zeltra::Model& model;
    zeltra::LookAndFeel::Manager& lookAndFeelManager;
    juce::LookAndFeel& lookAndFeel;
    std::unique_ptr<zeltra::View::Builder> view;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorView)
};
