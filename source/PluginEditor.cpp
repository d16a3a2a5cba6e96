#include "PluginEditor.h"

#include "CustomStyleSheet.h"
#include "EditorView.h"

namespace
{
    std::unique_ptr<juce::Component> makePresetMenu (zeltra::Model& model, zeltra::FileChooser& fileChooser)
    {
        return std::make_unique<zeltra::Button::PresetMenu> (new zeltra::Buttons::Application(), model, fileChooser);
    }

    // Dropping const is defined behaviour only while nothing writes through the reference to an
    // instance that was created const.
    template <typename Map>
    zeltra::Map::Instance& mutableMap()
    {
        // The settings page takes the maps by non-const reference but never changes them.
        return const_cast<Map&> (Map::instance());
    }

    template <typename T>
    T* findChildOfType (const juce::Component& parent, const juce::String& componentID)
    {
        // The first child with the ID decides: if it is of another type the result is null, and
        // later children are not tried.
        for (auto* child : parent.getChildren())
            if (child->getComponentID() == componentID)
                return dynamic_cast<T*> (child);
        return nullptr;
    }

    // Goes through the components the box owns, whether or not they are its children at that
    // moment.
    void forEachAnimation (const zeltra::AboutBox& aboutBox, const std::function<void (zeltra::Animation::Common&)>& function)
    {
        for (const auto& component : aboutBox.getComponents())
            if (auto* animation = dynamic_cast<zeltra::Animation::Common*> (component.get()))
                function (*animation);
    }
} // namespace

//==============================================================================
VaroAudioProcessorEditor::VaroAudioProcessorEditor (VaroAudioProcessor& processor)
    : juce::AudioProcessorEditor (processor),
      audioProcessor (processor),
      model (processor.getModel()),
      fileChooser (this)
{
    // Filled before the settings check, which hands these maps to the settings manager.
    optionMaps.emplace ("APPEARANCE", mutableMap<zeltra::Map::Appearance>());
    optionMaps.emplace ("ORIENTATION", mutableMap<zeltra::Map::Orientation>());
    optionMaps.emplace ("UI_SCALE", mutableMap<zeltra::Map::UIscale>());

    // The host gets an editor whatever happens here; a failure leaves the message in place of the content.
    try
    {
        // A refusal is not an exception: nothing is built and the message set by the check stays
        // for paint to show.
        if (passesSettingsGate())
            buildContent();
    }
    catch (const std::exception& e)
    {
        // Half-built parts are removed first, so the editor ends up either complete or empty.
        dropContent();
        message = juce::String ("The editor could not be built: ") + e.what();
    }
    catch (...)
    {
        dropContent();
        message = "The editor could not be built.";
    }

    try
    {
        // Stays at 1 until setScaleFactor passes on another scale. It has its own try block, so a
        // failure here does not discard the content already built.
        model.setDesktopScale (1.0f);
    }
    catch (...)
    {
        jassertfalse;
    }

    setResizable (false, false);
    // After a successful build this look-and-feel is already set and nothing changes. Without
    // content the pointer is null, and JUCE falls back to its default.
    setLookAndFeel (lookAndFeel.get());

    if (! isBuilt())
        setSize (emptyWidth, emptyHeight);

    // Setting an unchanged size triggers no layout, so one is run here for whichever state
    // construction ended in.
    resized();
}

VaroAudioProcessorEditor::~VaroAudioProcessorEditor()
{
    // The view and its controls go before the look-and-feels that draw them, the panel before the pages
    // that its dialog buttons show. The look-and-feel is reset only once they are gone: reset first, it
    // would have every control rebuild its parts (each knob its value box) just before being deleted.
    editorView.reset();
    panel.reset();
    panelComponents = {};
    aboutBox.reset();
    settingsManager.reset();
    setLookAndFeel (nullptr);
}

zeltra::View::Builder* VaroAudioProcessorEditor::getView() const noexcept
{
    return editorView != nullptr ? editorView->getView() : nullptr;
}

juce::Component* VaroAudioProcessorEditor::findPanelControl (size_t bar, const juce::String& componentID) const
{
    // Bars are counted from 0, the top one first and the bottom one second. An editor without
    // content has no panel, so the result is null for any bar.
    if (panel == nullptr || bar >= panel->getBars().size())
        return nullptr;
    return findChildOfType<juce::Component> (*panel->getBars()[bar], componentID);
}

//==============================================================================
bool VaroAudioProcessorEditor::passesSettingsGate()
{
    const auto& parameters = model.getParameterManager();
    const auto settingsFile = parameters.getUserSettings();
    message = "The settings file could not be read:\n" + settingsFile.getFullPathName() + "\nRepair or delete it, then reopen the editor.";

    if (! zeltra::Settings::Manager::initialised (parameters, optionMaps, settingsManager, zeltra::Settings::Manager::Rows::whenShown))
        return false;

    // Read as every other read of the file is: a FIFO, a device, an oversized or deeply nested file or
    // one with a document type gives the message rather than a hung or crashed host. The settings reads
    // of this opening have just parsed the same file; the unchanged parse is taken again.
    const auto document = zeltra::Platform::get().readSettings (settingsFile);
    if (document == nullptr)
        return false;

    // A UI_SCALE that names no scale is not fatal: the model lays the editor out at MEDIUM for it.
    if (zeltra::XML::getChildByName (document.get(), "UI_SCALE") == nullptr)
        return false;

    message.clear();
    return true;
}

void VaroAudioProcessorEditor::buildContent()
{
    // Fonts come first because the look-and-feel below is created with the name of one of them and
    // the registry that holds it.
    for (const auto& [name, typeface] : CustomStyleSheet::getFonts())
        fontManager.add (name, typeface);

    auto& viewManager = model.getViewManager();
    EditorView::registerComponents (viewManager);
    viewManager.registerComponent<zeltra::Animation::Logo> ("logo");
    viewManager.registerComponent<zeltra::Animation::ScrollingText> ("scrollingText");

    auto omni = std::make_unique<zeltra::LookAndFeel::Omni> ("OpenSans-Semibold", &fontManager);
    // The default look-and-feel is shared by all JUCE components in the process, so this typeface
    // also reaches components outside this editor and stays set after it closes.
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (omni->getCommonFont().getTypefacePtr());
    lookAndFeel = std::move (omni);
    // Set before anything is added: set after, every control would rebuild its parts for it once more
    // (each knob its value box), only to come out the same.
    setLookAndFeel (lookAndFeel.get());

    // Has to precede setupView, which creates a look-and-feel only for types that have a factory
    // by then.
    EditorView::registerLookAndFeels (lookAndFeelManager);

    setupPanels();

    // The view object keeps references to the model, the registry and the look-and-feel, so it has
    // to be destroyed before them.
    editorView = std::make_unique<EditorView> (*this, model, lookAndFeelManager, *lookAndFeel);
    editorView->onStateReplaced = [this] { followReplacedState(); };
    editorView->setupView();
    // Needs the shadows that setupView has just added.
    editorView->updateAppearance();

    // Hooked up last, so value changes during the build do not call into a half-built editor.
    setupPanelCallbacks();
}

void VaroAudioProcessorEditor::dropContent()
{
    // The editor lets go of the look-and-feel first because this function deletes it, and the
    // deletion waits until the view, panel and about box that use it are gone. settingsManager is
    // left for the destructor.
    setLookAndFeel (nullptr);
    editorView.reset();
    panel.reset();
    panelComponents = {};
    aboutBox.reset();
    lookAndFeel.reset();
}

void VaroAudioProcessorEditor::setupPanels()
{
    using Id = zeltra::Identifier<juce::String>;
    using IdRef = zeltra::Identifier<juce::StringRef>;

    // Created before the bars because a dialog button takes a reference to it. It is not added to
    // the editor here, so it would not inherit the look-and-feel and is given it directly.
    aboutBox = std::make_unique<zeltra::AboutBox> (model);
    aboutBox->setLookAndFeel (lookAndFeel.get());

    const auto& parameters = model.getParameterManager();

    auto top = std::make_unique<zeltra::Owner<juce::Component>>();
    top->add (std::make_unique<zeltra::Button::ToggleAppearance> (std::make_unique<zeltra::Buttons::NightAndDay>(), parameters.getDefaultAppearance()));
    top->add (std::make_unique<zeltra::Button::ToggleValue> (Id::orientation,
                                                             zeltra::Map::Orientation::instance(),
                                                             std::make_unique<zeltra::Buttons::Orientation>(),
                                                             parameters.getDefaultValueForSettings (IdRef::orientation, zeltra::Map::Orientation::instance().getDefaultValue())));
    top->add (makePresetMenu (model, fileChooser));
    // The list type is spelled out because make_unique cannot deduce a type from a bare braced
    // list.
    top->add (std::make_unique<zeltra::PresetSelector> (model,
                                                        parameters.getDefaultPreset(),
                                                        CustomStyleSheet::dreamSetting,
                                                        std::initializer_list<std::unique_ptr<juce::Button>> { std::make_unique<zeltra::Buttons::Up>(), std::make_unique<zeltra::Buttons::Down>() }));
    top->add (std::make_unique<zeltra::Button::Dialog> (model, std::make_unique<zeltra::Buttons::Settings>(), *settingsManager, juce::String (IdRef::settings), false));
    top->add (std::make_unique<zeltra::Button::Dialog> (model, std::make_unique<zeltra::Buttons::Zeltra> (juce::String(), 2), *aboutBox, juce::String (IdRef::aboutBox), true));
    // The order of these two add calls matters: setupPanelCallbacks takes bar 0 as the top one and
    // bar 1 as the bottom one.
    panelComponents.add (std::move (top));

    auto bottom = std::make_unique<zeltra::Owner<juce::Component>>();
    bottom->add (std::make_unique<zeltra::PageSelector> (model, std::make_unique<zeltra::Buttons::CopyAB>()));
    // The menu opens upwards because this bar lies at the lower edge of the editor.
    bottom->add (std::make_unique<zeltra::Button::Options> (Id::UIscale,
                                                            zeltra::Map::UIscale::instance(),
                                                            std::make_unique<zeltra::Buttons::FullScreenThree>(),
                                                            juce::var (parameters.getDefaultValueForSettings (IdRef::UIscale, zeltra::Map::UIscale::instance().getDefaultValue())),
                                                            juce::PopupMenu::Options::PopupDirection::upwards));
    panelComponents.add (std::move (bottom));

    // Built from the finished bar lists, so controls have to be added to them before this line.
    panel = std::make_unique<zeltra::Panel> (panelComponents, model);
    addAndMakeVisible (*panel);
    panel->setLookAndFeel (lookAndFeel.get());
    // layOut stretches the panel over the whole editor, so it has to stay behind the view or it
    // would cover the controls.
    panel->toBack();
}

void VaroAudioProcessorEditor::setupPanelCallbacks()
{
    const auto& bars = panel->getBars();
    // at() throws if a bar is missing; the constructor catches that and shows the message instead
    // of the content.
    auto& top = *bars.at (0);
    auto& bottom = *bars.at (1);
    // Each callback holds a copy of this pointer, which turns null when the editor is deleted, so
    // a late call returns without touching it.
    juce::Component::SafePointer<VaroAudioProcessorEditor> safeThis (this);

    // A control that is not found, or is of another type, leaves its hook unset without any error.
    if (auto* appearance = findChildOfType<zeltra::Button::ToggleValue> (top, "APPEARANCE"))
        appearance->onValueChange = [safeThis] {
            if (safeThis == nullptr || safeThis->editorView == nullptr)
                return;
            safeThis->editorView->setAppearance();
            safeThis->editorView->updateAppearance();
            if (safeThis->panel != nullptr)
                safeThis->panel->sendLookAndFeelChange();
            // paint fills the background from the look-and-feel, so the editor itself has to be
            // redrawn as well.
            safeThis->repaint();
        };

    if (auto* orientation = findChildOfType<zeltra::Button::ToggleValue> (top, "ORIENTATION"))
        orientation->onValueChange = [safeThis] {
            // No size is passed on, because layOut asks the model for the size that follows from
            // the new orientation.
            if (safeThis != nullptr)
                safeThis->resized();
        };

    if (auto* about = findChildOfType<zeltra::Button::Dialog> (top, "aboutBox"))
    {
        about->onOpen = [safeThis] {
            if (safeThis == nullptr || safeThis->aboutBox == nullptr)
                return;
            auto& box = *safeThis->aboutBox;
            // Text and style are set again at each opening, before the animations start; onClose
            // stops them, so they do not run on behind a closed box.
            box.setText();
            box.setStyle();
            for (auto* child : box.getChildren())
                if (auto* animation = dynamic_cast<zeltra::Animation::Common*> (child))
                    animation->start();
        };
        about->onClose = [safeThis] {
            if (safeThis != nullptr && safeThis->aboutBox != nullptr)
                forEachAnimation (*safeThis->aboutBox, [] (zeltra::Animation::Common& animation) { animation.stop(); });
        };
    }

    if (auto* settings = findChildOfType<zeltra::Button::Dialog> (top, "SETTINGS"))
        settings->onOpen = [safeThis] {
            if (safeThis == nullptr || safeThis->settingsManager == nullptr)
                return;
            // The page is refreshed at each opening and laid out afterwards, so the layout works
            // with its current content.
            safeThis->settingsManager->refresh (safeThis->model.getParameterManager(), true);
            safeThis->resized();
        };

    if (auto* scale = findChildOfType<zeltra::Button::Options> (bottom, "UI_SCALE"))
        scale->onValueChange = [safeThis] {
            if (safeThis != nullptr)
                safeThis->resized();
        };

    if (settingsManager != nullptr)
    {
        // The page makes its rows when first shown, so the stepper is hooked then.
        settingsManager->onRowsAdded = [safeThis] {
            if (safeThis == nullptr || safeThis->settingsManager == nullptr)
                return;
            // The page stores the new height through its bound value, which writes the settings file only
            // when the message loop gets to it; the layout reads the file, so it runs after that.
            const auto followPanelHeight = [safeThis] {
                juce::MessageManager::callAsync ([safeThis] {
                    if (safeThis != nullptr)
                        safeThis->resized();
                });
            };
            auto& page = *safeThis->settingsManager;
            // The row may be a slider or a stepper; the lookup that does not fit returns null and
            // sets nothing.
            if (auto* slider = findChildOfType<juce::Slider> (page, "PANEL_HEIGHT"))
                slider->onValueChange = followPanelHeight;
            if (auto* stepper = findChildOfType<zeltra::SliderIncDec> (page, "PANEL_HEIGHT"))
                stepper->onValueChange = followPanelHeight;
        };
        // Rows made before the hook was set would have missed it, so it is called by hand for
        // them.
        if (settingsManager->hasRows())
            settingsManager->onRowsAdded();
    }
}

void VaroAudioProcessorEditor::followReplacedState()
{
    // Called on the message thread after the host replaced the state: the bar controls still point
    // into the old tree.
    if (panel != nullptr)
        panel->bindToState();
    // The new state can bring another scale or orientation, so the size is worked out again once
    // the controls are bound.
    resized();
}

//==============================================================================
void VaroAudioProcessorEditor::paint (juce::Graphics& g)
{
    try
    {
        // The background is filled in both states, so the message never lies on undrawn pixels.
        g.fillAll (findColour (juce::ResizableWindow::backgroundColourId));

        if (! isBuilt() && message.isNotEmpty())
        {
            g.setColour (findColour (juce::Label::textColourId));
            g.setFont (juce::FontOptions (14.0f));
            // The text keeps a margin of 12 on each side and is fitted into at most 5 lines.
            g.drawFittedText (message, getLocalBounds().reduced (12), juce::Justification::centred, 5);
        }
    }
    catch (...)
    {
        jassertfalse;
    }
}

void VaroAudioProcessorEditor::resized()
{
    // Called by the host and by every control that changes the size; nothing may escape into either.
    try
    {
        layOut();
    }
    catch (...)
    {
        jassertfalse;
    }
}

void VaroAudioProcessorEditor::layOut()
{
    if (! isBuilt())
    {
        if (getWidth() != emptyWidth || getHeight() != emptyHeight)
            setSize (emptyWidth, emptyHeight);
        return;
    }

    panel->setBounds (getLocalBounds());
    editorView->placeView();

    auto [width, height] = model.getUISize();

    // Shown scaled by the host's factor, the editor never outgrows the screen's usable area.
    if (const auto area = zeltra::Platform::get().getPrimaryDisplayUserArea(); area.has_value() && ! area->isEmpty())
    {
        const auto hostScale = model.getDesktopScale();
        width = std::min (width, (int) ((float) area->getWidth() / hostScale));
        height = std::min (height, (int) ((float) area->getHeight() / hostScale));
    }

    if (width > 0 && height > 0 && (width != getWidth() || height != getHeight()))
        setSize (width, height);
}

void VaroAudioProcessorEditor::setScaleFactor (float newScale)
{
    try
    {
        juce::AudioProcessorEditor::setScaleFactor (newScale);
        // The model has to know the host's scale before the layout below asks it for a size.
        model.setDesktopScale (newScale);
    }
    catch (...)
    {
        jassertfalse;
    }
    // Stands outside the try block, so the editor is laid out even if the new scale could not be
    // applied.
    resized();
}
