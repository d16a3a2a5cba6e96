/*
 * Draws a pair of page buttons and a copy button, and moves parameter values between the live
 * model and two stored pages. A click on a page button writes that page's name to the shared
 * value, then loads the stored page into the model. The value's listener brings the toggle states
 * into line, so a change of value from elsewhere updates the buttons too. Copying goes the other
 * way, from live parameters into the page not in use. The bypass parameter is left out of both
 * transfers.
 */
namespace zeltra
{
    namespace
    {
        using PageID = Identifier<juce::Identifier>;
        using PageText = Identifier<juce::String>;
    } // namespace

    PageSelector::TextButton::~TextButton() = default;

    void PageSelector::TextButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
    {
        const auto off = findColour (juce::TextButton::textColourOffId);
        const auto on = findColour (juce::TextButton::textColourOnId);

        // A look-and-feel whose font is not registered throws; a paint must not.
        juce::Font font { juce::FontOptions() };
        try
        {
            font = getLookAndFeel().getTextButtonFont (*this, getHeight());
        }
        catch (const std::exception&)
        {
        }
        font.setHeight (0.8f * (float) getHeight());

        // Hover or press takes precedence over the disabled look, and both override the toggle
        // colour.
        auto colour = getToggleState() ? on : off;
        if (shouldDrawButtonAsHighlighted || shouldDrawButtonAsDown)
            colour = on.brighter (0.4f);
        else if (! isEnabled())
            colour = off.darker (0.4f);

        g.setFont (font);
        g.setColour (colour);
        // The text is inset by 4 on each side; the clamp keeps a button 6 high from giving a
        // height of -2.
        g.drawText (getButtonText(), juce::Rectangle<int> (4, 4, std::max (0, getWidth() - 8), std::max (0, getHeight() - 8)), juce::Justification::centred, true);
    }

    //==============================================================================
    PageSelector::PageSelector (zeltra::Model& modelToUse, std::unique_ptr<juce::Button> copyButton)
        : zeltra::Component (PageText::page),
          pages (Map::Page::instance()),
          model (modelToUse),
          value (Map::Page::instance().map.at (0))
    {
        buttons.add (std::make_unique<TextButton> (pages.map.at (0)));
        buttons.add (std::make_unique<TextButton> (pages.map.at (1)));
        // The copy button must be added third, since the code below reaches it as index 2 and uses
        // indices 0 and 1 as page codes.
        buttons.add (copyButton != nullptr ? std::move (copyButton) : std::make_unique<zeltra::Buttons::CopyAB>());
        buttons.forEach ([this] (juce::Button& button) { addAndMakeVisible (button); });

        for (int code = 0; code < 2; ++code)
        {
            auto& button = buttons[(std::size_t) code];
            button.setClickingTogglesState (true);
            button.setRadioGroupId (getRadioGroupID());
            button.onClick = [this, code] { invokeCatching ([this, code] { switchTo (code); }); };
        }

        buttons[2].onClick = [this] { invokeCatching ([this] { copyToOtherPage(); }); };
        value.addListener (this);
    }

    PageSelector::~PageSelector()
    {
        value.removeListener (this);
    }

    int PageSelector::getRadioGroupID()
    {
        // Each instance gets the same ID, which is harmless because JUCE applies a radio group
        // only among children of one parent.
        return PageText::page.hashCode();
    }

    int PageSelector::getCurrentPageCode() const
    {
        return pages.getCodeOrDefault (value.toString());
    }

    void PageSelector::switchTo (int pageCode)
    {
        // The current page follows the parameters only when the store flushes; an edit made just before
        // the switch must reach it first, or coming back would lose it.
        model.flushParameters();

        // A fresh instance has no pages until a preset loads; the first switch makes them from the live
        // values, so the page left keeps what was set on it.
        model.makeComparePages();

        const auto name = pages.map.at (pageCode);
        value = name;

        std::unique_ptr<juce::XmlElement> xml;
        // The XML is a detached copy, so removing the bypass below leaves the stored page as it
        // was.
        if (const auto page = model.state.getChildWithName (PageID::page).getChildWithProperty (PageID::id, name); page.isValid())
            xml = page.createXml();

        if (xml == nullptr)
            return;

        // The master bypass is the host's, not part of what is compared.
        for (auto* child = xml->getFirstChildElement(); child != nullptr;)
        {
            // Fetched before the removal, which deletes the child and its link to the next one.
            auto* next = child->getNextElement();
            if (child->getStringAttribute (PageText::id) == PageText::bypass)
                xml->removeChildElement (child, true);
            child = next;
        }

        model.loadPreset (xml.get());
    }

    void PageSelector::copyToOtherPage()
    {
        const auto otherCode = getCurrentPageCode() == 0 ? 1 : 0;
        auto other = ValueTree::getChildWithID (model.state, pages.map.at (otherCode));
        if (! other.isValid())
            return;

        // Each child is a handle to shared tree data, so setting a property on this copy changes
        // the stored page itself.
        for (auto child : other)
        {
            const auto parameterID = child[PageID::id].toString();
            if (parameterID == PageText::bypass)
                continue;

            // Reads the live value directly, so no flush is needed first; an ID the model doesn't
            // know keeps its stored value.
            if (auto* raw = model.getRawParameterValue (parameterID))
                child.setProperty (PageID::value, (double) raw->load(), nullptr);
        }
    }

    void PageSelector::valueChanged (juce::Value&)
    {
        invokeCatching ([this] {
            const auto code = getCurrentPageCode();
            // Without notification, as a click message here would run switchTo again and reload
            // the page.
            buttons[(std::size_t) code].setToggleState (true, juce::dontSendNotification);
            buttons[code == 0 ? 1u : 0u].setToggleState (false, juce::dontSendNotification);
            // The copy button's toggle state shows which page is current: off for code 0, on for
            // code 1.
            buttons[2].setToggleState (code != 0, juce::dontSendNotification);
        });
    }

    void PageSelector::resized()
    {
        const auto w = getWidth(), h = getHeight();
        auto row = zeltra::FlexBox::row;
        buttons.forEach ([&] (juce::Button& button) {
            // With no growth and a zero basis, the minimum width sets the size: a width of 100
            // gives three buttons of 33 and leaves one pixel over.
            row.items.add (juce::FlexItem (button).withFlex (0.0f, 1.0f, 0.0f).withMinWidth ((float) (w / 3)).withMinHeight ((float) h));
        });
        row.performLayout (juce::Rectangle<float> (0.0f, 0.0f, (float) w, (float) h));
    }
} // namespace zeltra
