/*
 * Shows the settings file as a page and writes changes back one setting at a time. The constructor
 * loads the file into tree through refresh; initialised makes the rows, or adds the missing
 * settings and leaves the rows to addRows. Each row is bound to the tree as it is added, and the
 * tree's callback leads to writeChangedSettings, which saves the settings whose text differs from
 * written. Code that changes the tree without meaning to save must put the same text into written,
 * as refresh and addComboBoxRow do. failed and binding decide which failed writes are announced.
 */
namespace zeltra::Settings
{
    namespace
    {
        using Id = Identifier<juce::String>;

        const juce::Identifier valueProperty { Identifier<juce::Identifier>::value };

        // Option maps whose rows come first, in this order; hash-map order must not decide the page.
        const juce::StringArray& leadingOptionRows()
        {
            static const juce::StringArray names { Id::appearance, Id::orientation, Id::UIscale };
            return names;
        }

        // Setting names double as labels: "UI_SCALE" becomes "UI SCALE".
        juce::String toRowLabel (const juce::String& settingName)
        {
            return settingName.replaceCharacter ('_', ' ').toUpperCase();
        }

        // A copy of the node under another type, in the same place, so lookups by type find it.
        juce::ValueTree renamed (juce::ValueTree node, const juce::Identifier& type)
        {
            // A ValueTree's type is fixed when it is made, so a rename needs a new node. The given
            // node must have a parent; afterwards it is detached, and callers have to go on with
            // the returned one.
            juce::ValueTree copy (type);
            copy.copyPropertiesAndChildrenFrom (node, nullptr);
            auto parent = node.getParent();
            // The index is read before the removal, because the node has none once it has left its
            // parent.
            const auto index = parent.indexOf (node);
            parent.removeChild (index, nullptr);
            parent.addChild (copy, index, nullptr);
            return copy;
        }

        juce::ValueTree childOfTypeIgnoringCase (const juce::ValueTree& parent, const juce::String& type)
        {
            for (const auto& child : parent)
                if (child.getType().toString().equalsIgnoreCase (type))
                    return child;
            return {};
        }

        std::unique_ptr<zeltra::ComboBox> makeChoiceRow (const juce::String& componentID)
        {
            return std::make_unique<zeltra::ComboBox> (componentID,
                                                       juce::String(),
                                                       std::initializer_list<std::unique_ptr<juce::Button>> { std::make_unique<Buttons::Up>(), std::make_unique<Buttons::Down>() });
        }

        int findItemId (const juce::ComboBox& box, const juce::String& text, bool ignoringCase)
        {
            return zeltra::ComboBox::findItemId (box, text, ignoringCase);
        }

        // The stepper's whole numbers are written as integers ("24", not "24.0").
        juce::String settingText (const juce::var& value)
        {
            // Only doubles are rewritten: 24.0 gives "24", 0.75 keeps its fraction, and a string
            // "24.0" stays as spelled. The finite check comes first because infinity equals its
            // own rounding and cannot be cast to an integer.
            if (value.isDouble() && std::isfinite ((double) value) && (double) value == std::round ((double) value))
                return juce::String ((juce::int64) (double) value);
            return value.toString();
        }
    } // namespace

    //==============================================================================
    juce::StringArray Manager::rowOrder (const OptionMaps& optionMaps)
    {
        // Maps named GRID, UI_SCALE and ZOOM come out as UI_SCALE, GRID, ZOOM. A leading name is
        // added only when its map exists, so callers can use at() on each name returned without a
        // throw.
        juce::StringArray order;
        for (const auto& name : leadingOptionRows())
            if (optionMaps.contains (name))
                order.add (name);

        juce::StringArray others;
        for (const auto& [name, map] : optionMaps)
            if (! order.contains (name))
                others.add (name);
        others.sort (false);
        order.addArray (others);
        return order;
    }

    std::unique_ptr<juce::XmlElement> Manager::makeDefaultSettings (const Parameter::Manager& parameters, const OptionMaps& optionMaps)
    {
        auto document = std::make_unique<juce::XmlElement> (zeltra::String::toValidID (parameters.name, true));
        document->setAttribute (Identifier<juce::Identifier>::version, parameters.version);

        // The document owns the elements made here; the pointers are only for filling them in.
        auto* settings = document->createNewChildElement (Id::settings);
        settings->createNewChildElement (zeltra::String::toValidID (Id::userPresets, true))
            ->setAttribute (valueProperty, parameters.getUserPresetsDirectory().getFullPathName());
        settings->createNewChildElement (Id::preset)->setAttribute (valueProperty, parameters.getDefaultPreset());

        for (const auto& name : rowOrder (optionMaps))
            settings->createNewChildElement (name)->setAttribute (valueProperty, optionMaps.at (name).getDefaultValue());
        return document;
    }

    bool Manager::initialised (const Parameter::Manager& parameters, const OptionMaps& optionMaps, std::unique_ptr<Manager>& out, Rows rows)
    {
        // The new page is fully constructed before the assignment destroys the previous one, so
        // both exist for a moment. release() hands the document to the constructor, which stores
        // it in a unique_ptr.
        out = std::make_unique<Manager> (parameters, makeDefaultSettings (parameters, optionMaps).release());
        // Must come before addRows, which returns at once when nothing is waiting. The copied
        // table still refers to the caller's maps.
        out->rowsToAdd = optionMaps;
        if (rows == Rows::now)
            out->addRows();
        else
            out->addStartSettings (optionMaps);
        out->resized();
        return true;
    }

    void Manager::addStartSettings (const OptionMaps& optionMaps)
    {
        // Binding a row adds its setting with the row's start value when the file lacks it, and the editor
        // relies on the file having them (UI_SCALE above all). Rows made later must not change that: the
        // same settings, values and order as the rows' binding writes.
        auto settings = getSettingsNode();
        // The node is missing when refresh found no readable file or one without settings.
        // appendChild shares the node, so the local handle keeps writing into the tree.
        if (! settings.isValid())
        {
            settings = juce::ValueTree (juce::Identifier (Id::settings));
            tree.tree->appendChild (settings, nullptr);
        }

        const auto addWhenMissing = [&settings] (const juce::String& name, const juce::var& value) {
            // An exact-case lookup is enough, because refresh has already brought the names to
            // upper case. An existing setting is left alone even when its value is empty.
            if (settings.getChildWithName (name).isValid())
                return;
            juce::ValueTree node { juce::Identifier (name) };
            node.setProperty (valueProperty, value, nullptr);
            settings.appendChild (node, nullptr);
        };

        // makeDefaultSettings has no panel height, so a file fresh from those defaults gets it
        // here.
        addWhenMissing (Id::panelHeight, (double) parameters.getPanelHeight());
        addWhenMissing (zeltra::String::toValidID (Id::userPresets, true), parameters.getDefaultPresetsDirectory().getFullPathName());
        // This gives the tree a node but the file nothing: writeChangedSettings skips an empty
        // text for a setting it has no record of.
        addWhenMissing (Id::preset, juce::String());
        for (const auto& name : rowOrder (optionMaps))
            addWhenMissing (name, optionMaps.at (name).getDefaultValue());

        writeChangedSettings();
    }

    void Manager::addRows()
    {
        if (! rowsToAdd.has_value())
            return;
        // The table is taken out and the optional emptied before any row is made, so a nested call
        // finds nothing to do and hasRows is already true. Moving alone would leave the optional
        // engaged. The pointers passed to addComboBoxRow below lead to the caller's maps, not into
        // this local table.
        const auto optionMaps = std::move (*rowsToAdd);
        rowsToAdd.reset();

        auto panelHeight = std::make_unique<SliderIncDec> (Id::panelHeight,
                                                           (double) PanelHeight::minimum,
                                                           (double) PanelHeight::maximum,
                                                           1.0,
                                                           Owner<juce::Button> { new Buttons::Plus(), new Buttons::Minus() },
                                                           juce::Slider::LinearHorizontal);
        // Start values are set before a row is added, because adding binds at once and a setting
        // the file lacks takes the value shown at that moment.
        panelHeight->slider->setValue ((double) parameters.getPanelHeight(), juce::sendNotification);
        addControlRow (std::move (panelHeight), toRowLabel (Id::panelHeight));

        const auto defaultPresets = parameters.getDefaultPresetsDirectory().getFullPathName();
        // The component ID is also the setting's name in the tree and the file, so it has to be a
        // valid identifier; the label takes the plain text. The default folder serves both as
        // start value and as the reset button's target.
        auto userPresets = std::make_unique<PathBrowser> (zeltra::String::toValidID (Id::userPresets, true),
                                                          true,
                                                          nullptr,
                                                          Browser::chooseDirectoryFlags,
                                                          defaultPresets);
        // The font first: every text the box is given is laid out anew, so the path is laid out once in
        // the font it is shown in instead of once more when the font changes.
        userPresets->textEditor->setFont (juce::FontOptions (pathFontHeight));
        userPresets->textEditor->applyFontToAllText (juce::FontOptions (pathFontHeight));
        userPresets->setPath (defaultPresets);
        addControlRow (std::move (userPresets), Id::userPresets);

        // No option map here: this box lists presets, and refresh fills it.
        addComboBoxRow (makeChoiceRow (Id::preset), Id::preset, nullptr);

        for (const auto& name : rowOrder (optionMaps))
            addComboBoxRow (makeChoiceRow (name), toRowLabel (name), &optionMaps.at (name));

        // The constructor's setSize laid the page out before these rows existed, and adding
        // children does not lay it out again. onRowsAdded therefore finds the rows in place.
        resized();
        if (onRowsAdded)
            onRowsAdded();
    }

    void Manager::parentHierarchyChanged()
    {
        // JUCE also calls this when the page is taken out of its parent, which must not make rows.
        // Further calls, such as for a change higher up, find the rows made and do nothing.
        if (getParentComponent() != nullptr)
            runGuarded ([this] { addRows(); });
    }

    Manager::Manager (const Parameter::Manager& parametersToUse, juce::XmlElement* defaultsToTake)
        : defaults (defaultsToTake),
          parameters (parametersToUse)
    {
        settingsFile = parameters.getUserSettings (defaults.get());
        tree.tree = std::make_unique<juce::ValueTree> (juce::Identifier (zeltra::String::toValidID (projectName, true)));
        setComponentID (Id::settings);
        // The title of the window the page is shown in.
        setName (Id::settings);

        title = std::make_unique<SimpleLabel> (Id::settings);
        defaultsLabel = std::make_unique<juce::Label> (juce::String(), juce::String ("default for new instance").toUpperCase());
        defaultsLabel->setJustificationType (juce::Justification::centred);
        separator = std::make_unique<Separator>();
        for (auto* child : std::initializer_list<juce::Component*> { title.get(), defaultsLabel.get(), separator.get() })
            addAndMakeVisible (*child);

        // The first load comes before the callback is set, so filling the tree is not taken for a
        // user's change. There are no controls to bind yet, hence false.
        refresh (parameters, false);
        tree.callback = [this] { runGuarded ([this] { writeChangedSettings(); }); };
        // Setting the size calls resized, which uses title, separator and defaultsLabel without
        // checking them, so it comes after they are made.
        setSize (pageWidth, pageHeight);
    }

    Manager::~Manager()
    {
        // The callback uses written and failed, which are destroyed before the controls and the
        // tree. Clearing it first keeps a late change from reaching them.
        tree.callback = nullptr;
        setLookAndFeel (nullptr);
    }

    juce::ValueTree Manager::getSettingsNode() const
    {
        // Matches "SETTINGS" exactly, relying on refresh to have renamed other spellings; gives an
        // invalid tree when there is none.
        return tree.tree->getChildWithName (juce::Identifier (Id::settings));
    }

    void Manager::refresh (const Parameter::Manager& parametersToUse, bool rebind)
    {
        // Rows still waiting are made first, so that the loop over the children below finds the
        // preset box and bind reaches all controls.
        if (rebind)
            addRows();

        if (! File::isRegularFile (settingsFile))
            return;
        const auto document = File::parseXmlFile (settingsFile);
        if (document == nullptr)
            return;

        // This replaces the root's properties and children but not its type. The previous setting
        // nodes leave the tree, so controls bound to them have to be bound again.
        tree.tree->copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*document), nullptr);

        // Hand-edited files may spell the names in any case; readers ignore it, so the page does too.
        if (auto settings = childOfTypeIgnoringCase (*tree.tree, Id::settings); settings.isValid())
        {
            if (settings.getType().toString() != Id::settings)
                settings = renamed (settings, Id::settings);

            // Setting names are upper case. Readers take the first copy of a name, whatever its case, so
            // the page shows and writes that copy; later copies are not the page's to touch (its writes
            // change single settings, so the file keeps them as they are).
            std::set<juce::String> seen;
            // With preset, PRESET and Ui_Scale in the file, the first is renamed to PRESET, the
            // second is removed, and i-- makes the loop visit Ui_Scale, which has moved into the
            // gap. The page is left with PRESET, holding the first value, and UI_SCALE.
            for (int i = 0; i < settings.getNumChildren(); ++i)
            {
                const auto type = settings.getChild (i).getType().toString();
                const auto canonical = type.toUpperCase();
                if (! seen.insert (canonical).second)
                    settings.removeChild (i--, nullptr);
                else if (type != canonical)
                    renamed (settings.getChild (i), canonical);
            }
        }

        // Filled only after the renaming, so that its keys match the names writeChangedSettings
        // looks up.
        written.clear();
        for (const auto& child : getSettingsNode())
            written[child.getType().toString()] = settingText (child[valueProperty]);

        // The stepper shows the height every reader takes from the text; the file keeps the text until
        // the user picks another height.
        if (auto panelHeight = getSettingsNode().getChildWithName (juce::Identifier (Id::panelHeight)); panelHeight.isValid())
        {
            const auto height = PanelHeight::parse (panelHeight[valueProperty].toString());
            // The slider needs a number where the file gave text. written gets the same height as
            // settingText would print it, 300.0 and "300" for instance, so the conversion does not
            // count as a change.
            panelHeight.setProperty (valueProperty, (double) height, nullptr);
            written[Id::panelHeight] = juce::String (height);
        }

        for (auto* child : getChildren())
        {
            auto* box = dynamic_cast<zeltra::ComboBox*> (child);
            if (box == nullptr || box->getComponentID() != Id::preset)
                continue;

            zeltra::ComboBox::addPresetsToComboBox (&box->getComboBox(),
                                                    parametersToUse.getFactoryDefaultPresetsDirectory (Identifier<juce::String>::all),
                                                    parametersToUse.getUserPresetsDirectory(),
                                                    parametersToUse.presetExtension,
                                                    nullptr,
                                                    { parametersToUse.getDefaultPresetsDirectory().getChildFile (parametersToUse.defaultPresetFile) });
            const auto preset = zeltra::ValueTree::getChildWithName (*tree.tree, juce::Identifier (Id::preset));
            // The preset name must match in case, unlike the option rows' values. A preset that is
            // not in the list leaves the box's selection as it was.
            if (const auto id = findItemId (box->getComboBox(), preset[valueProperty].toString(), false); id != 0)
                box->getComboBox().setSelectedId (id, juce::sendNotificationAsync);
        }

        // Bound last, once the nodes are final and the preset list is filled.
        if (rebind)
            bind();
    }

    int Manager::getItemIdForComboBox (zeltra::ComboBox* box) const
    {
        if (box == nullptr)
            return 0;
        const auto settings = childOfTypeIgnoringCase (*tree.tree, Id::settings);
        const auto node = childOfTypeIgnoringCase (settings, box->getComponentID());
        return findItemId (box->getComboBox(), node[valueProperty].toString(), true);
    }

    void Manager::addControlRow (std::unique_ptr<juce::Component> control, const juce::String& labelText)
    {
        auto label = std::make_unique<juce::Label> (juce::String(), labelText);
        // The control has to be a child before bind, which attaches the tree to this page. Both
        // vectors grow together, because resized pairs a control with the label at the same index.
        addAndMakeVisible (*control);
        addAndMakeVisible (*label);
        controls.push_back (std::move (control));
        controlLabels.push_back (std::move (label));
        bind();
    }

    void Manager::addComboBoxRow (std::unique_ptr<zeltra::ComboBox> box, const juce::String& labelText, const Map::Instance* optionMap)
    {
        auto label = std::make_unique<juce::Label> (juce::String(), labelText);
        addAndMakeVisible (*box);
        addAndMakeVisible (*label);

        const auto name = box->getComponentID();
        if (optionMap != nullptr)
        {
            for (const auto& [code, option] : optionMap->map)
                if (code > 0) // JUCE reserves item ID 0 for "nothing selected"
                    box->getComboBox().addItem (option, code);

            // A value naming no option is shown as the default; the file keeps it until the user chooses.
            if (auto node = getSettingsNode().getChildWithName (name); node.isValid() && getItemIdForComboBox (box.get()) == 0)
            {
                // Node and written get the same text, so writeChangedSettings sees no difference
                // and only another value is saved later. This needs the items added above, since
                // without them no value would name an option.
                const auto fallback = optionMap->getDefaultValue();
                node.setProperty (valueProperty, fallback, nullptr);
                written[name] = fallback;
            }
        }

        auto id = getItemIdForComboBox (box.get());
        // Covers a setting the tree does not have: the default is selected, and the binding below
        // takes it as the start value. Without an option map the box stays unselected at 0.
        if (id == 0 && optionMap != nullptr)
            id = findItemId (box->getComboBox(), optionMap->getDefaultValue(), false);
        box->setSelectedId (id, juce::dontSendNotification);

        comboBoxes.push_back (std::move (box));
        comboBoxLabels.push_back (std::move (label));
        bind();
    }

    void Manager::bind()
    {
        // Restored on leaving, even by an exception. While it is set, failed writes are recorded
        // but not announced.
        const juce::ScopedValueSetter<bool> bindingNow (binding, true);
        // Attaches the whole page each time, not just the newest row, so it runs once for each row
        // added.
        zeltra::ValueTree::attach (tree, this);
        writeChangedSettings();
    }

    void Manager::writeChangedSettings()
    {
        juce::StringArray notSaved;
        juce::String reason;

        for (const auto& child : getSettingsNode())
        {
            const auto name = child.getType().toString();
            const auto text = settingText (child[valueProperty]);
            const auto known = written.find (name);
            // A known setting is skipped when its text is unchanged, an unknown one when it is
            // empty. With "100" in written, "100" is skipped and "125" is saved; an unknown
            // setting holding "300" is saved too.
            if (known != written.end() ? known->second == text : text.isEmpty())
                continue;

            // A file that cannot be read is refused by the writer and stays as it is; a failed write
            // leaves the old file too.
            const auto result = parameters.setSetting (name, text);
            if (result.wasOk())
            {
                // Forgetting the failure lets the same value be announced again if a later attempt
                // to save it fails.
                written[name] = text;
                failed.erase (name);
                continue;
            }

            // Binding only completes the file (the panel height); what the user chose is told once.
            const auto told = failed.find (name);
            // If "125" fails, the user is told; another attempt with "125" fails silently, while
            // "150" is announced again. This is worked out before the next line overwrites the
            // text that told points to. written stays as it was, so each later call tries the save
            // again.
            const auto isNews = ! binding && (told == failed.end() || told->second != text);
            failed[name] = text;
            if (isNews)
            {
                notSaved.add (toRowLabel (name));
                reason = result.getErrorMessage();
            }
        }

        // One alert after the loop names all newly failed settings, with the reason of the last
        // one.
        if (! notSaved.isEmpty())
            MessageBox::showAlert (projectName,
                                   notSaved.joinIntoString (", ") + (notSaved.size() == 1 ? " was" : " were") + " not saved: " + reason
                                       + "\nThe settings file " + settingsFile.getFullPathName() + " keeps its previous content.",
                                   this,
                                   {},
                                   juce::MessageBoxIconType::WarningIcon);
    }

    void Manager::resized()
    {
        if (getNumChildComponents() == 0)
            return;

        const auto w = juce::jmax (0, getWidth() - 2 * margin);
        const auto h = juce::jmax (0, getHeight() - 2 * margin);
        auto area = juce::Rectangle<int> (margin, margin, w, h);
        // Each row takes what is left up to rowHeight, so rows that do not fit shrink to nothing
        // instead of leaving the margins. At 450 by 320 there are 288 pixels: title, gap, two
        // controls, separator, heading and four boxes take 280, and one more row would get 8.
        const auto nextRow = [this, &area] { return area.removeFromTop (juce::jmin (rowHeight, area.getHeight())); };
        // At page width 450, w is 418 and lw 125, so controls start at 141 and are 293 wide. A
        // full row of 28 leaves a control 20 high after the insets.
        const auto lw = juce::jmin (w, juce::roundToInt ((float) w * labelColumnShare));

        const auto placeRows = [&] (auto& labels, auto& rowControls) {
            for (size_t i = 0; i < rowControls.size(); ++i)
            {
                const auto row = nextRow();
                if (i < labels.size())
                    labels[i]->setBounds (margin, row.getY(), lw, row.getHeight());
                rowControls[i]->setBounds (margin + lw,
                                           row.getY() + controlInset,
                                           juce::jmax (0, w - lw),
                                           juce::jmax (0, row.getHeight() - 2 * controlInset));
            }
        };

        title->setBounds (nextRow());
        // An empty row between the title and the first control.
        nextRow();
        placeRows (controlLabels, controls);
        separator->setBounds (nextRow());
        defaultsLabel->setBounds (nextRow());
        placeRows (comboBoxLabels, comboBoxes);
    }

    void Manager::lookAndFeelChanged()
    {
        runGuarded ([this] {
            // Another kind of look and feel leaves the title's colour and font as they are.
            if (auto* omni = dynamic_cast<LookAndFeel::Omni*> (&getLookAndFeel()); omni != nullptr && title != nullptr)
            {
                title->colour = findColour (juce::DocumentWindow::textColourId);
                // The font is as tall as the title's bounds, so it depends on resized having run;
                // the 14 below stands in for a height of 0 when the font lookup throws.
                const auto height = (float) title->getHeight();
                try
                {
                    if (const auto* fonts = omni->getFontManager())
                        title->font = fonts->get (Identifier<juce::String>::title).withKerningFactor (0.05f).withHeight (height);
                }
                catch (const std::exception&)
                {
                    title->font = juce::FontOptions (height > 0.0f ? height : 14.0f);
                }
            }
        });
        repaint();
    }

    void Manager::Separator::paint (juce::Graphics& g)
    {
        // The line runs 4 pixels in from the edges: in a 418 by 28 row it lies at y = 24, from x =
        // 4 to 414. Below 8 pixels of height, y stays at 4.
        const auto y = (float) (juce::jmax (0, getHeight() - 8) + 4);
        // The alpha of 0x55 is 85 of 255, a third of full opacity.
        g.setColour (findColour (juce::TextButton::textColourOffId).withAlpha ((juce::uint8) 0x55));
        g.drawLine (4.0f, y, (float) (juce::jmax (0, getWidth() - 8) + 4), y, 1.0f);
    }
} // namespace zeltra::Settings
