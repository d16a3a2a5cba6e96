#pragma once

#include <zeltra_gui/zeltra_gui.h>

namespace varo::test
{
    /** A bar control with a value of its own, standing in for the editor's icon buttons. It counts its
        onAttach calls and paints a ring with its ID's first letter, so a picture shows where it sits. */
    class PlaceholderControl : public zeltra::Component
    {
    public:
        explicit PlaceholderControl (const juce::String& id, const juce::var& initial = "")
            : zeltra::Component (id)
        {
            value = initial;
            onAttach = [this] { ++attachCount; };
        }

        juce::Value& getValueObject() override { return value; }

        void paint (juce::Graphics& g) override
        {
            const auto area = getLocalBounds().toFloat().reduced (1.5f);
            g.setColour (findColour (juce::TextButton::textColourOffId));
            g.drawEllipse (area, 1.5f);
            g.setFont (juce::FontOptions (area.getHeight() * 0.6f));
            g.drawText (getComponentID().substring (0, 1), area, juce::Justification::centred);
        }

        juce::Value value;
        int attachCount = 0;
    };

    /** Stands in for the preset selector: it takes what the other controls leave of its bar. */
    class PlaceholderSelector : public PlaceholderControl,
                                public zeltra::Panel::Sized
    {
    public:
        using PlaceholderControl::PlaceholderControl;

        zeltra::Panel::Width getPanelWidth() const noexcept override { return zeltra::Panel::Width::remainder; }

        void paint (juce::Graphics& g) override
        {
            const auto area = getLocalBounds().toFloat();
            g.setColour (findColour (juce::ComboBox::backgroundColourId));
            g.fillRoundedRectangle (area, 4.0f);
            g.setColour (findColour (juce::ComboBox::textColourId));
            g.setFont (juce::FontOptions (area.getHeight() * 0.6f));
            g.drawText (value.toString(), area.reduced (6.0f, 0.0f), juce::Justification::centredLeft);
        }
    };

    /** Stands in for the A/B page selector: three row heights wide. */
    class PlaceholderPages : public PlaceholderControl,
                             public zeltra::Panel::Sized
    {
    public:
        using PlaceholderControl::PlaceholderControl;

        zeltra::Panel::Width getPanelWidth() const noexcept override { return zeltra::Panel::Width::threeRowHeights; }

        void paint (juce::Graphics& g) override
        {
            auto area = getLocalBounds().toFloat();
            const auto half = area.getWidth() / 2.0f;
            g.setFont (juce::FontOptions (area.getHeight() * 0.6f));
            for (const auto* page : { "A", "B" })
            {
                const auto cell = area.removeFromLeft (half).reduced (1.0f);
                const auto on = value.toString() == page;
                g.setColour (findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
                g.drawRoundedRectangle (cell, 3.0f, 1.0f);
                g.drawText (page, cell, juce::Justification::centred);
            }
        }
    };

    /** The editor's two rows of bar controls, as placeholders: appearance, orientation, preset menu (no
        value), preset selector, settings and about (no value) on top; the A/B pages and the UI scale below. */
    inline zeltra::Panel::Rows makePlaceholderRows()
    {
        zeltra::Panel::Rows rows;
        auto top = std::make_unique<zeltra::Owner<juce::Component>>();
        top->add (std::make_unique<PlaceholderControl> ("APPEARANCE", "LIGHT"));
        top->add (std::make_unique<PlaceholderControl> ("ORIENTATION", "LANDSCAPE"));
        top->add (std::make_unique<PlaceholderControl> ("presetMenu", juce::var()));
        top->add (std::make_unique<PlaceholderSelector> ("PRESET", "INIT"));
        top->add (std::make_unique<PlaceholderControl> ("SETTINGS", juce::var()));
        top->add (std::make_unique<PlaceholderControl> ("aboutBox", juce::var()));
        rows.add (std::move (top));

        auto bottom = std::make_unique<zeltra::Owner<juce::Component>>();
        bottom->add (std::make_unique<PlaceholderPages> ("PAGE", "A"));
        bottom->add (std::make_unique<PlaceholderControl> ("UI_SCALE", "MEDIUM"));
        rows.add (std::move (bottom));
        return rows;
    }
} // namespace varo::test
