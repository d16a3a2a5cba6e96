namespace zeltra::Button
{
    Menu::Menu (juce::Button* buttonToOwn, const zeltra::Map::Instance& options, juce::PopupMenu::Options::PopupDirection direction)
        : button (buttonToOwn != nullptr ? buttonToOwn : new juce::TextButton())
    {
        addAndMakeVisible (*button);
        button->onClick = [this, &options, direction] {
            // Building the menu or the handler may throw; the click must not carry it into the host.
            try
            {
                showMenu (options, direction);
            }
            catch (...)
            {
                jassertfalse;
            }
        };
    }

    Menu::~Menu() = default;

    void Menu::resized()
    {
        button->setBounds (getLocalBounds());
    }

    void Menu::showMenu (const zeltra::Map::Instance& options, juce::PopupMenu::Options::PopupDirection direction)
    {
        if (onClick)
            onClick();

        auto menu = options.getMenu (true);
        menu.setLookAndFeel (&getLookAndFeel());

        const auto menuOptions = juce::PopupMenu::Options()
                                     .withMinimumWidth (minimumWidth)
                                     .withPreferredPopupDirection (direction)
                                     .withDeletionCheck (*this)
                                     .withTargetComponent (this);

        // The menu can answer after this component is gone (a closed editor): the handler then never runs,
        // and nothing it throws reaches the message loop.
        juce::Component::SafePointer<Menu> safe (this);
        menu.showMenuAsync (menuOptions, [safe, handler = action (actionArgument)] (int code) {
            if (safe == nullptr || ! handler)
                return;

            try
            {
                handler (code);
            }
            catch (...)
            {
                jassertfalse;
            }
        });
    }
} // namespace zeltra::Button
