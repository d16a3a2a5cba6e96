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

        Threads: the tree belongs to the message thread, which reads and edits it without a lock. The host
        may save or restore from its own threads; those never touch the tree and never wait for the
        message thread: they work on a copy of the state that the message thread publishes after its
        edits, with the parameters' own values written in, and a restore made there reaches the tree
        on the message thread soon after (HostCopyPublisher). */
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

        /** The UI_SCALE node's "desktop"; 1.0 when it is missing or outside the scales a host gives
            (minDesktopScale to maxDesktopScale). */
        float getDesktopScale() const;

        static constexpr float minDesktopScale = 0.5f, maxDesktopScale = 5.0f;

        /** The factor by which the layout is drawn: the five UI-scale steps of a size fitted to the
            primary display, over the desktop scale. Always finite and positive. */
        float getUIscaleFactor() const;

        /** The editor size (width, height): the scaled layout plus a top and a bottom panel. */
        std::pair<int, int> getUISize() const;

        juce::String getOrientation() const;
        juce::String getAppearance() const;

        //==============================================================================
        // Handles on the panel nodes (found by "id", depth first from the root). A handle on a node that
        // does not exist reads as void and ignores writes; change messages arrive asynchronously. Handles
        // belong to the message thread, as the tree does.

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
        /** Any thread. Writes the state in JUCE's binary value-tree format, replacing the block's
            content; the parameters' values are those they hold now. On the message thread the state
            is first flushed into the tree; another thread writes the copy that the message thread last
            published, and waits for nothing. False when that failed; the block may then hold part of
            the state. */
        bool writeState (juce::MemoryBlock& destination);

        /** Any thread. Replaces the state with the tree in the host's bytes: the parameters take its
            values at once, on the calling thread; the tree follows at once on the message thread and
            within minimumRestoreGap otherwise, while saves already give the restored state. Option values
            that name no option become the option's default, and the desktop scale stays the running
            one. Bytes that form no well-formed tree change nothing and give false; non-finite
            parameter values in the tree keep their parameter's current value. Sends stateRestored once
            the tree is replaced. */
        bool restoreState (const void* data, int sizeInBytes);

        /** Message thread. Puts a restore made on another thread into the tree now, rather than with
            the next message. */
        void applyPendingRestore();

        /** Message thread. Writes any parameter value not yet in the tree into it (and so into the
            current page). */
        void flushParameters();

        /** Sends an asynchronous change message after every restore has replaced the tree, so that an
            open editor can bind its controls to the new tree. */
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
        void setParametersFrom (const juce::ValueTree& newState);
        void writeParameterValuesInto (juce::ValueTree& tree, bool intoCurrentPage) const;
        void normaliseOptionValues (juce::ValueTree& tree, bool resolveDesktopAppearance) const;
        juce::ValueTree copyForHost() const;
        void publishHostCopy();
        bool hasPendingRestore() const;
        static bool isStateOwner();

        /** Message thread: follows the tree's edits and publishes the host's copy after them, and puts
            restores made on host threads into the tree, at most one per minimumRestoreGap: each one
            has an open editor rebind, and a host restoring without pause would otherwise keep the
            message thread from everything else. */
        class HostCopyPublisher : private juce::ValueTree::Listener,
                                  public juce::AsyncUpdater,
                                  private juce::Timer
        {
        public:
            explicit HostCopyPublisher (Model& owner);
            ~HostCopyPublisher() override;

            static constexpr double minimumRestoreGap = 50.0;

        private:
            void handleAsyncUpdate() override;
            void timerCallback() override;
            void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { triggerAsyncUpdate(); }
            void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { triggerAsyncUpdate(); }
            void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { triggerAsyncUpdate(); }
            void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { triggerAsyncUpdate(); }
            void valueTreeRedirected (juce::ValueTree&) override { triggerAsyncUpdate(); }

            Model& model;
        };

        juce::ChangeBroadcaster stateRestored;
        const zeltra::Parameter::Manager* const parameterManager;
        View::Manager* const viewManager;
        const juce::XmlElement* const parameterLayout;
        const std::unordered_map<juce::String, juce::String> parameterUnits;
        juce::AudioProcessorValueTreeState::Listener* processorListener;
        bool listening = true;

        // The host's side of the state: a copy nothing writes once published, and the latest restore made
        // on a host thread that the tree has not taken yet. Both only under stateLock, which is held for
        // nothing else: never while the host is told of a change, as a host may wait there for its own
        // thread's save.
        mutable juce::CriticalSection stateLock;
        juce::ValueTree hostCopy;
        juce::ValueTree pendingRestore;
        std::unique_ptr<HostCopyPublisher> hostCopyPublisher;
        double lastRestoreApplied = 0.0; // message thread, milliseconds (Time::getMillisecondCounterHiRes)

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Model)
    };
} // namespace zeltra
