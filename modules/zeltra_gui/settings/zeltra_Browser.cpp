/*
 * Turns a click into a path: launch opens the system chooser and writes its result into value, and
 * the rest follows from value changing. Browser passes the change on through onValueChange, where
 * PathBrowser updates its text field before calling its own onValueChange. setPath and the reset
 * button also write value, but do not cause onPathChosen. JUCE values notify asynchronously by
 * default, so onPathChosen can run before the field shows the new path.
 */
namespace zeltra
{
    Browser::Browser (juce::StringRef componentID, int chooserFlags)
        : zeltra::Component (componentID),
          openBrowser ([this] { launch(); }),
          button (std::make_unique<Buttons::Folder>()),
          flags (chooserFlags)
    {
        addAndMakeVisible (*button);
        // onClick gets a copy, so assigning openBrowser later changes what direct callers run but
        // not what a click does.
        button->onClick = openBrowser;
        value.addListener (this);
    }

    Browser::~Browser()
    {
        value.removeListener (this);
    }

    juce::String Browser::getTitle (int chooserFlags)
    {
        return chooserFlags == chooseDirectoryFlags ? "Select directory" : "Select file";
    }

    void Browser::launch()
    {
        Platform::ChooserRequest request;
        request.title = getTitle (flags);
        // An empty or relative value gives an empty start file, since juce::File expects absolute
        // paths.
        request.start = juce::File::isAbsolutePath (value.toString()) ? juce::File (value.toString()) : juce::File();
        request.patterns = "*";
        request.flags = flags;
        request.parent = getTopLevelComponent();

        // The component can be deleted while the chooser is open, so the callback holds a
        // SafePointer instead of relying on this.
        Platform::get().chooseAsync (fileChooser, request, [safe = juce::Component::SafePointer<Browser> (this)] (const juce::File& result) {
            // A cancelled chooser, or a root folder, has no name and changes nothing.
            if (safe == nullptr || result.getFileName().isEmpty())
                return;
            // A listener may delete this component, hence the second check of safe below. Picking
            // the same path again leaves value unchanged but still runs onPathChosen.
            safe->value = result.getFullPathName();
            if (safe != nullptr && safe->onPathChosen)
                safe->onPathChosen();
        });
    }

    void Browser::resized()
    {
        button->setBounds (getLocalBounds());
    }

    void Browser::valueChanged (juce::Value&)
    {
        if (onValueChange)
            onValueChange();
    }

    namespace
    {
        // JUCE asks the window system for a standard cursor whenever none is alive and lets it go with its
        // last user, so every settings page's text field made the I-beam anew (a round trip to the display
        // server each time an editor opened). The editors' store keeps one while it exists.
        std::unique_ptr<juce::TextEditor> makePathField()
        {
            // The returned cursor is dropped; the call matters because it leaves one in the store
            // before the TextEditor below asks for its I-beam.
            if (const auto store = Graphics::SharedStore::findHeld())
                (*store)->get (PathBrowser::TextCursorKey {}, [] { return juce::MouseCursor (juce::MouseCursor::IBeamCursor); });

            return std::make_unique<juce::TextEditor> (juce::String(), 0);
        }
    } // namespace

    //==============================================================================
    PathBrowser::PathBrowser (juce::StringRef componentID,
                              bool showResetButton,
                              std::unique_ptr<juce::Button> reset,
                              int chooserFlags,
                              const juce::String& defaultPathToUse)
        : zeltra::Component (componentID),
          browser (std::make_unique<Browser> (Identifier<juce::StringRef>::path, chooserFlags)),
          defaultPath (defaultPathToUse),
          textEditor (makePathField())
    {
        addAndMakeVisible (*browser);
        browser->onValueChange = [this] {
            textEditor->setText (browser->value.toString(), juce::sendNotification);
            if (onValueChange)
                onValueChange();
        };
        browser->onPathChosen = [this] {
            if (onPathChosen)
                onPathChosen();
        };

        addAndMakeVisible (*textEditor);
        textEditor->setReadOnly (true);

        if (showResetButton)
        {
            resetButton = reset != nullptr ? std::move (reset) : std::make_unique<Buttons::Undo>();
            addAndMakeVisible (*resetButton);
            resetButton->onClick = [this] { setPath (defaultPath); };
        }
    }

    PathBrowser::~PathBrowser() = default;

    void PathBrowser::setPath (juce::StringRef path)
    {
        browser->value = juce::String (path);
    }

    void PathBrowser::resized()
    {
        // Widths are taken from what is left, so none goes negative. At 300 by 20 with a reset
        // button: reset at 280, r = 276, folder button 20 wide, editor from 24 with width 252. At
        // 10 by 20 the reset button takes all 10 and the others get 0.
        const auto w = getWidth(), h = getHeight();
        auto r = w;
        if (resetButton != nullptr)
        {
            const auto s = juce::jmin (w, h);
            resetButton->setBounds (w - s, 0, s, h);
            r = (w - s) - juce::jmin (w - s, gap);
        }

        const auto b = juce::jmin (r, h);
        browser->setBounds (0, 0, b, h);

        const auto g = juce::jmin (r - b, gap);
        textEditor->setBounds (b + g, 0, r - b - g, h);

        const auto editorHeight = textEditor->getHeight();
        const auto fontHeight = textEditor->getFont().getHeight();
        if (2.0f * fontHeight <= (float) editorHeight)
            textEditor->setIndents (gap, gap);
        else
        {
            const auto indent = juce::jmax (0, (editorHeight - juce::roundToInt (fontHeight)) / 2);
            textEditor->setIndents (indent, indent);
        }
    }

    void PathBrowser::colourChanged()
    {
        const auto colour = findColour (juce::TextEditor::textColourId);
        // Text already in the editor keeps its own colour, so setting the colour ID alone would
        // affect later text only.
        textEditor->applyColourToAllText (colour, true);
        textEditor->setColour (juce::TextEditor::textColourId, colour);
    }
} // namespace zeltra
