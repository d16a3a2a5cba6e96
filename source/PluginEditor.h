#pragma once

#include "PluginProcessor.h"

#include <zeltra_gui/zeltra_gui.h>

class EditorView;

/** The plug-in's window: the top and bottom bars around the view laid out from the layout drawing. When
    the settings file cannot be used, it shows a short message naming that file instead. Message thread
    only. */
class VaroAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit VaroAudioProcessorEditor (VaroAudioProcessor&);
    ~VaroAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void setScaleFactor (float newScale) override;

    /** False when the settings gate failed or building the content threw: the editor then only shows
        the message. */
    bool isBuilt() const noexcept { return panel != nullptr && editorView != nullptr; }

    zeltra::Panel* getPanel() const noexcept { return panel.get(); }
    zeltra::View::Builder* getView() const noexcept;
    zeltra::Settings::Manager* getSettingsPage() const noexcept { return settingsManager.get(); }
    zeltra::AboutBox* getAboutBox() const noexcept { return aboutBox.get(); }
    zeltra::FileChooser& getFileChooser() noexcept { return fileChooser; }

    /** The first direct child of the given bar (0 top, 1 bottom) with exactly this component ID. */
    juce::Component* findPanelControl (size_t bar, const juce::String& componentID) const;

    static constexpr int emptyWidth = 450, emptyHeight = 120;

private:
    bool passesSettingsGate();
    void buildContent();
    void dropContent();
    void setupPanels();
    void setupPanelCallbacks();
    void followReplacedState();
    void layOut();

    VaroAudioProcessor& audioProcessor;
    zeltra::Model& model;
    // The pictures every editor of the process shares, kept a while after this one closes.
    const zeltra::Graphics::SharedStore::Hold pictures;
    // Destroyed last, after the preset menu that launches through it: a pending chooser is cancelled.
    zeltra::FileChooser fileChooser;
    zeltra::Font::Manager fontManager;
    zeltra::LookAndFeel::Manager lookAndFeelManager;
    std::unique_ptr<juce::LookAndFeel> lookAndFeel;
    zeltra::Settings::Manager::OptionMaps optionMaps;
    std::unique_ptr<zeltra::Settings::Manager> settingsManager;
    std::unique_ptr<zeltra::AboutBox> aboutBox;
    zeltra::Owner<zeltra::Owner<juce::Component>> panelComponents;
    std::unique_ptr<zeltra::Panel> panel;
    std::unique_ptr<EditorView> editorView;

    juce::String message;
    bool insideLayout = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VaroAudioProcessorEditor)
};
