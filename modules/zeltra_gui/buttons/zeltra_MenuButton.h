#pragma once

namespace zeltra::Button
{
    /** A button that shows an option map's menu at every click and hands the chosen code (0 when dismissed)
        to the handler that the subclass makes. The answer arrives asynchronously and is dropped when the
        menu button is gone by then. Message thread only. */
    class Menu : public juce::Component
    {
    public:
        /** Takes ownership of the button; the map must outlive the menu button. */
        Menu (juce::Button* button, const zeltra::Map::Instance& options, juce::PopupMenu::Options::PopupDirection direction);
        ~Menu() override;

        void resized() override;

        /** The handler of the chosen item code. */
        virtual std::function<void (int)> action (int argument) = 0;

        juce::Button& getButton() noexcept { return *button; }

        /** Called at every click before the menu is built; empty by default. */
        std::function<void()> onClick;
        int minimumWidth = 170;

    protected:
        std::unique_ptr<juce::Button> button;
        int actionArgument = 0;

    private:
        void showMenu (const zeltra::Map::Instance& options, juce::PopupMenu::Options::PopupDirection direction);

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Menu)
    };
} // namespace zeltra::Button
