/*
 * Keeps a list of preset files, the model's current preset and the unsaved-changes dot in step.
 * Items are tracked by file through itemFiles, because item IDs change whenever the list is
 * rebuilt. A user's choice passes through comboBoxChanged(), which remembers the old name, and the
 * function from loadPreset(), which applies the file or lets refusePreset() restore that name. The
 * function from attachValues() binds the values to the state and shows the stored preset without
 * loading it. Selecting from code sends no notification, so it does not start a load.
 */
namespace zeltra
{
    namespace
    {
        using PresetID = Identifier<juce::Identifier>;
        using PresetText = Identifier<juce::String>;

        // Accepts the extension with or without its wildcard: "*.zvrp", ".zvrp" and "zvrp" all
        // give "*.zvrp".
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
        // The dot lies over the list, so clicks on it must pass through to the combo box below.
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

        // The dot is a circle half as high as the marker, centred in it: a 24 by 24 marker gets a
        // diameter of 12, drawn at 6, 6.
        const auto w = (float) getWidth(), h = (float) getHeight();
        const auto d = h * 0.5f;
        g.setColour (colour);
        g.fillEllipse ((w - d) * 0.5f, (h - d) * 0.5f, d, d);
    }

    // paint() reads the value itself, so a repaint is all that a change needs.
    void PresetSelector::DirtyMarker::valueChanged (juce::Value&)
    {
        repaint();
    }

    //==============================================================================
    PresetSelector::PresetSelector (zeltra::Model& modelToUse, const juce::var& startValue, juce::Colour markerColour, std::initializer_list<std::unique_ptr<juce::Button>> buttonsToUse)
        : zeltra::ComboBox (PresetText::preset, startValue, buttonsToUse),
          model (modelToUse)
    {
        // Without a default preset file the list stays empty and neither callback is set. The
        // refresh runs while dirtyMarker is still null, so refreshComboBoxItems() must not use the
        // marker. The attach function does use it, so it must not run before the constructor has
        // finished.
        if (makeSureOfDefaultPresetFile())
        {
            refreshComboBoxItems();
            onAttach = attachValues();
            onValueChange = loadPreset();
        }

        // Added after the base class has set up the combo box, so the dot is drawn above it.
        dirtyMarker = std::make_unique<DirtyMarker> (PresetText::isDirty, markerColour);
        addAndMakeVisible (*dirtyMarker);
    }

    PresetSelector::~PresetSelector() = default;

    // Returns true when the default preset file exists or could be written. An existing file is
    // left untouched, whatever it holds.
    bool PresetSelector::makeSureOfDefaultPresetFile()
    {
        const auto& manager = model.getParameterManager();
        const auto defaultFile = manager.getDefaultPresetsDirectory().getChildFile (manager.defaultPresetFile);
        if (defaultFile.existsAsFile())
            return true;

        // Something that is not a file, such as a folder, already has this name, so the preset
        // cannot be written there.
        if (defaultFile.exists())
            return false;

        // The model's current preset XML serves as the template, and the loop below replaces its
        // live values with the layout's defaults.
        auto xml = model.getPresetXml();
        if (xml == nullptr)
            return false;

        const auto defaults = Parameter::Layout::getDefaultValues (model.getParameterLayout());
        for (auto* element : xml->getChildIterator())
        {
            if (! element->getTagName().equalsIgnoreCase (PresetText::param))
                continue;

            // A parameter for which the layout has no default keeps its live value in the file.
            if (const auto found = defaults.find (element->getStringAttribute (PresetText::id)); found != defaults.end())
                element->setAttribute (PresetText::value, juce::String (static_cast<double> (found->second)));
        }

        return File::writeXmlReplacing (*xml, defaultFile).wasOk() && defaultFile.existsAsFile();
    }

    void PresetSelector::refreshComboBoxItems()
    {
        // Taken before the rebuild, while itemFiles still matches the selected ID. If "Lead" moves
        // from ID 5 to ID 6 because another preset was added, the file still finds it. With
        // nothing selected this is an empty file, and no selection is restored below.
        const auto selectedFile = getFileOfItem (comboBox->getSelectedId());
        const auto& manager = model.getParameterManager();

        presetFiles = addPresetsToComboBox (comboBox.get(),
                                            manager.getFactoryDefaultPresetsDirectory (PresetText::all),
                                            manager.getUserPresetsDirectory(),
                                            presetPatternOf (manager),
                                            &itemFiles,
                                            { manager.getDefaultPresetsDirectory().getChildFile (manager.defaultPresetFile) });

        // Item IDs follow the folders' content, so the same ID may now name another file.
        if (selectedFile != juce::File() && ! selectFile (selectedFile))
            showAsUnlisted (value.toString());
    }

    // ID 0, which JUCE uses for no selection, and unknown IDs give an empty file, which callers
    // treat as no choice.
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
                // Without dontSendNotification, showing a preset would count as choosing it and
                // start a load.
                comboBox->setSelectedId (itemID, juce::dontSendNotification);
                updateButtons();
                return true;
            }
        }

        // The old selection is cleared on failure, so the list does not go on showing a different
        // preset. Callers then usually set the name through showAsUnlisted().
        comboBox->setSelectedId (0, juce::dontSendNotification);
        updateButtons();
        return false;
    }

    void PresetSelector::showSavedPreset (const juce::File& savedFile)
    {
        // The rebuild comes first, so that a newly created file has an item by the time
        // selectFile() looks for it.
        refreshComboBoxItems();

        const auto name = savedFile.getFileNameWithoutExtension();
        file = savedFile.getFullPathName();
        dirtyMarker->getValueObject() = false;
        value = name;

        if (! selectFile (savedFile))
            showAsUnlisted (name);
    }

    void PresetSelector::showAsUnlisted (const juce::String& name)
    {
        // The combo box shows the substitute text only while no item is selected, so the ID has to
        // be 0. Some callers arrive here with an item still selected.
        comboBox->setSelectedId (0, juce::dontSendNotification);
        comboBox->setTextWhenNothingSelected (name);
        updateButtons();
    }

    void PresetSelector::comboBoxChanged()
    {
        // Nothing chosen: a late change message after the list was put back, or no list. The shown name
        // and its state stay.
        if (comboBox->getSelectedId() == 0)
        {
            updateButtons();
            return;
        }

        // Must be read before the base class handles the choice, because refusePreset() needs the
        // name that was shown until now.
        nameBeforeChoice = value.toString();
        ComboBox::comboBoxChanged();
    }

    // The returned function holds a plain this, so it must not be kept longer than the selector.
    std::function<void()> PresetSelector::loadPreset()
    {
        return [this] {
            const auto chosen = getFileOfItem (comboBox->getSelectedId());
            if (chosen == juce::File())
                return;

            // The item shows the preset as loaded: a second change message of the same choice (a step
            // sends two) must not reload it over the compare pages.
            if (chosen == model.getCurrentPresetFile() && ! model.isPresetDirty())
                return;

            // The document may be null if the file cannot be parsed; refusePreset() allows for
            // that.
            const auto document = File::parseXmlFile (chosen);
            const auto loaded = model.loadPreset (document.get());
            // One usable value is enough to accept a file. With 8 values applied and 2 unusable
            // the preset loads and is marked dirty; with 0 applied it is refused, and neither the
            // preset node nor the compare pages are updated.
            if (loaded.applied == 0)
            {
                refusePreset (chosen, document.get());
                return;
            }

            // Values that could not be used kept their old ones, so the knobs differ from the file.
            const auto dirty = loaded.unusable > 0;
            auto preset = ValueTree::getChildWithID (model.state, PresetText::preset);
            if (preset.isValid())
            {
                preset.setProperty (PresetID::file, chosen.getFullPathName(), nullptr);
                preset.setProperty (PresetID::isDirty, dirty, nullptr);
            }

            // Has to follow the load, since the pages are to receive the values just loaded.
            model.setComparePagesToLiveValues();
            // Set directly as well, so the dot is right even if the state has no preset node.
            dirtyMarker->getValueObject() = dirty;
        };
    }

    void PresetSelector::refusePreset (const juce::File& chosen, const juce::XmlElement* document)
    {
        // Back to what was shown before the choice: the current preset's item, or its name alone.
        const auto name = nameBeforeChoice;
        value = name;

        const auto current = model.getCurrentPresetFile();
        // The item is selected only if the current preset is clean and its file name matches the
        // restored name. selectFile() comes last because it changes the selection, and it is
        // skipped when either earlier test already calls for the name alone.
        if (model.isPresetDirty() || current.getFileNameWithoutExtension() != name || ! selectFile (current))
            showAsUnlisted (name);

        const auto& manager = model.getParameterManager();
        auto* editor = findParentComponentOfClass<juce::AudioProcessorEditor>();
        const auto chosenName = chosen.getFileNameWithoutExtension();
        // The version test asks whether the running version is older than the file's: 1.2.0
        // against a file from 1.3.0 brings up the newer-version message. An unreadable document or
        // a file that is not newer gets the general one.
        if (document != nullptr && Parameter::Manager::isOlderVersion (manager.version, document->getStringAttribute (PresetText::version)))
            MessageBox::showNewerPresetVersion (chosenName, editor, {});
        else
            MessageBox::showPresetNotLoaded (chosenName, editor);
    }

    // Like loadPreset(), returns a function tied to the lifetime of the selector. A preset marked
    // dirty is shown by name only, even when its file is listed.
    std::function<void()> PresetSelector::attachValues()
    {
        return [this] {
            // The binding comes first, because the code below writes to these values and then
            // reads the current file back from the model.
            model.attach (file, getComponentID(), PresetText::file);
            model.attach (dirtyMarker->getValueObject(), getComponentID(), dirtyMarker->getComponentID());

            refreshComboBoxItems();

            const auto name = value.toString();
            const auto stored = model.getCurrentPresetFile();
            // The stored path must be in the list just rebuilt and must also match the preset's
            // name; a path left over from another preset fails the second test.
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
                    // If the stored path is already the expected one, the stored dirty mark is
                    // kept. Otherwise the path is replaced and the mark set afresh: for a preset
                    // "Lead" whose stored path is not listed, it is clean if the user folder holds
                    // that file and dirty if not.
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

    // Moves the label right by its own height and narrows it by twice that, leaving equal room at
    // both ends, the left one for the dot. A label at x 1, 200 wide and 24 high ends up at x 25
    // and 152 wide. One narrower than 48 would get width 0, not a negative one. Each further call
    // would inset it again.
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
        // The marker is created last in the constructor, so a resize before that finds none. It is
        // square unless the list is narrower than high: a 160 by 24 list gives 24 by 24, a 10 by
        // 24 list 10 by 24.
        if (dirtyMarker != nullptr)
            dirtyMarker->setBounds (0, 0, std::min (cw, ch), ch);
    }

    void PresetSelector::lookAndFeelChanged()
    {
        // The inner combo box replaces its label after this, with the full width; inset the new one.
        juce::Component::SafePointer<PresetSelector> safe (this);
        // Calling resized() directly would inset the label that is about to be replaced. The
        // queued call may run after the selector has been destroyed, hence the SafePointer.
        juce::MessageManager::callAsync ([safe] {
            if (safe != nullptr)
                safe->resized();
        });
    }
} // namespace zeltra
