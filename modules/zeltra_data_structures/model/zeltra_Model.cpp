namespace zeltra
{
    namespace
    {
        using ModelID = Identifier<juce::Identifier>;
        using ModelText = Identifier<juce::String>;

        // Called from the constructor's initialiser list, before the base class exists. A failure
        // stops a debug build at the assertion, while a release build goes on with an empty
        // layout.
        juce::AudioProcessorValueTreeState::ParameterLayout makeParameterLayout (const juce::XmlElement* root)
        {
            // The embedded description never fails here; a broken one must not take the host down.
            try
            {
                return Parameter::Layout::get (root);
            }
            catch (const std::exception&)
            {
                jassertfalse;
                return {};
            }
        }

        // Names the root node of the state tree: a project called "My Synth" gives "MY_SYNTH".
        // Renaming the project therefore changes the root type of states saved afterwards.
        juce::Identifier makeStateType()
        {
            return juce::Identifier (String::toValidID (projectName, false).toUpperCase());
        }

        // Desktop listeners must be changed on the message thread; the host may build or destroy the
        // processor on another one.
        void callOnMessageThread (const std::function<void()>& function)
        {
            if (juce::MessageManager::existsAndIsCurrentThread())
            {
                function();
                return;
            }

            // This waits until the message thread yields, so do not call it while holding
            // stateLock: darkModeSettingChanged takes that lock on the message thread, and the two
            // would wait for each other.
            const juce::MessageManagerLock lock;
            function();
        }

        // The first element, the given one first and then depth first, whose "id" is exactly the text.
        const juce::XmlElement* findPresetElementWithID (const juce::XmlElement& element, const juce::String& id)
        {
            // The comparison is case-sensitive, and an element without an "id" attribute is passed
            // over even when the text sought is empty.
            if (element.hasAttribute (ModelText::id) && element.getStringAttribute (ModelText::id) == id)
                return &element;

            for (auto* child : element.getChildIterator())
                if (auto* found = findPresetElementWithID (*child, id))
                    return found;

            return nullptr;
        }

        void removeFirstChild (juce::XmlElement& root, const std::function<bool (const juce::XmlElement&)>& matches)
        {
            for (auto* child : root.getChildIterator())
            {
                if (matches (*child))
                {
                    // The child is deleted here, so the loop must end at once; its iterator would
                    // otherwise step on from freed memory.
                    root.removeChildElement (child, true);
                    return;
                }
            }
        }

        // The restored UI_SCALE node takes the running one's "desktop", or none when nothing runs yet.
        void keepRunningDesktopScale (const juce::ValueTree& running, juce::ValueTree& restoredRoot)
        {
            auto restored = ValueTree::getChildWithID (restoredRoot, ModelText::UIscale);
            if (! restored.isValid())
                return;

            if (running.isValid() && running.hasProperty (ModelID::desktop))
                restored.setProperty (ModelID::desktop, running[ModelID::desktop], nullptr);
            else
                restored.removeProperty (ModelID::desktop, nullptr);
        }

        void removeEveryChildNamed (juce::XmlElement& root, juce::StringRef name)
        {
            for (auto* child = root.getFirstChildElement(); child != nullptr;)
            {
                // The next sibling is read before the child may be deleted, which lets the loop go
                // on after a removal.
                auto* next = child->getNextElement();
                if (child->getTagName().equalsIgnoreCase (name))
                    root.removeChildElement (child, true);
                child = next;
            }
        }
    } // namespace

    // Returns a reference into parameterUnits, so it must not be kept longer than the model. An
    // unknown ID throws instead of giving an empty unit.
    const juce::String& Model::getParameterUnit (const juce::String& parameterID) const
    {
        if (const auto found = parameterUnits.find (parameterID); found != parameterUnits.end())
            return found->second;
        throw std::out_of_range ("no parameter " + parameterID.toStdString() + " in the parameter description");
    }

    Model::Model (juce::AudioProcessor& processorToUse,
                  const zeltra::Parameter::Manager& parameterManagerToUse,
                  View::Manager& viewManagerToUse)
        : juce::AudioProcessorValueTreeState (processorToUse,
                                              nullptr,
                                              makeStateType(),
                                              makeParameterLayout (viewManagerToUse.getParameterLayout())),
          parameterManager (&parameterManagerToUse),
          viewManager (&viewManagerToUse),
          parameterLayout (viewManagerToUse.getParameterLayout()),
          parameterUnits (zeltra::Parameter::Layout::getUnits (parameterLayout)),
          processorListener (dynamic_cast<juce::AudioProcessorValueTreeState::Listener*> (&processorToUse))
    {
        state.setProperty (ModelID::version, versionString, nullptr);

        if (processorListener != nullptr)
            for (auto* parameter : processor.getParameters())
                if (auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
                    addParameterListener (withID->paramID, processorListener);

        hostCopy = state.createCopy();
        hostCopyPublisher = std::make_unique<HostCopyPublisher> (*this);

        callOnMessageThread ([this] { juce::Desktop::getInstance().addDarkModeSettingListener (this); });
    }

    Model::~Model()
    {
        hostCopyPublisher.reset();
        removeListener();
    }

    Model::HostCopyPublisher::HostCopyPublisher (Model& owner)
        : model (owner)
    {
        model.state.addListener (this);
    }

    Model::HostCopyPublisher::~HostCopyPublisher()
    {
        stopTimer();
        cancelPendingUpdate();
        model.state.removeListener (this);
    }

    void Model::HostCopyPublisher::handleAsyncUpdate()
    {
        // A callback of the message loop: nothing may escape.
        try
        {
            if (model.hasPendingRestore())
            {
                const auto wait = model.lastRestoreApplied + minimumRestoreGap - juce::Time::getMillisecondCounterHiRes();
                if (wait <= 0.0)
                    model.applyPendingRestore();
                else if (! isTimerRunning())
                    startTimer (juce::jmax (1, (int) std::ceil (wait)));
            }

            model.publishHostCopy();
        }
        catch (...)
        {
            jassertfalse;
        }
    }

    void Model::HostCopyPublisher::timerCallback()
    {
        stopTimer();
        handleAsyncUpdate();
    }

    // Undoes the registrations made in the constructor. The listening flag makes a second call
    // return at once, so it can be called before destruction and again by the destructor.
    void Model::removeListener()
    {
        if (! listening)
            return;

        listening = false;

        if (processorListener != nullptr)
            for (auto* parameter : processor.getParameters())
                if (auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
                    removeParameterListener (withID->paramID, processorListener);

        callOnMessageThread ([this] { juce::Desktop::getInstance().removeDarkModeSettingListener (this); });
    }

    //==============================================================================
    // Runs on the message thread, inside the store's flush and for every edit of a PARAM node.
    void Model::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier&)
    {
        // Other nodes, such as appearance or preset, change through here as well and need no page
        // copy or dirty check.
        if (! node.hasType (ModelID::param))
            return;

        const auto parameterID = node[ModelID::id].toString();
        if (getParameter (parameterID) == nullptr)
            return;

        copyIntoCurrentPage (parameterID);
        markDirtyWhenDifferentFromPresetFile (parameterID);
    }

    // Finds the page in two steps: the "page" node's value gives a name such as "A", and the node
    // with that ID holds the page's own copies. A missing page or parameter copy is skipped, not
    // created.
    void Model::copyIntoCurrentPage (const juce::String& parameterID)
    {
        auto* parameter = getParameter (parameterID);
        const auto pageName = readNodeProperty (ModelText::page, ModelID::value).toString();
        if (parameter == nullptr || pageName.isEmpty())
            return;

        const auto page = findNode (pageName);
        if (! page.isValid())
            return;

        auto target = ValueTree::getChildWithID (page, parameterID);
        // Stores the real value, not the normalised one: 0.5 on a linear range of 0 to 10 is
        // written as 5.0. If the target is a PARAM node, the write calls valueTreePropertyChanged
        // again, but the repeat stores an equal value, which a ValueTree does not report, so it
        // ends there.
        if (target.isValid())
            target.setProperty (ModelID::value, (double) parameter->convertFrom0to1 (parameter->getValue()), nullptr);
    }

    // Only ever sets the flag; moving a parameter back to the file's value does not clear it. Once
    // set, the early return saves reading the preset file again on later changes.
    void Model::markDirtyWhenDifferentFromPresetFile (const juce::String& parameterID)
    {
        auto* parameter = getParameter (parameterID);
        auto preset = findNode (ModelText::preset);
        if (parameter == nullptr || ! preset.isValid() || (bool) preset[ModelID::isDirty])
            return;

        // The file is compared only when its name matches the preset node's value; otherwise it
        // would belong to another preset than the one shown.
        const auto presetFile = getCurrentPresetFile();
        if (presetFile == juce::File()
            || presetFile.getFileNameWithoutExtension() != preset[ModelID::value].toString())
            return;

        const auto document = File::parseXmlFile (presetFile);
        if (document == nullptr)
            return;

        const auto* element = findPresetElementWithID (*document, parameterID);
        if (element == nullptr)
            return;

        // Read as float, the parameter's own precision, so that digits a float cannot hold do not
        // count as a change. A missing value attribute reads as 0.
        const auto fileValue = (float) element->getDoubleAttribute (ModelText::value, 0.0);
        // Searches the root's direct children, so it finds the store's own node and not a compare
        // page's copy of the same ID.
        const auto treeValue = (float) (double) state.getChildWithProperty (ModelID::id, parameterID)[ModelID::value];
        if (! std::isfinite (fileValue) || ! std::isfinite (treeValue))
            return;

        // Comparing after the conversion applies the parameter's range and step to both sides:
        // with a step of 0.1, 0.52 in the file and 0.5 in the tree count as equal.
        if (! juce::exactlyEqual (parameter->convertTo0to1 (fileValue), parameter->convertTo0to1 (treeValue)))
            preset.setProperty (ModelID::isDirty, true, nullptr);
    }

    // The returned tree is a handle to the same node, so setting a property on it edits the state.
    // Callers that write test isValid first.
    juce::ValueTree Model::findNode (const juce::String& id) const
    {
        return ValueTree::getChildWithID (state, id);
    }

    juce::var Model::readNodeProperty (const juce::String& id, const juce::Identifier& property) const
    {
        // A missing node or property gives a void var, which the callers read as empty text or
        // false.
        return findNode (id).getProperty (property);
    }

    //==============================================================================
    void Model::darkModeSettingChanged()
    {
        if (! parameterManager->getDefaultAppearance().equalsIgnoreCase (ModelText::desktop))
            return;

        const auto appearance = Map::Appearance::get (Platform::get().isDarkModeActive() ? 2 : 1);

        auto node = findNode (ModelText::appearance);
        if (node.isValid())
            node.setProperty (ModelID::value, appearance, nullptr);
    }

    void Model::attach (juce::Value& value, const juce::String& id, const juce::String& property)
    {
        if (getParameter (id) != nullptr)
        {
            ValueTree::attach (state, value, id, property);
            return;
        }

        auto panel = state.getChildWithName (ModelID::parameter);
        if (panel.isValid())
            ValueTree::attach (panel, value, id, property);
    }

    void Model::setDesktopScale (float scale)
    {
        auto node = findNode (ModelText::UIscale);
        if (node.isValid())
            node.setProperty (ModelID::desktop, (double) scale, nullptr);
    }

    float Model::getDesktopScale() const
    {
        // A host scale comes from the running host; any other number would have the editor divide by it.
        const auto node = findNode (ModelText::UIscale);
        const auto scale = node.isValid() && node.hasProperty (ModelID::desktop) ? (float) (double) node[ModelID::desktop] : 1.0f;
        return scale >= minDesktopScale && scale <= maxDesktopScale ? scale : 1.0f;
    }

    juce::Value Model::getAppearanceValue() const
    {
        return getNodeValue (ModelText::appearance, ModelID::value);
    }

    juce::Value Model::getOrientationValue() const
    {
        return getNodeValue (ModelText::orientation, ModelID::value);
    }

    juce::Value Model::getPageValue() const
    {
        return getNodeValue (ModelText::page, ModelID::value);
    }

    juce::Value Model::getNodeValue (const juce::Identifier& nodeID, const juce::Identifier& property) const
    {
        return ValueTree::getValueFromChildWithID (state, nodeID, property);
    }

    juce::Value Model::getPresetValue (const juce::Identifier& property) const
    {
        return getNodeValue (ModelText::preset, property);
    }

    void Model::setUIscale (const juce::String& name)
    {
        // Any other text would be stored and travel with the state and presets.
        if (! Map::UIscale::instance().find (name).has_value())
            return;

        auto node = findNode (ModelText::UIscale);
        if (node.isValid())
            node.setProperty (ModelID::value, name, nullptr);
    }

    bool Model::isPresetDirty() const
    {
        return static_cast<bool> (readNodeProperty (ModelText::preset, ModelID::isDirty));
    }

    // Searches the processor's own list with exact case, so it also finds parameters with an ID
    // that were added outside the store.
    bool Model::hasParameter (const juce::String& parameterID) const
    {
        return findParameterWithID (processor, parameterID, false) != nullptr;
    }

    juce::AudioProcessorParameterWithID* Model::findParameterWithID (const juce::AudioProcessor& processor, const juce::String& parameterID, bool ignoreCase)
    {
        // Parameters without an ID fail the cast and are skipped. If case is ignored and two IDs
        // differ only in case, the first in the processor's order is returned.
        for (auto* parameter : processor.getParameters())
            if (auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
                if (ignoreCase ? withID->getParameterID().equalsIgnoreCase (parameterID) : withID->getParameterID() == parameterID)
                    return withID;

        return nullptr;
    }

    float Model::getUIscaleFactor() const
    {
        // A restored state may hold any text here; it gets the default step.
        const auto& scales = Map::UIscale::instance();
        const auto code = scales.getCodeOrDefault (readNodeProperty (ModelText::UIscale, ModelID::value).toString());
        const auto numOptions = (int) scales.map.size();
        const auto [width, height] = viewManager->getUIsize (getOrientation(), 1.0f);

        constexpr auto displayShare = 0.8f;
        auto fit = View::Manager::getScaleToFit (width, height, displayShare);
        if (! (fit > 0.0f) || ! std::isfinite (fit))
            fit = displayShare;

        const auto step = std::fma ((float) (numOptions - code), -0.1f, 1.0f);
        return step * fit / getDesktopScale();
    }

    std::pair<int, int> Model::getUISize() const
    {
        const auto [width, height] = viewManager->getUIsize (getOrientation(), getUIscaleFactor());
        // The panel height is added twice after scaling, so the factor does not touch it: 800 by
        // 500 with a height of 30 gives 800 by 560.
        return { width, height + 2 * parameterManager->getPanelHeight() };
    }

    juce::String Model::getOrientation() const
    {
        return readNodeProperty (ModelText::orientation, ModelID::value).toString();
    }

    juce::String Model::getAppearance() const
    {
        return readNodeProperty (ModelText::appearance, ModelID::value).toString();
    }

    //==============================================================================
    std::unique_ptr<juce::XmlElement> Model::getPresetXml()
    {
        auto xml = copyState().createXml();

        if (xml == nullptr)
            return nullptr;

        removeFirstChild (*xml, [] (const juce::XmlElement& child) {
            return child.hasAttribute (ModelText::id)
                   && child.getStringAttribute (ModelText::id) == ModelText::bypass;
        });
        removeEveryChildNamed (*xml, ModelText::page);
        removeEveryChildNamed (*xml, ModelText::settings);
        removeFirstChild (*xml, [] (const juce::XmlElement& child) { return child.getTagName().equalsIgnoreCase (ModelText::parameter); });
        return xml;
    }

    juce::Result Model::savePreset (const juce::File& file)
    {
        if (file == juce::File())
            return juce::Result::fail ("No file to write to");

        const auto xml = getPresetXml();
        if (xml == nullptr)
            return juce::Result::fail ("The current state could not be read");

        return File::writeXmlReplacing (*xml, file);
    }

    Model::PresetLoad Model::loadPreset (const juce::XmlElement* preset)
    {
        PresetLoad result;
        if (preset == nullptr)
            return result;

        for (auto* child : preset->getChildIterator())
        {
            if (! child->getTagName().equalsIgnoreCase (ModelText::param))
                continue;

            const auto id = child->getStringAttribute (ModelText::id);
            auto* parameter = getParameter (id);
            if (parameter == nullptr)
            {
                // Another product's parameter is no concern of this one; a misspelt one of ours is.
                if (id.isNotEmpty() && findParameterWithID (processor, id, true) != nullptr)
                    ++result.unusable;
                continue;
            }

            const auto value = (float) child->getDoubleAttribute (ModelText::value, 0.0);
            if (! std::isfinite (value))
            {
                ++result.unusable;
                continue;
            }

            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
            parameter->endChangeGesture();
            ++result.applied;
        }
        return result;
    }

    void Model::makeComparePages()
    {
        if (state.getChildWithName (ModelID::page).isValid())
            return;

        juce::ValueTree pages (ModelID::page);
        for (const auto& [code, name] : Map::Page::instance().map)
        {
            juce::ValueTree page (ModelID::parameter);
            page.setProperty (ModelID::id, name, nullptr);
            for (const auto& child : state)
            {
                if (! child.hasType (ModelID::param))
                    continue;

                auto copy = child.createCopy();
                // The tree lags the parameters until the store's next flush; the page takes what they hold now.
                if (auto* parameter = getParameter (child[ModelID::id].toString()))
                    copy.setProperty (ModelID::value, (double) parameter->convertFrom0to1 (parameter->getValue()), nullptr);
                page.appendChild (copy, nullptr);
            }
            pages.appendChild (page, nullptr);
        }
        state.appendChild (pages, nullptr);
    }

    void Model::setComparePagesToLiveValues()
    {
        if (! state.getChildWithName (ModelID::page).isValid())
        {
            makeComparePages();
            return;
        }

        for (const auto& [code, name] : Map::Page::instance().map)
        {
            auto page = findNode (name);
            if (! page.isValid())
                continue;

            for (auto child : page)
                if (auto* parameter = getParameter (child[ModelID::id].toString()))
                    child.setProperty (ModelID::value, (double) parameter->convertFrom0to1 (parameter->getValue()), nullptr);
        }
    }

    juce::File Model::getCurrentPresetFile() const
    {
        const auto path = readNodeProperty (ModelText::preset, ModelID::file).toString();
        // juce::File expects an absolute path, so empty or relative text from the state gives an
        // empty File instead.
        if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
            return {};
        return juce::File (path);
    }

    juce::String Model::getCurrentPresetFileName() const
    {
        // The check covers the finished name, extension included: "INIT" passes, while "../INIT"
        // contains a separator and gives an empty string.
        const auto name = readNodeProperty (ModelText::preset, ModelID::value).toString();
        const auto fileName = String::toFileName (name, parameterManager->presetExtension);

        // The name comes from a state or settings file: it must not lead out of a presets folder.
        return String::isPlainFileName (fileName) ? fileName : juce::String();
    }

    //==============================================================================
    bool Model::isStateOwner()
    {
        // The message thread, or a thread that holds it; without a message manager there is no other.
        const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
        return messageManager == nullptr || messageManager->currentThreadHasLockedMessageManager();
    }

    bool Model::writeState (juce::MemoryBlock& destination)
    {
        try
        {
            juce::ValueTree copy;
            if (isStateOwner())
            {
                applyPendingRestore();
                copy = copyState();
            }
            else
            {
                copy = copyForHost();
            }

            juce::MemoryOutputStream stream (destination, false);
            copy.writeToStream (stream);
            return true;
        }
        catch (const std::exception&)
        {
            jassertfalse;
            return false;
        }
    }

    juce::ValueTree Model::copyForHost() const
    {
        juce::ValueTree published;
        {
            const juce::ScopedLock lock (stateLock);
            published = hostCopy;
        }

        // The published tree is never written again, so any number of threads may read it at once.
        auto copy = published.createCopy();
        writeParameterValuesInto (copy, true);
        return copy;
    }

    void Model::publishHostCopy()
    {
        auto copy = state.createCopy();

        const juce::ScopedLock lock (stateLock);
        // A host thread's restore that the tree has not taken yet is newer than the tree.
        if (! pendingRestore.isValid())
            hostCopy = std::move (copy);
    }

    // What the store's flush writes: each parameter's node (found as the store finds it, among the
    // root's children by "id") gets the value the parameter holds, and so does the current page when
    // asked.
    void Model::writeParameterValuesInto (juce::ValueTree& tree, bool intoCurrentPage) const
    {
        const auto pageName = ValueTree::getChildWithID (tree, ModelText::page)[ModelID::value].toString();
        const auto page = intoCurrentPage && pageName.isNotEmpty() ? ValueTree::getChildWithID (tree, pageName) : juce::ValueTree();

        for (auto* parameter : processor.getParameters())
        {
            auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter);
            auto* ranged = withID != nullptr ? getParameter (withID->paramID) : nullptr;
            if (ranged == nullptr)
                continue;

            // Like the flush, a node that already holds the value keeps its own text of it.
            const auto value = ranged->convertFrom0to1 (ranged->getValue());
            const auto update = [value] (juce::ValueTree node) {
                if (node.isValid() && ! juce::approximatelyEqual ((float) node[ModelID::value], value))
                    node.setProperty (ModelID::value, (double) value, nullptr);
            };

            update (tree.getChildWithProperty (ModelID::id, withID->paramID));
            if (page.isValid())
                update (ValueTree::getChildWithID (page, withID->paramID));
        }
    }

    bool Model::restoreState (const void* data, int sizeInBytes)
    {
        if (data == nullptr || sizeInBytes <= 0 || ! StateData::isWellFormed (data, (size_t) sizeInBytes))
            return false;

        try
        {
            auto restored = juce::ValueTree::readFromData (data, (size_t) sizeInBytes);
            if (! restored.isValid())
                return false;

            sanitiseParameterValues (restored);
            normaliseOptionValues (restored, false);

            // The desktop scale belongs to the running host, not to the saved project.
            {
                juce::ValueTree running;
                if (isStateOwner())
                {
                    running = state;
                }
                else
                {
                    const juce::ScopedLock lock (stateLock);
                    running = hostCopy;
                }
                keepRunningDesktopScale (ValueTree::getChildWithID (running, ModelText::UIscale), restored);
            }

            // The host hears of every change here, with no lock held: a host may wait in its callback for
            // another of its threads, which may be saving.
            setParametersFrom (restored);

            {
                const juce::ScopedLock lock (stateLock);
                pendingRestore = restored;
                hostCopy = restored;
            }

            if (isStateOwner())
                applyPendingRestore();
            else
                hostCopyPublisher->triggerAsyncUpdate();

            return true;
        }
        catch (const std::exception&)
        {
            jassertfalse;
            return false;
        }
    }

    bool Model::hasPendingRestore() const
    {
        const juce::ScopedLock lock (stateLock);
        return pendingRestore.isValid();
    }

    void Model::applyPendingRestore()
    {
        juce::ValueTree pending;
        {
            const juce::ScopedLock lock (stateLock);
            pending = std::exchange (pendingRestore, juce::ValueTree());
        }

        if (! pending.isValid())
            return;

        // The pending tree is the host's copy now, read by host threads; the state gets its own. It takes
        // the values the parameters hold, which the restore set and automation may have moved since, so
        // that replacing the state does not move them back.
        auto newState = pending.createCopy();
        normaliseOptionValues (newState, true);
        keepRunningDesktopScale (findNode (ModelText::UIscale), newState);
        writeParameterValuesInto (newState, false);

        replaceState (newState);
        lastRestoreApplied = juce::Time::getMillisecondCounterHiRes();
        publishHostCopy();
        stateRestored.sendChangeMessage();
    }

    // The store sets each parameter from the root's first child with its "id", or to its default when
    // there is none; done here on the restoring thread, the tree can follow later.
    void Model::setParametersFrom (const juce::ValueTree& newState)
    {
        for (auto* parameter : processor.getParameters())
        {
            auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter);
            auto* ranged = withID != nullptr ? getParameter (withID->paramID) : nullptr;
            if (ranged == nullptr)
                continue;

            const auto node = newState.getChildWithProperty (ModelID::id, withID->paramID);
            const auto target = (float) node.getProperty (ModelID::value, ranged->convertFrom0to1 (ranged->getDefaultValue()));
            if (! juce::approximatelyEqual (target, ranged->convertFrom0to1 (ranged->getValue())))
                ranged->setValueNotifyingHost (ranged->convertTo0to1 (target));
        }
    }

    // Every option value is made one of its map's names once, here, so that the layout, the look and
    // the toggles all read the same one: a name the map lacks, in any letter case, becomes its default.
    // A stored "DESKTOP" appearance is resolved through the desktop's dark mode, on the message thread.
    void Model::normaliseOptionValues (juce::ValueTree& tree, bool resolveDesktopAppearance) const
    {
        const std::pair<const juce::String&, const Map::Instance&> options[] {
            { ModelText::appearance, Map::Appearance::instance() },
            { ModelText::orientation, Map::Orientation::instance() },
            { ModelText::UIscale, Map::UIscale::instance() },
            { ModelText::page, Map::Page::instance() },
        };

        for (const auto& [id, map] : options)
        {
            auto node = ValueTree::getChildWithID (tree, id);
            if (! node.isValid() || ! node.hasProperty (ModelID::value))
                continue;

            const auto value = node[ModelID::value].toString();
            auto normalised = map.find (value).has_value() ? value : map.getDefaultValue();

            if (id == ModelText::appearance && resolveDesktopAppearance && normalised == Map::Appearance::get (3))
                normalised = Map::Appearance::get (Platform::get().isDarkModeActive() ? 2 : 1);

            if (normalised != value || ! node[ModelID::value].isString())
                node.setProperty (ModelID::value, normalised, nullptr);
        }
    }

    // The store binds every direct child that carries a parameter's id; a value that is not finite
    // would reach the parameter and the signal path, so it keeps the parameter's current value.
    void Model::sanitiseParameterValues (juce::ValueTree& newState)
    {
        for (auto child : newState)
        {
            const auto parameterID = child[ModelID::id].toString();
            if (! child.hasProperty (ModelID::value) || getParameter (parameterID) == nullptr)
                continue;

            // The test is made on the float because the parameter works in float: 1e300 is finite
            // as a double but becomes infinite here. The replacement from getRawParameterValue is
            // in real units like the node's value, and the getParameter check above ensures that
            // it exists.
            if (! std::isfinite ((float) (double) child[ModelID::value]))
                child.setProperty (ModelID::value, (double) getRawParameterValue (parameterID)->load(), nullptr);
        }
    }

    void Model::flushParameters()
    {
        juce::ignoreUnused (copyState());
    }
} // namespace zeltra
