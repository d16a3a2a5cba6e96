/*
 * Carries out the preset menu's commands: saving, opening the preset folder or the manual, and
 * visiting the web page. Both save commands end in write(), which stores the preset through the
 * model and then has the sibling selector show the saved file. saveInPlace() hands over to
 * saveAs() when the current file may not be overwritten. Choosers and questions answer through
 * callbacks, so each callback checks a SafePointer to the menu first. The selector is looked up
 * among the menu's siblings and the editor among its parents, so a save needs the menu and the
 * selector under one parent.
 */
namespace zeltra
{
    void FileChooser::savePresetAs (const zeltra::Parameter::Manager& manager, std::function<void (const juce::File&)> completion)
    {
        Platform::ChooserRequest request;
        request.title = "Save preset as";
        request.start = manager.getUserPresetsDirectory();
        request.patterns = manager.presetExtension;
        // Without canSelectFiles JUCE's own chooser asserts, and without the warning a typed name silently
        // replaces a file on Windows and Linux.
        request.flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                        | juce::FileBrowserComponent::warnAboutOverwriting;

        Platform::get().chooseAsync (chooser, request, [completion = std::move (completion)] (const juce::File& chosen) {
            // A cancelled chooser answers with an empty file, whose name is empty, so the
            // completion is skipped. An empty completion is allowed too.
            if (chosen.getFileName().isNotEmpty() && completion)
                runGuarded ([&] { completion (chosen); });
        });
    }

    namespace Button
    {
        namespace
        {
            constexpr int savePresetCode = 1, savePresetAsCode = 2, goToPresetFolderCode = 3, userManualCode = 4, visitWebPageCode = 5;

            // Turns the chooser pattern into a suffix by dropping everything up to the first "*".
            // The dot stays, because saveChosenFile() appends the result straight to a name:
            // "Lead" becomes "Lead.zvrp". A pattern without "*" gives an empty string.
            juce::String presetFileExtension (const zeltra::Parameter::Manager& manager)
            {
                return manager.presetExtension.fromFirstOccurrenceOf ("*", false, false); // ".zvrp"
            }
        } // namespace

        // fileChooser is a reference to *ownChooser, so ownChooser must stay declared before it in
        // the class: members are initialised in declaration order.
        PresetMenu::PresetMenu (juce::Button* buttonToOwn, zeltra::Model& modelToUse)
            : Menu (buttonToOwn, zeltra::Map::Action::instance(), juce::PopupMenu::Options::PopupDirection::downwards),
              model (modelToUse),
              ownChooser (std::make_unique<zeltra::FileChooser> (this)),
              fileChooser (*ownChooser)
        {
            setComponentID ("presetMenu");
        }

        // ownChooser stays null here. Code that needs the chooser must therefore go through
        // fileChooser, which is valid after either constructor.
        PresetMenu::PresetMenu (juce::Button* buttonToOwn, zeltra::Model& modelToUse, zeltra::FileChooser& ownersChooser)
            : Menu (buttonToOwn, zeltra::Map::Action::instance(), juce::PopupMenu::Options::PopupDirection::downwards),
              model (modelToUse),
              fileChooser (ownersChooser)
        {
            setComponentID ("presetMenu");
        }

        PresetMenu::~PresetMenu() = default;

        // The argument is not used. The returned handler may be run after the menu has been
        // destroyed, so it holds a SafePointer instead of this and does nothing once that is null.
        std::function<void (int)> PresetMenu::action (int)
        {
            return [safe = juce::Component::SafePointer<PresetMenu> (this)] (int code) {
                runGuarded ([&] {
                    if (safe == nullptr)
                        return;

                    switch (code)
                    {
                        case savePresetCode:
                            safe->saveInPlace();
                            break;
                        case savePresetAsCode:
                            safe->saveAs();
                            break;
                        case goToPresetFolderCode:
                            safe->goToPresetFolder();
                            break;
                        case userManualCode:
                            safe->openUserManual();
                            break;
                        case visitWebPageCode:
                            safe->visitWebPage();
                            break;
                        default:
                            break;
                    }
                });
            };
        }

        // isAChildOf() accepts files at any depth below a folder, so presets in subfolders count
        // as well; the folder itself does not.
        bool PresetMenu::isInPresetsFolder (const juce::File& file) const
        {
            const auto& manager = model.getParameterManager();
            return file.isAChildOf (manager.getUserPresetsDirectory()) || file.isAChildOf (manager.getDefaultPresetsDirectory());
        }

        bool PresetMenu::canSaveInPlace (const juce::File& file) const
        {
            // Rules out no current file, a folder, and a file of another type. The extension test
            // ignores case, so "Lead.ZVRP" passes where "Lead.xml" does not.
            if (file == juce::File() || file.isDirectory() || ! file.hasFileExtension (presetFileExtension (model.getParameterManager())))
                return false;

            // A path from a host state or a factory preset must not be overwritten; those go to Save As.
            return isInPresetsFolder (file) || savedFiles.contains (file);
        }

        // Saves to the current preset's file, asking first if it exists. When canSaveInPlace()
        // refuses the file, the user gets the save-as chooser instead.
        void PresetMenu::saveInPlace()
        {
            // Read once: the question names this file, and YES writes this file, whatever is chosen meanwhile.
            const auto file = model.getCurrentPresetFile();

            if (! canSaveInPlace (file))
            {
                saveAs();
                return;
            }

            // The lambda holds a plain this, which is valid only because it either runs at once
            // below or is run by askToReplace() after its SafePointer check. write() has already
            // reported a failure, so the saved message appears on success alone.
            auto writeAndReport = [this, file] {
                if (! write (file))
                    return;

                MessageBox::showSaved (file.getFileNameWithoutExtension(), findEditor());
            };

            // A current preset whose file has since been deleted has nothing to replace, so it is
            // written again without a question.
            if (file.existsAsFile())
                askToReplace (file, std::move (writeAndReport));
            else
                writeAndReport();
        }

        void PresetMenu::saveAs()
        {
            // The chooser answers later, and one shared with the editor can outlive this menu.
            juce::Component::SafePointer<PresetMenu> safe (this);
            fileChooser.savePresetAs (model.getParameterManager(), [safe] (const juce::File& chosen) {
                if (safe != nullptr)
                    safe->saveChosenFile (chosen);
            });
        }

        // Checks the chosen name, completes it with the preset extension and writes it, asking
        // first where the final target is not the file the chooser returned.
        void PresetMenu::saveChosenFile (const juce::File& chosen)
        {
            // A name that starts with "." would make a hidden file, which the lists never show.
            const auto name = chosen.getFileName();
            if (! zeltra::String::isPlainFileName (name) || name.startsWithChar ('.'))
            {
                // The save ends here, before a target path is built, so nothing is written and the
                // user has to start the save again.
                MessageBox::showAlert (zeltra::projectName,
                                       "\"" + name + "\" cannot be used as a preset name.",
                                       findEditor(),
                                       {},
                                       juce::MessageBoxIconType::WarningIcon);
                return;
            }

            // The target is built by hand, not with getSiblingFile or getChildFile: JUCE takes a name that
            // starts with "~" for a path of its own. A chooser that gave no folder for such a name (JUCE's
            // own, on Linux) leaves it in the user presets folder.
            const auto path = chosen.getFullPathName();
            // On macOS and Linux JUCE also counts a path starting with "~" as absolute, so that
            // case has to be excluded separately.
            const auto hasFolder = juce::File::isAbsolutePath (path) && ! path.startsWithChar ('~');
            const auto folder = hasFolder ? chosen.getParentDirectory() : model.getParameterManager().getUserPresetsDirectory();
            const auto extension = presetFileExtension (model.getParameterManager());
            // A name with some other extension keeps it: "Lead.v2" becomes "Lead.v2.zvrp". If that
            // file exists, the target differs from the chosen file and the user is asked; a chosen
            // "Lead.zvrp" is written without a second question.
            const auto fileName = chosen.hasFileExtension (extension) ? name : name + extension;
            const juce::File target (juce::File::addTrailingSeparator (folder.getFullPathName()) + fileName);

            // The chooser's own overwrite warning saw neither the added extension nor a moved folder.
            if (target == chosen || ! target.exists())
                write (target);
            else
                askToReplace (target, [this, target] { write (target); });
        }

        // Returns before the answer is known, so the work to be done on YES has to be passed in as
        // writeFile. The menu is checked before writeFile runs, which is what lets callers capture
        // a plain this in it. Any other answer drops the write.
        void PresetMenu::askToReplace (const juce::File& file, std::function<void()> writeFile)
        {
            juce::Component::SafePointer<PresetMenu> safe (this);
            MessageBox::askReplacePreset (file.getFileNameWithoutExtension(), findEditor(), [safe, writeFile = std::move (writeFile)] (int answer) {
                if (safe != nullptr && answer == MessageBox::yesButton && writeFile)
                    writeFile();
            });
        }

        bool PresetMenu::write (const juce::File& file)
        {
            // The selector is looked up before saving, so without one no file is written that the
            // list could not show.
            auto* selector = findPresetSelector();
            if (selector == nullptr)
                return false;

            // The write is atomic, so a failure leaves any old file as it was; the user must hear of it.
            if (const auto saved = model.savePreset (file); saved.failed())
            {
                MessageBox::showPresetNotSaved (file.getFileNameWithoutExtension(), saved.getErrorMessage(), findEditor());
                return false;
            }

            // Remembered only after a successful write, so canSaveInPlace() accepts the file on
            // later saves.
            if (isInPresetsFolder (file))
                savedFiles.addIfNotAlreadyThere (file);

            savePreset (selector, file);
            return true;
        }

        void PresetMenu::savePreset (zeltra::PresetSelector* selector, const juce::File& savedFile)
        {
            // Matched by file, not by name, and selected without loading: reloading what was just written
            // would put the live values over both compare pages.
            if (selector != nullptr)
                selector->showSavedPreset (savedFile);
        }

        void PresetMenu::goToPresetFolder() const
        {
            // The folder is opened only if it exists; the command does not create it.
            const auto folder = model.getParameterManager().getUserPresetsDirectory();
            if (folder.getFullPathName().isNotEmpty() && folder.isDirectory())
                Platform::get().openDocument (folder);
        }

        void PresetMenu::openUserManual() const
        {
            // The manual is looked up by product name: a parameter manager named "X" leads to "X
            // Manual.pdf" in the "User Manuals" folder.
            const auto folder = zeltra::File::getCompanyCommonApplicationDataDirectory ("User Manuals");
            const auto manual = folder.getChildFile (model.getParameterManager().name + " Manual.pdf");

            if (manual.existsAsFile())
            {
                Platform::get().openDocument (manual);
                return;
            }

            // The message needs an editor to belong to; with none among the parents the command
            // ends silently.
            if (auto* editor = findEditor())
                MessageBox::showUserManualNotFound (editor);
        }

        void PresetMenu::visitWebPage() const
        {
            Platform::get().openURL (juce::URL (BuildSettings::homePage));
        }

        // Searches only the direct children of the menu's parent. The first one with the ID
        // "PRESET" decides: if it is of another type, the cast gives null and the search does not
        // go on.
        zeltra::PresetSelector* PresetMenu::findPresetSelector() const
        {
            auto* parent = getParentComponent();
            if (parent == nullptr)
                return nullptr;

            for (auto* child : parent->getChildren())
                if (child->getComponentID() == "PRESET")
                    return dynamic_cast<zeltra::PresetSelector*> (child);

            return nullptr;
        }

        // Walks up from the parent, so it returns null while the menu is not inside an editor.
        juce::AudioProcessorEditor* PresetMenu::findEditor() const
        {
            for (auto* c = getParentComponent(); c != nullptr; c = c->getParentComponent())
                if (auto* editor = dynamic_cast<juce::AudioProcessorEditor*> (c))
                    return editor;

            return nullptr;
        }
    } // namespace Button
} // namespace zeltra
