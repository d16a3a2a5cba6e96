namespace zeltra::Button
{
    Group::Group (const juce::String& componentID, const juce::var& initialValue, const Map::Instance& map)
        : zeltra::Component (componentID), value (initialValue), optionMap (map), lastSeenValue (value.toString())
    {
        value.addListener (this);
    }

    Group::~Group()
    {
        value.removeListener (this);

        for (auto& button : buttons)
            button->getToggleStateValue().removeListener (this);
    }

    int Group::getRadioGroupID (const juce::String& componentID)
    {
        const auto hash = componentID.hashCode();
        return hash != 0 ? hash : 1;
    }

    void Group::addButton (std::unique_ptr<juce::Button> button)
    {
        if (button == nullptr)
            return;

        button->setClickingTogglesState (true);
        button->setRadioGroupId (getRadioGroupID (getComponentID()));
        button->getToggleStateValue().addListener (this);
        addAndMakeVisible (*button);
        buttons.push_back (std::move (button));
        resized();

        // Counts from 0 until the first button notification and from 1 after it, so it never passes the
        // previous count; checked all the same.
        if (juce::isPositiveAndBelow (selectedIndex, (int) buttons.size()))
            buttons[(size_t) selectedIndex]->setToggleState (true, juce::dontSendNotification);
    }

    void Group::resized()
    {
        const auto bounds = getLocalBounds();

        if (bounds.getWidth() <= 0 || bounds.getHeight() <= 0 || buttons.empty())
            return;

        if (onLayout)
        {
            onLayout (bounds);
            return;
        }

        auto box = zeltra::FlexBox::row;
        const auto width = (float) bounds.getWidth() / (float) buttons.size();

        for (auto& button : buttons)
            box.items.add (juce::FlexItem (*button).withWidth (width).withHeight ((float) bounds.getHeight()));

        box.performLayout (bounds.toFloat());
    }

    std::optional<int> Group::findShownCode() const
    {
        if (const auto code = optionMap.find (value.toString()))
            return code;

        // A stored name outside the map (a hand-edited state or preset) shows the default's button.
        try
        {
            return optionMap.find (optionMap.getDefaultValue());
        }
        catch (const std::out_of_range&)
        {
            return std::nullopt;
        }
    }

    void Group::valueChanged (juce::Value& changed)
    {
        if (onValueChange)
            onValueChange (changed);

        for (size_t i = 0; i < buttons.size(); ++i)
        {
            auto& button = *buttons[i];

            if (! changed.refersToSameSourceAs (button.getToggleStateValue()))
                continue;

            selectedIndex = (int) i + 1;
            const auto option = optionMap.map.find (selectedIndex);

            // Only a button that is on names a choice: the one switched off by the same click says
            // nothing new. A value written from outside whose own notification is still on its way wins
            // over a button notification from before it, and the default's button standing in for a
            // foreign name is no choice either, so that name stays stored until the user picks an option.
            if (option == optionMap.map.end() || ! button.getToggleState())
                continue;

            const auto current = value.toString();
            const auto outsideWritePending = current != lastSeenValue;
            const auto standsInForForeignName = ! optionMap.find (current).has_value() && findShownCode() == selectedIndex;

            if (current != option->second && ! outsideWritePending && ! standsInForForeignName)
            {
                lastSeenValue = option->second;
                value = option->second;
            }
        }

        if (changed.refersToSameSourceAs (value))
        {
            lastSeenValue = value.toString();

            if (const auto code = findShownCode(); code.has_value() && *code >= 1 && *code <= (int) buttons.size())
                buttons[(size_t) *code - 1]->setToggleState (true, juce::dontSendNotification);
        }
    }
} // namespace zeltra::Button

namespace zeltra::Buttons
{
    EighthNote::EighthNote (const juce::String& buttonName) : juce::Button (buttonName)
    {
    }

    EighthNote::~EighthNote() = default;

    void EighthNote::paintButton (juce::Graphics& g, bool highlighted, bool down)
    {
        Buttons::paintButton (g, highlighted, down, *this, eighthNoteImages, SVG::PathStyle::fill, getIconStroke(), 0);
    }
} // namespace zeltra::Buttons
