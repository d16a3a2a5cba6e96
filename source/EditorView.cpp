/*
 * Builds the control surface from the layout's component map, colours it for the light or dark
 * appearance and keeps it bound to the model's state tree. Component and look-and-feel factories
 * have to be registered before setupView, which creates the controls, colours them, attaches them
 * to the model, sizes the editor and then lays shadows and markers behind the controls.
 * updateAppearance acts on those overlays, so it follows setupView. When the state tree is
 * replaced, the bypass binding and colours are redone later on the message thread, before the
 * owner's callback runs.
 */
#include "EditorView.h"

#include "CustomStyleSheet.h"

namespace
{
    namespace Type
    {
        // These names are the keys of both the component and the look-and-feel factories, and
        // setAppearance also searches component IDs for them, so a changed name has to match the
        // layout's types and IDs too.
        const juce::String knob { "knob" };
        const juce::String toggle1 { "toggle1" };
        const juce::String toggle2 { "toggle2" };
        const juce::String textBox { "textBox" };
        const juce::String simpleLabel { "simpleLabel" };
    } // namespace Type

    namespace Kind
    {
        // A knob gets a shadow and a marker, and the kind is what tells the IDs of the two apart.
        const juce::String knobShadow { "knobShadow" };
        const juce::String toggleShadow { "toggleShadow" };
        const juce::String knobMarker { "knobMarker" };
    } // namespace Kind

    const juce::String light { "LIGHT" };
    const juce::String dark { "DARK" };

    // The toggle shadows are a little lighter than the knobs', which stand taller.
    constexpr float toggleShadowReduction = 0.1f;
    constexpr int equaliserQDecimals = 3;

    // Visits the components the view owns and matches derived classes too. The action must not add
    // to or remove from view.components, which would invalidate the running loop.
    template <typename T>
    void forEachOwned (zeltra::View::Builder& view, const std::function<void (T&)>& action)
    {
        for (auto& component : view.components)
            if (auto* typed = dynamic_cast<T*> (component.get()))
                action (*typed);
    }
} // namespace

EditorView::EditorView (juce::Component& editorToUse,
                        zeltra::Model& modelToUse,
                        zeltra::LookAndFeel::Manager& lookAndFeelManagerToUse,
                        juce::LookAndFeel& editorLookAndFeel)
    : editor (editorToUse), model (modelToUse), lookAndFeelManager (lookAndFeelManagerToUse), lookAndFeel (editorLookAndFeel)
{
    // JUCE reports a redirect to listeners of the very ValueTree object that is reassigned, so the
    // listener sits on model.state itself and not on a copy.
    model.state.addListener (this);
}

EditorView::~EditorView()
{
    // Ends the redirect callbacks before the view goes, since valueTreeRedirected reads the view
    // pointer.
    model.state.removeListener (this);
    view.reset();
}

void EditorView::registerComponents (zeltra::View::Manager& viewManager)
{
    // The label has nothing to bind, yet it needs an attach function, because setupView throws for
    // a created component whose type has none.
    viewManager.registerFactories (
        Type::simpleLabel,
        [] { return std::unique_ptr<juce::Component> (std::make_unique<zeltra::SimpleLabel> (juce::String())); },
        [] (juce::Component*, zeltra::Model&) {},
        [] (juce::Component*, const juce::Image&) {});
    viewManager.registerComponent<zeltra::Slider> (Type::knob);
    // Both toggle types make the same component class; they differ in the look-and-feel registered
    // under each name.
    viewManager.registerComponent<zeltra::Button::Toggle> (Type::toggle1);
    viewManager.registerComponent<zeltra::Button::Toggle> (Type::toggle2);
    viewManager.registerComponent<zeltra::FadingTextBox> (Type::textBox);
}

void EditorView::registerLookAndFeels (zeltra::LookAndFeel::Manager& manager)
{
    manager.registerLookAndFeel<zeltra::LookAndFeel::Graphics::Knob_V1> (Type::knob);
    manager.registerLookAndFeel<zeltra::LookAndFeel::Graphics::Toggle::Push> (Type::toggle1);
    manager.registerLookAndFeel<zeltra::LookAndFeel::Graphics::Toggle::Slide> (Type::toggle2);
    // setAppearance casts to TwoTone to set the decimal places, so with another class here that
    // step would be passed over without an error.
    manager.registerLookAndFeel<zeltra::LookAndFeel::TwoTone> (Type::textBox, juce::Typeface::Ptr (zeltra::Fonts::OpenSansBold));
}

juce::String EditorView::makeOverlayID (const juce::String& kind, const juce::String& componentID)
{
    return zeltra::String::prependWithUnderscore (zeltra::String::prependWithUnderscore (componentID, kind), "overlay");
}

juce::String EditorView::resolveAppearance (const juce::String& stored)
{
    if (stored.equalsIgnoreCase (light))
        return light;
    if (stored.equalsIgnoreCase (dark))
        return dark;
    // The desktop's mode is read on each call, so a change of it shows the next time the
    // appearance is applied.
    if (stored.equalsIgnoreCase ("DESKTOP"))
        return zeltra::Platform::get().isDarkModeActive() ? dark : light;
    // With this fallback every input, the empty string included, yields a key of the style sheet's
    // tables, so the at() lookups made with the result find their entry.
    return light;
}

juce::Component* EditorView::findChild (const juce::String& componentID) const
{
    if (view == nullptr)
        return nullptr;

    // Looks at direct children only, compares case-sensitively and returns the first match if an
    // ID occurs twice.
    for (auto* child : view->getChildren())
        if (child->getComponentID() == componentID)
            return child;

    return nullptr;
}

//==============================================================================
void EditorView::setupView()
{
    auto& viewManager = model.getViewManager();
    const auto& functions = std::as_const (viewManager).getFunctionMap();
    // Taken by mutable reference because the loop below adds an instance for each control.
    auto& looks = lookAndFeelManager.getFunctionMap();

    // One copy for every step of the build.
    const auto componentMap = viewManager.getComponentMap();

    // Built in a local, so an exception while the controls are being created leaves any earlier
    // view in place.
    auto newView = std::make_unique<zeltra::View::Builder> (model, lookAndFeelManager);
    newView->setComponentID ("INTERFACE");

    for (const auto& [id, type] : componentMap)
    {
        if (! viewManager.isRegistered (type))
            continue;

        auto component = viewManager.create (type);
        component->setComponentID (id);

        // The bypass control and the text boxes go into the always-on-top layer, where the greying
        // overlay also sits; ordinary controls stay below it.
        const auto onTop = zeltra::View::Builder::isBypassComponent (id) || type.equalsIgnoreCase (Type::textBox);
        if (onTop)
            component->setAlwaysOnTop (true);

        newView->addChildComponent (*component, -1);
        component->setVisible (true);
        if (onTop)
            component->toFront (false);

        // Instances are kept per control ID, not per type, which lets one text box show more
        // decimals than another. An ID that already has an instance keeps it when the view is
        // built again.
        if (looks.create.count (type) != 0 && looks.instances.count (id) == 0)
            looks.instances.emplace (id, lookAndFeelManager.create (type));

        // The parent holds only a plain pointer to its child; this list owns the control. The move
        // empties the local pointer, so it comes last.
        newView->components.push_back (std::move (component));
    }

    if (newView->bypassOverlayEnabled)
    {
        // The first bypass control gets the overlay placed directly behind it, which leaves that
        // control in front of the greying while ordinary controls lie beneath. Both must already
        // be children of the view for toBehind to work.
        for (auto& component : newView->components)
        {
            if (zeltra::View::Builder::isBypassComponent (component->getComponentID()))
            {
                newView->bypassedOverlay = std::make_unique<zeltra::View::Builder::Bypassed>();
                newView->addChildComponent (*newView->bypassedOverlay);
                newView->bypassedOverlay->setAlwaysOnTop (true);
                newView->bypassedOverlay->toBehind (component.get());
                break;
            }
        }
    }

    newView->bindBypass (model.state);

    // Deletes any earlier view. From here on a throw, such as one from a missing attach function,
    // leaves the new view in place partly set up, and the caller has to discard it.
    view = std::move (newView);
    editor.addAndMakeVisible (*view);

    view->backgroundOutset = 18;
    view->shadeEnabled = true;
    view->shadeStartAlpha = 0.7f;
    view->shadeStart = 0.1f;

    setAppearance();

    // Within the always-on-top layer the last one brought forward wins, so the text boxes end
    // above the bypass overlay.
    forEachOwned<zeltra::FadingTextBox> (*view, [] (zeltra::FadingTextBox& box) { box.toFront (false); });

    for (const auto& [id, type] : componentMap)
    {
        // Entries whose type is not registered got no control above and are passed over here as
        // well.
        auto* child = findChild (id);
        if (child == nullptr)
            continue;

        const auto attach = functions.attach.find (type);
        if (attach == functions.attach.end())
            throw std::invalid_argument (("Component: " + type + " has no attachTo function").toStdString());

        attach->second (child, model);
    }

    const auto [width, height] = model.getUISize();
    editor.setSize (width, height);
    // Called directly because setSize triggers no layout when the size is unchanged, and a plain
    // component in the editor's place would not call placeView at all.
    placeView();

    setupOverlays (componentMap);
    // Comes after the overlays because placeOverlay may have replaced the bypass overlay since
    // bindBypass ran.
    view->updateEnablement();
}

void EditorView::placeView()
{
    if (view == nullptr)
        return;

    const auto scale = model.getUIscaleFactor();
    const auto panelHeight = model.getParameterManager().getPanelHeight();
    const auto [width, height] = model.getViewManager().getUIsize (model.getOrientation(), 1.0f);

    view->setTransform ({});
    // The transform also scales the position, so the offset is divided by the scale first: a panel
    // height of 30 at scale 1.5 gives y = 20, which lands at 30 on screen. A scale of zero or less
    // gives an offset of 0 and avoids the division.
    view->setBounds (0, scale > 0.0f ? juce::roundToInt ((float) panelHeight / scale) : 0, width, height);
    view->setTransform (juce::AffineTransform::scale (scale));
}

void EditorView::placeOverlay (juce::Component& overlay, juce::Component& control, bool isBypass)
{
    // From back to front the result is greying overlay, shadow, control, so the bypass control's
    // own shadow is not greyed. The overlay from setupView is replaced by a new one, which needs
    // its bounds set here because the view has already been laid out.
    if (isBypass)
    {
        overlay.setAlwaysOnTop (true);
        overlay.toBehind (&control);

        view->bypassedOverlay = std::make_unique<zeltra::View::Builder::Bypassed>();
        view->addChildComponent (*view->bypassedOverlay);
        view->bypassedOverlay->setAlwaysOnTop (true);
        view->bypassedOverlay->toBehind (&overlay);
        view->bypassedOverlay->setBounds (view->getLocalBounds());
        return;
    }

    // Bringing the control forward each time gathers the shadows behind all the knobs. With knobs
    // A and B, the order A B becomes shadowA B A and then shadowA shadowB A B, so no shadow falls
    // across a neighbouring knob.
    overlay.toBehind (&control);
    control.toFront (false);
}

void EditorView::setupOverlays (const zeltra::View::ComponentMap& componentMap)
{
    const auto& viewManager = model.getViewManager();

    const auto addOverlays = [this, &viewManager, &componentMap] (const juce::String& controlType,
                                                                  const juce::String& kind,
                                                                  const std::function<std::unique_ptr<juce::Component> (juce::Component&)>& make) {
        if (! viewManager.isRegistered (controlType))
            return;

        for (const auto& [id, type] : componentMap)
        {
            const auto isBypass = zeltra::View::Builder::isBypassComponent (id) && view->bypassOverlayEnabled;
            auto* control = findChild (id);
            if (control == nullptr || type != controlType)
                continue;

            auto overlay = make (*control);
            overlay->setComponentID (makeOverlayID (kind, id));
            view->addAndMakeVisible (*overlay);
            placeOverlay (*overlay, *control, isBypass);
            // Owned next to the controls, where updateOverlayBounds finds it. The loop runs over
            // componentMap, so growing this list does not disturb it.
            view->components.push_back (std::move (overlay));
        }
    };

    using namespace zeltra::Overlay::Graphics;
    // Shadows are added before markers, so a knob's marker lies between its shadow and the knob.
    addOverlays (Type::knob, Kind::knobShadow, [] (juce::Component& c) { return std::unique_ptr<juce::Component> (std::make_unique<DrawShadow> (c)); });
    addOverlays (Type::toggle1, Kind::toggleShadow, [] (juce::Component& c) { return std::unique_ptr<juce::Component> (std::make_unique<ToggleShadow> (c)); });
    addOverlays (Type::knob, Kind::knobMarker, [] (juce::Component& c) { return std::unique_ptr<juce::Component> (std::make_unique<RotaryMarker> (c)); });

    // Capturing this is sound because the view that holds the callback is owned by this object.
    view->afterLayout = [this] { updateOverlayBounds(); };
}

void EditorView::updateOverlayBounds()
{
    if (view == nullptr)
        return;

    using namespace zeltra::Overlay::Graphics;
    forEachOwned<DrawShadow> (*view, [] (DrawShadow& shadow) { shadow.updateBounds(); });
    forEachOwned<ToggleShadow> (*view, [] (ToggleShadow& shadow) { shadow.updateBounds(); });
    forEachOwned<RotaryMarker> (*view, [] (RotaryMarker& marker) { marker.updateBounds(); });
}

//==============================================================================
void EditorView::setAppearance()
{
    const auto appearance = resolveAppearance (model.getAppearance());
    const auto& scheme = CustomStyleSheet::getColourSchemes().at (appearance);

    // The look-and-feel is coloured before the controls because the text boxes below read their
    // colours back from it.
    for (const auto& [colourID, colour] : scheme)
        lookAndFeel.setColour (colourID, colour);

    if (view != nullptr)
    {
        // Each control needs its own look-and-feel before the loop, which casts the text box's one
        // to TwoTone.
        view->applyLookAndFeels();

        const auto& knobColours = CustomStyleSheet::getKnobColours();
        const auto labelColour = CustomStyleSheet::getLabelColours().at (appearance);

        for (auto* child : view->getChildren())
        {
            const auto id = child->getComponentID();
            const auto background = scheme.at (juce::ResizableWindow::backgroundColourId);

            // A substring test, so on later calls overlays whose IDs contain the word are given
            // the same colours.
            if (id.contains (Type::knob))
            {
                const auto knobColour = knobColours.find (id);
                child->setColour (juce::Slider::backgroundColourId, knobColour != knobColours.end() ? knobColour->second : background);
                child->setColour (juce::Label::textColourId, labelColour);
                child->setColour (juce::Slider::thumbColourId, juce::Colours::white);
            }

            if (id.contains (Type::toggle1) || id.contains (Type::toggle2))
            {
                child->setColour (juce::TextButton::buttonColourId, background);
                child->setColour (juce::TextButton::buttonOnColourId, CustomStyleSheet::dreamSetting);
            }

            if (id.contains (Type::textBox))
            {
                child->setColour (juce::Label::backgroundColourId, lookAndFeel.findColour (juce::PopupMenu::backgroundColourId));
                child->setColour (juce::Label::textColourId, lookAndFeel.findColour (juce::Label::textColourId));

                if (id.containsIgnoreCase ("equaliser_q"))
                    if (auto* twoTone = dynamic_cast<zeltra::LookAndFeel::TwoTone*> (&child->getLookAndFeel()))
                        twoTone->decimalPlaces = equaliserQDecimals;
            }
        }
    }

    // Sent last, so components refresh with the finished colours.
    editor.sendLookAndFeelChange();
}

void EditorView::updateAppearance()
{
    if (view == nullptr)
        return;

    // Overlays do not exist yet when setupView calls setAppearance, so their strength is set in
    // this separate step, which callers run after the colours.
    const auto opacity = CustomStyleSheet::getShadowOpacity().at (resolveAppearance (model.getAppearance()));

    for (auto* child : view->getChildren())
    {
        if (auto* toggleShadow = dynamic_cast<zeltra::Overlay::Graphics::ToggleShadow*> (child))
        {
            toggleShadow->setOpacity (opacity - toggleShadowReduction);
        }
        else if (auto* shadow = dynamic_cast<zeltra::Overlay::Graphics::DrawShadow*> (child))
        {
            shadow->setOpacity (opacity);
            shadow->labelBacking = true;
        }
    }
}

//==============================================================================
void EditorView::valueTreeRedirected (juce::ValueTree&)
{
    // The host replaced the whole state: the view's bypass binding still points into the old tree.
    juce::MessageManager::callAsync ([this, safeView = juce::Component::SafePointer<zeltra::View::Builder> (view.get())] {
        // The view stands for this object's lifetime too: the destructor deletes it, so a live
        // pointer means this is still valid. If there was no view when the tree was replaced,
        // nothing happens.
        if (safeView != nullptr)
            followReplacedState();
    });
}

void EditorView::followReplacedState()
{
    // An async callback must never throw into the message loop.
    try
    {
        view->bindBypass (model.state);
        view->updateEnablement();
        setAppearance();
        updateAppearance();

        // Runs last, so the owner finds the view already bound to the new tree and coloured.
        if (onStateReplaced)
            onStateReplaced();
    }
    catch (...)
    {
        jassertfalse;
    }
}
