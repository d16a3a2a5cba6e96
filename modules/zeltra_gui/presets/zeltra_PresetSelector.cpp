namespace zeltra
{
    namespace
    {
        using PresetID = Identifier<juce::Identifier>;
        using PresetText = Identifier<juce::String>;

        juce::String presetPatternOf (const Parameter::Manager& manager)
        {
            return "*." + manager.presetExtension.removeCharacters ("*.");
        }
    } // namespace

    //==============================================================================
    PresetSelector::DirtyMarker::DirtyMarker (juce::StringRef componentID, juce::Colour colourToUse)
        : zeltra::Component (componentID),
          colour (colourToUse),
          value (false)
    {
        setInterceptsMouseClicks (false, true);
        value.addListener (this);
    }

    PresetSelector::DirtyMarker::~DirtyMarker()
    {
        value.removeListener (this);
    }

    void PresetSelector::DirtyMarker::paint (juce::Graphics& g)
    {
        if (! (bool) value.getValue())
            return;

        const auto w = (float) getWidth(), h = (float) getHeight();
        const auto d = h * 0.5f;
        g.setColour (colour);
        g.fillEllipse ((w - d) * 0.5f, (h - d) * 0.5f, d, d);
    }

    void PresetSelector::DirtyMarker::valueChanged (juce::Value&)
    {
        repaint();
    }

    //==============================================================================
    PresetSelector::PresetSelector (zeltra::Model& modelToUse, const juce::var& startValue, juce::Colour markerColour, std::initializer_list<std::unique_ptr<juce::Button>> buttonsToUse)
        : zeltra::ComboBox (PresetText::preset, startValue, buttonsToUse),
          model (modelToUse)
    {
        if (makeSureOfDefaultPresetFile())
        {
            refreshComboBoxItems();
            onAttach = attachValues();
            onValueChange = loadPreset();
        }

        dirtyMarker = std::make_unique<DirtyMarker> (PresetText::isDirty, markerColour);
        addAndMakeVisible (*dirtyMarker);
    }

    PresetSelector::~PresetSelector() = default;

    bool PresetSelector::makeSureOfDefaultPresetFile()
    {
        const auto& manager = model.getParameterManager();
        const auto defaultFile = manager.getDefaultPresetsDirectory().getChildFile (manager.defaultPresetFile);
        if (defaultFile.existsAsFile())
            return true;

        if (defaultFile.exists())
            return false;

        auto xml = model.getPresetXml();
        if (xml == nullptr)
            return false;

        const auto defaults = Parameter::Layout::getDefaultValues (model.getParameterLayout());
        for (auto* element : xml->getChildIterator())
        {
            if (! element->getTagName().equalsIgnoreCase (PresetText::param))
                continue;

            if (const auto found = defaults.find (element->getStringAttribute (PresetText::id)); found != defaults.end())
                element->setAttribute (PresetText::value, juce::String (static_cast<double> (found->second)));
        }

        return File::writeXmlReplacing (*xml, defaultFile).wasOk() && defaultFile.existsAsFile();
    }

    void PresetSelector::refreshComboBoxItems()
    {
        const auto selectedFile = getFileOfItem (comboBox->getSelectedId());
        const auto& manager = model.getParameterManager();

        presetFiles = addPresetsToComboBox (comboBox.get(),
                                            manager.getFactoryDefaultPresetsDirectory (PresetText::all),
                                            manager.getUserPresetsDirectory(),
                                            presetPatternOf (manager),
                                            &itemFiles);

        // Item IDs follow the folders' content, so the same ID may now name another file.
        if (selectedFile != juce::File() && ! selectFile (selectedFile))
            showAsUnlisted (value.toString());
    }

    juce::File PresetSelector::getFileOfItem (int itemID) const
    {
        const auto found = itemFiles.find (itemID);
        return found != itemFiles.end() ? found->second : juce::File();
    }

    bool PresetSelector::selectFile (const juce::File& presetFile)
    {
        for (const auto& [itemID, listed] : itemFiles)
        {
            if (listed == presetFile)
            {
                comboBox->setSelectedId (itemID, juce::dontSendNotification);
                updateButtons();
                return true;
            }
        }

        comboBox->setSelectedId (0, juce::dontSendNotification);
        updateButtons();
        return false;
    }

    void PresetSelector::showAsUnlisted (const juce::String& name)
    {
        comboBox->setSelectedId (0, juce::dontSendNotification);
        comboBox->setTextWhenNothingSelected (name);
        updateButtons();
    }

    std::function<void()> PresetSelector::loadPreset()
    {
        return [this] {
            const auto chosen = getFileOfItem (comboBox->getSelectedId());
            if (chosen == juce::File())
                return;

            const auto document = File::parseXmlFile (chosen);
            if (document == nullptr)
                return;

            auto preset = ValueTree::getChildWithID (model.state, PresetText::preset);
            if (preset.isValid())
            {
                preset.setProperty (PresetID::file, chosen.getFullPathName(), nullptr);
                preset.setProperty (PresetID::isDirty, false, nullptr);
            }

            model.loadPreset (document.get());
            updatePages();
            dirtyMarker->getValueObject() = false;
        };
    }

    void PresetSelector::updatePages()
    {
        auto& state = model.state;
        const auto& pageNames = Map::Page::instance().map;

        if (state.getChildWithName (PresetID::page).isValid())
        {
            for (const auto& [code, name] : pageNames)
            {
                auto page = ValueTree::getChildWithID (state, name);
                if (! page.isValid())
                    continue;

                for (auto child : page)
                    if (auto* parameter = model.getParameter (child[PresetID::id].toString()))
                        child.setProperty (PresetID::value, (double) parameter->convertFrom0to1 (parameter->getValue()), nullptr);
            }
            return;
        }

        juce::ValueTree pages (PresetID::page);
        for (const auto& [code, name] : pageNames)
        {
            juce::ValueTree page (PresetID::parameter);
            page.setProperty (PresetID::id, name, nullptr);
            for (const auto& child : state)
            {
                if (! child.hasType (PresetID::param))
                    continue;

                auto copy = child.createCopy();
                // The tree lags the parameters until the store's next flush; the page takes what they hold now.
                if (auto* parameter = model.getParameter (child[PresetID::id].toString()))
                    copy.setProperty (PresetID::value, (double) parameter->convertFrom0to1 (parameter->getValue()), nullptr);
                page.appendChild (copy, nullptr);
            }
            pages.appendChild (page, nullptr);
        }
        state.appendChild (pages, nullptr);
    }

    std::function<void()> PresetSelector::attachValues()
    {
        return [this] {
            model.attach (file, getComponentID(), PresetText::file);
            model.attach (dirtyMarker->getValueObject(), getComponentID(), dirtyMarker->getComponentID());

            refreshComboBoxItems();

            const auto name = value.toString();
            const auto stored = model.getCurrentPresetFile();
            const auto storedIsListed = presetFiles.contains (stored) && stored.getFileNameWithoutExtension() == name;

            if (! storedIsListed)
            {
                // Only a plain name may lead to a file, and only to one directly in the user folder; a
                // name that would make a hidden file could never be listed.
                const auto fileName = zeltra::String::isPlainFileName (name) && ! name.startsWithChar ('.') ? model.getCurrentPresetFileName() : juce::String();
                const auto userFolder = model.getParameterManager().getUserPresetsDirectory();
                const auto expected = fileName.isNotEmpty() ? userFolder.getChildFile (fileName) : juce::File();

                if (expected != juce::File() && expected.getParentDirectory() == userFolder)
                {
                    if (file.toString() != expected.getFullPathName())
                    {
                        file = expected.getFullPathName();
                        dirtyMarker->getValueObject() = ! expected.existsAsFile();
                    }
                }
                else
                {
                    showAsUnlisted (name);
                    return;
                }
            }

            // Opening the editor shows the preset; it neither reloads it nor touches the compare pages.
            if ((bool) dirtyMarker->getValueObject().getValue() || ! selectFile (model.getCurrentPresetFile()))
                showAsUnlisted (name);
        };
    }

    void PresetSelector::insetLabel()
    {
        for (auto* child : comboBox->getChildren())
        {
            if (auto* label = dynamic_cast<juce::Label*> (child))
            {
                const auto h = label->getHeight();
                label->setBounds (label->getX() + h, label->getY(), std::max (0, label->getWidth() - 2 * h), std::max (0, h));
            }
        }
    }

    void PresetSelector::resized()
    {
        ComboBox::resized();
        // The combo box lays its label out afresh on every resize, so the inset is always taken once.
        comboBox->resized();
        insetLabel();

        const auto cw = comboBox->getWidth(), ch = comboBox->getHeight();
        if (dirtyMarker != nullptr)
            dirtyMarker->setBounds (0, 0, std::min (cw, ch), ch);
    }

    void PresetSelector::lookAndFeelChanged()
    {
        // The inner combo box replaces its label after this, with the full width; inset the new one.
        juce::Component::SafePointer<PresetSelector> safe (this);
        juce::MessageManager::callAsync ([safe] {
            if (safe != nullptr)
                safe->resized();
        });
    }
} // namespace zeltra
