/*
 * Ties a value that holds an option's name to a button, with a map translating between names and
 * item codes. Options opens a menu at a click and stores the chosen name through menuItemChosen.
 * ToggleValue flips between two codes: a click writes the value, and the value's change message
 * then updates the button and calls onValueChange, so changes from elsewhere take the same path.
 * ToggleAppearance is a ToggleValue whose start is first reduced to one of two codes.
 */
namespace zeltra::Button
{
    namespace
    {
        // A click writes the name of one of these two codes. For display only offCode counts as
        // off, so a map entry with code 3 shows the button on.
        constexpr int offCode = 1;
        constexpr int onCode = 2;

        // The widgets require a button; a missing one gets a plain toggle so the widget still works.
        std::unique_ptr<juce::Button> orPlainButton (std::unique_ptr<juce::Button> button)
        {
            jassert (button != nullptr);
            return button != nullptr ? std::move (button) : std::make_unique<juce::ToggleButton>();
        }

        // Gives an empty string for an unknown code, which buttonClicked takes as a sign to leave
        // the value alone.
        juce::String nameOfCode (const Map::Instance& map, int code)
        {
            const auto found = map.map.find (code);
            return found != map.map.end() ? found->second : juce::String();
        }
    } // namespace

    Options::Options (const juce::String& nameToUse, const Map::Instance& map, std::unique_ptr<juce::Button> buttonToUse, juce::var startValue, juce::PopupMenu::Options::PopupDirection directionToUse)
        : zeltra::Component (nameToUse),
          optionMap (map),
          value (startValue),
          button (orPlainButton (std::move (buttonToUse))),
          name (nameToUse),
          direction (directionToUse)
    {
        addAndMakeVisible (*button);
        button->onClick = [this] { showMenu(); };
    }

    Options::~Options() = default;

    void Options::resized()
    {
        button->setBounds (getLocalBounds());
    }

    juce::PopupMenu Options::getMenu() const
    {
        juce::PopupMenu menu;
        menu.addSectionHeader (name.replace ("_", " "));
        menu.addSeparator();

        // Has no code when the value's name is not in the map; the menu then opens with no item
        // ticked.
        const auto current = optionMap.find (value.toString());

        for (const auto& [code, option] : optionMap.map)
            menu.addItem (code, option, true, current.has_value() && *current == code);

        return menu;
    }

    void Options::showMenu()
    {
        auto menu = getMenu();
        menu.setLookAndFeel (&getLookAndFeel());

        const auto current = optionMap.find (value.toString());
        menu.showMenuAsync (juce::PopupMenu::Options()
                                .withPreferredPopupDirection (direction)
                                .withDeletionCheck (*this)
                                .withTargetComponent (this),
                            action (current.value_or (0)));
    }

    std::function<void (int)> Options::action (int currentCode)
    {
        juce::ignoreUnused (currentCode);

        // JUCE still calls a dismissed menu's handler after its target is deleted.
        return [safeThis = juce::Component::SafePointer<Options> (this)] (int itemID) {
            if (auto* options = safeThis.getComponent())
                options->menuItemChosen (itemID);
        };
    }

    void Options::menuItemChosen (int itemID)
    {
        // Code 0 means the menu was dismissed. Picking the current option again also leaves the
        // value alone and does not call onValueChange.
        if (itemID != 0)
        {
            const auto chosen = optionMap.map.find (itemID);

            if (chosen != optionMap.map.end() && value.getValue() != juce::var (chosen->second))
            {
                value = chosen->second;

                if (onValueChange)
                    onValueChange();
            }
        }

        repaint();
    }

    //==============================================================================
    ToggleValue::ToggleValue (const juce::String& componentID, const Map::Instance& map, std::unique_ptr<juce::Button> buttonToUse, const juce::String& startName)
        : zeltra::Component (componentID),
          optionMap (map),
          // Made with its start value rather than set, so the start sends no change message.
          value (startName.isNotEmpty() ? startName : map.getDefaultValue()),
          button (orPlainButton (std::move (buttonToUse)))
    {
        addAndMakeVisible (*button);
        button->setClickingTogglesState (true);
        showValueOnButton();
        value.addListener (this);
        button->onClick = [this] { buttonClicked(); };
    }

    ToggleValue::~ToggleValue()
    {
        value.removeListener (this);
    }

    void ToggleValue::resized()
    {
        button->setBounds (getLocalBounds());
    }

    void ToggleValue::showValueOnButton()
    {
        // A name the map does not hold shows the button off; the value itself is left alone.
        const auto code = optionMap.find (value.toString());
        // Sent without notification, because this also runs in answer to a value change and must
        // not set off another click.
        button->setToggleState (code.has_value() && *code != offCode, juce::dontSendNotification);
    }

    void ToggleValue::buttonClicked()
    {
        // The button has already flipped when onClick runs, so its state here is the new one.
        const auto name = nameOfCode (optionMap, button->getToggleState() ? onCode : offCode);

        if (name.isNotEmpty())
            value = name;
    }

    void ToggleValue::valueChanged (juce::Value&)
    {
        showValueOnButton();

        if (onValueChange)
            onValueChange();
    }

    //==============================================================================
    namespace
    {
        juce::String resolveStartAppearance (const juce::String& start)
        {
            if (start.isEmpty())
                return {};

            const auto& appearance = Map::Appearance::instance();
            const auto code = appearance.find (start);

            if (! code.has_value())
                return appearance.getDefaultValue();

            // The button has only two positions, so code 3 is settled once, at the start: 2 if
            // dark mode is active at that moment, otherwise 1.
            if (*code == 3)
                return Map::Appearance::get (Platform::get().isDarkModeActive() ? 2 : 1);

            return start;
        }
    } // namespace

    ToggleAppearance::ToggleAppearance (std::unique_ptr<juce::Button> buttonToUse, const juce::String& startAppearance)
        : ToggleValue (Identifier<juce::String>::appearance, Map::Appearance::instance(), std::move (buttonToUse), {})
    {
        if (const auto start = resolveStartAppearance (startAppearance); start.isNotEmpty())
        {
            value = start;
            // The base class is already listening, but a value reports its changes later, from the
            // message loop. Without this call the button would show the map's default until then.
            showValueOnButton();
        }
    }

    ToggleAppearance::~ToggleAppearance() = default;
} // namespace zeltra::Button
