namespace zeltra
{
    namespace
    {
        using ModelID = Identifier<juce::Identifier>;
        using ModelText = Identifier<juce::String>;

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

            const juce::MessageManagerLock lock;
            function();
        }

        // The first element, the given one first and then depth first, whose "id" is exactly the text.
        const juce::XmlElement* findPresetElementWithID (const juce::XmlElement& element, const juce::String& id)
        {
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
                    root.removeChildElement (child, true);
                    return;
                }
            }
        }

        void removeEveryChildNamed (juce::XmlElement& root, juce::StringRef name)
        {
            for (auto* child = root.getFirstChildElement(); child != nullptr;)
            {
                auto* next = child->getNextElement();
                if (child->getTagName().equalsIgnoreCase (name))
                    root.removeChildElement (child, true);
                child = next;
            }
        }
    } // namespace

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

        callOnMessageThread ([this] { juce::Desktop::getInstance().addDarkModeSettingListener (this); });
    }

    Model::~Model()
    {
        removeListener();
    }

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
    // Runs inside the store's flush (under its own lock) and for every edit of a PARAM node, so it
    // never takes the state lock: callers that edit the tree already hold it.
    void Model::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier&)
    {
        if (! node.hasType (ModelID::param))
            return;

        const auto parameterID = node[ModelID::id].toString();
        if (getParameter (parameterID) == nullptr)
            return;

        copyIntoCurrentPage (parameterID);
        markDirtyWhenDifferentFromPresetFile (parameterID);
    }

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
        if (target.isValid())
            target.setProperty (ModelID::value, (double) parameter->convertFrom0to1 (parameter->getValue()), nullptr);
    }

    void Model::markDirtyWhenDifferentFromPresetFile (const juce::String& parameterID)
    {
        auto* parameter = getParameter (parameterID);
        auto preset = findNode (ModelText::preset);
        if (parameter == nullptr || ! preset.isValid() || (bool) preset[ModelID::isDirty])
            return;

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

        const auto fileValue = (float) element->getDoubleAttribute (ModelText::value, 0.0);
        const auto treeValue = (float) (double) state.getChildWithProperty (ModelID::id, parameterID)[ModelID::value];
        if (! std::isfinite (fileValue) || ! std::isfinite (treeValue))
            return;

        if (! juce::exactlyEqual (parameter->convertTo0to1 (fileValue), parameter->convertTo0to1 (treeValue)))
            preset.setProperty (ModelID::isDirty, true, nullptr);
    }

    juce::ValueTree Model::findNode (const juce::String& id) const
    {
        return ValueTree::getChildWithID (state, id);
    }

    juce::var Model::readNodeProperty (const juce::String& id, const juce::Identifier& property) const
    {
        return findNode (id).getProperty (property);
    }

    //==============================================================================
    void Model::darkModeSettingChanged()
    {
        if (! parameterManager->getDefaultAppearance().equalsIgnoreCase (ModelText::desktop))
            return;

        const auto appearance = Map::Appearance::get (Platform::get().isDarkModeActive() ? 2 : 1);

        const juce::ScopedLock lock (stateLock);
        auto node = findNode (ModelText::appearance);
        if (node.isValid())
            node.setProperty (ModelID::value, appearance, nullptr);
    }

    void Model::attach (juce::Value& value, const juce::String& id, const juce::String& property)
    {
        const juce::ScopedLock lock (stateLock);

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
        const juce::ScopedLock lock (stateLock);
        auto node = findNode (ModelText::UIscale);
        if (node.isValid())
            node.setProperty (ModelID::desktop, (double) scale, nullptr);
    }

    float Model::getDesktopScale() const
    {
        const auto node = findNode (ModelText::UIscale);
        if (node.isValid() && node.hasProperty (ModelID::desktop))
            return (float) (double) node[ModelID::desktop];
        return 1.0f;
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

        const juce::ScopedLock lock (stateLock);
        auto node = findNode (ModelText::UIscale);
        if (node.isValid())
            node.setProperty (ModelID::value, name, nullptr);
    }

    bool Model::isPresetDirty() const
    {
        return static_cast<bool> (readNodeProperty (ModelText::preset, ModelID::isDirty));
    }

    bool Model::hasParameter (const juce::String& parameterID) const
    {
        return findParameterWithID (processor, parameterID, false) != nullptr;
    }

    juce::AudioProcessorParameterWithID* Model::findParameterWithID (const juce::AudioProcessor& processor, const juce::String& parameterID, bool ignoreCase)
    {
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

        auto desktopScale = getDesktopScale();
        if (! (desktopScale > 0.0f) || ! std::isfinite (desktopScale))
            desktopScale = 1.0f;

        const auto step = std::fma ((float) (numOptions - code), -0.1f, 1.0f);
        return step * fit / desktopScale;
    }

    std::pair<int, int> Model::getUISize() const
    {
        const auto [width, height] = viewManager->getUIsize (getOrientation(), getUIscaleFactor());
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
        std::unique_ptr<juce::XmlElement> xml;
        {
            const juce::ScopedLock lock (stateLock);
            xml = copyState().createXml();
        }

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
        const juce::ScopedLock lock (stateLock);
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
        const juce::ScopedLock lock (stateLock);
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
        if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
            return {};
        return juce::File (path);
    }

    juce::String Model::getCurrentPresetFileName() const
    {
        const auto name = readNodeProperty (ModelText::preset, ModelID::value).toString();
        const auto fileName = String::toFileName (name, parameterManager->presetExtension);

        // The name comes from a state or settings file: it must not lead out of a presets folder.
        return String::isPlainFileName (fileName) ? fileName : juce::String();
    }

    //==============================================================================
    bool Model::writeState (juce::MemoryBlock& destination)
    {
        try
        {
            const juce::ScopedLock lock (stateLock);
            const auto copy = copyState();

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

    bool Model::restoreState (const void* data, int sizeInBytes)
    {
        if (data == nullptr || sizeInBytes <= 0 || ! StateData::isWellFormed (data, (size_t) sizeInBytes))
            return false;

        try
        {
            auto restored = juce::ValueTree::readFromData (data, (size_t) sizeInBytes);
            if (! restored.isValid())
                return false;

            {
                const juce::ScopedLock lock (stateLock);
                sanitiseParameterValues (restored);
                replaceState (restored);
            }

            stateRestored.sendChangeMessage();
            return true;
        }
        catch (const std::exception&)
        {
            jassertfalse;
            return false;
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

            if (! std::isfinite ((float) (double) child[ModelID::value]))
                child.setProperty (ModelID::value, (double) getRawParameterValue (parameterID)->load(), nullptr);
        }
    }

    void Model::flushParameters()
    {
        const juce::ScopedLock lock (stateLock);
        juce::ignoreUnused (copyState());
    }
} // namespace zeltra
