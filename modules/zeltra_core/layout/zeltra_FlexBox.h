#pragma once

namespace zeltra::FlexBox
{
    namespace detail
    {
        inline juce::FlexBox makeSpacedBetween (juce::FlexBox::Direction direction)
        {
            return juce::FlexBox (direction,
                                  juce::FlexBox::Wrap::noWrap,
                                  juce::FlexBox::AlignContent::stretch,
                                  juce::FlexBox::AlignItems::stretch,
                                  juce::FlexBox::JustifyContent::spaceBetween);
        }
    } // namespace detail

    /** Shared layouts without items: copy one and add the items to the copy. */
    inline const juce::FlexBox column { detail::makeSpacedBetween (juce::FlexBox::Direction::column) };
    inline const juce::FlexBox row { detail::makeSpacedBetween (juce::FlexBox::Direction::row) };
} // namespace zeltra::FlexBox
