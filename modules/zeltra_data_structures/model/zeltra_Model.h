#pragma once

namespace zeltra
{
    namespace Parameter
    {
        class Manager;
    }

    namespace View
    {
        class Manager;
    }

    /** The state of one plug-in instance: JUCE's parameter store and state tree, plus the product's own
        nodes (compare pages, current preset and its dirty mark, UI scale, appearance, orientation), the
        editor's size queries, presets, and following the desktop's dark mode.

        Parameters change only through the parameter objects or a whole-state restore: writing a root
        PARAM node's "value" does not move its parameter.

        Threads: the tree is edited on the message thread; the host may save or restore the state from
        its own threads. Every edit outside the store's own flush, and every host save or restore, holds
        getStateLock(); lock order is this lock, then the store's internal lock. */
    class Model : public juce::AudioProcessorValueTreeState,
                  private juce::DarkModeSettingListener
    {
    public:
        /** Builds the host parameters from the parameter description that the view manager holds, adds
            them to the processor, and registers the processor (when it is a parameter-store listener) for
            every parameter and this model for the desktop's dark-mode changes. Both managers must outlive
            the model. */
        Model (juce::AudioProcessor& processor, const zeltra::Parameter::Manager& parameterManager, View::Manager& viewManager);
        ~Model() override;

        /** Unregisters the processor from every parameter and the model from the desktop; safe to call
            twice. */
        void removeListener();

        /** Follows the desktop when the APPEARANCE setting is "desktop" (any case). */
        void darkModeSettingChanged() override;

        /** Binds a value to a property of a host parameter's PARAM node, or, for any other id, of the
            panel node with that id. Leaves the value alone when there is no such node. */
        void attach (juce::Value& value, const juce::String& id, const juce::String& property);

        void setDesktopScale (float scale);
        float getDesktopScale() const;

        /** The factor by which the layout is drawn: the five UI-scale steps of a size fitted to the
            primary display, over the desktop scale. Always finite and positive. */
        float getUIscaleFactor() const;

        /** The editor size (width, height): the scaled layout plus a top and a bottom panel. */
        std::pair<int, int> getUISize() const;

        juce::String getOrientation() const;
        juce::String getAppearance() const;

        //==============================================================================
        // Handles on the panel nodes (found by "id", depth first from the root). A handle on a node that
        // does not exist reads as void and ignores writes; change messages arrive asynchronously. Writes
        // through a handle do not take the state lock, so they belong to the message thread.

        /** The "value" of the APPEARANCE node. */
        juce::Value getAppearanceValue() const;
        /** The "value" of the ORIENTATION node. */
        juce::Value getOrientationValue() const;
        /** The "value" of the PAGE node. */
        juce::Value getPageValue() const;
        /** That property of the node with that "id". */
        juce::Value getNodeValue (const juce::Identifier& nodeID, const juce::Identifier& property) const;
        /** That property of the PRESET node. */
        juce::Value getPresetValue (const juce::Identifier& property) const;

        /** Sets the UI_SCALE node's "value" to the name when it is one of the UI-scale steps (compared
            exactly); any other name, or a missing node, changes nothing. */
        void setUIscale (const juce::String& name);

        /** The PRESET node's "isDirty"; false without the node. */
        bool isPresetDirty() const;

        /** Whether some parameter of the processor has exactly this ID (case counts). */
        bool hasParameter (const juce::String& parameterID) const;

        /** The processor's first parameter with this ID, compared exactly or ignoring case; null when none. */
        static juce::AudioProcessorParameterWithID* findParameterWithID (const juce::AudioProcessor& processor, const juce::String& parameterID, bool ignoreCase);

        //==============================================================================
        /** The preset document of the current state (values flushed first): the state without the BYPASS
            parameter, the compare pages, any SETTINGS child and the panel container. */
        std::unique_ptr<juce::XmlElement> getPresetXml();

        /** Writes the preset document, replacing the file only once the whole document is written, so a
            failed write leaves any old file as it was. Fails, saying why, for an empty path, a folder or a
            failed write. */
        juce::Result savePreset (const juce::File& file);

        /** What loadPreset made of a preset's PARAM entries. */
        struct PresetLoad
        {
            int applied = 0; // entries whose value was set
            int unusable = 0; // entries meant for a parameter whose value was not set: not finite, or an id in another case
        };

        /** Applies every PARAM child ("id", "value" in the parameter's units) as one change gesture each;
            unknown ids are skipped, unusable entries counted and skipped. Null changes nothing. */
        PresetLoad loadPreset (const juce::XmlElement* preset);

        /** Makes the compare pages A and B from the live parameter values when the state has none yet;
            pages that exist stay as they are. Takes the state lock. Message thread. */
        void makeComparePages();

        /** Sets every entry of both compare pages to its parameter's live value, making the pages first
            when there are none. Takes the state lock. Message thread. */
        void setComparePagesToLiveValues();

        /** The PRESET node's "file" as an absolute path; the empty file when there is none. */
        juce::File getCurrentPresetFile() const;

        /** The PRESET node's "value" with the preset extension. */
        juce::String getCurrentPresetFileName() const;

        //==============================================================================
        /** The lock that serialises host saves and restores with the tree edits made outside the store's
            flush. Take it before the store's own operations, never inside a tree callback. */
        juce::CriticalSection& getStateLock() const noexcept { return stateLock; }

        /** Writes a flushed copy of the state, taken under the state lock, in JUCE's binary value-tree
            format, replacing the block's content. False when that failed; the block may then hold part
            of the state. */
        bool writeState (juce::MemoryBlock& destination);

        /** Replaces the state with the tree in the host's bytes under the state lock. Bytes that form no
            well-formed tree change nothing and give false; non-finite parameter values in the tree keep
            their parameter's current value. Sends stateRestored on success. */
        bool restoreState (const void* data, int sizeInBytes);

        /** Writes any parameter value not yet in the tree into it (and so into the current page). */
        void flushParameters();

        /** Sends an asynchronous change message after every successful restoreState, so that an open
            editor can bind its controls to the new tree on the message thread. */
        juce::ChangeBroadcaster& getStateRestoredBroadcaster() noexcept { return stateRestored; }

        const zeltra::Parameter::Manager& getParameterManager() const noexcept { return *parameterManager; }
        View::Manager& getViewManager() const noexcept { return *viewManager; }
        const juce::XmlElement* getParameterLayout() const noexcept { return parameterLayout; }

        /** The unit the parameter description gives a parameter (Parameter::Layout::getUnits, read once at
            construction: every control of the editor asks); std::out_of_range for a name it lacks. Any thread. */
        const juce::String& getParameterUnit (const juce::String& parameterID) const;

    private:
        void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;

        void copyIntoCurrentPage (const juce::String& parameterID);
        void markDirtyWhenDifferentFromPresetFile (const juce::String& parameterID);
        juce::ValueTree findNode (const juce::String& id) const;
        juce::var readNodeProperty (const juce::String& id, const juce::Identifier& property) const;
        void sanitiseParameterValues (juce::ValueTree& newState);

        juce::ChangeBroadcaster stateRestored;
        const zeltra::Parameter::Manager* const parameterManager;
        View::Manager* const viewManager;
        const juce::XmlElement* const parameterLayout;
        const std::unordered_map<juce::String, juce::String> parameterUnits;
        juce::AudioProcessorValueTreeState::Listener* processorListener;
        bool listening = true;
        mutable juce::CriticalSection stateLock;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Model)
    };
} // namespace zeltra
