#pragma once

namespace zeltra
{
    /** The value box of a frequency parameter. It takes a frequency typed in hertz, in kilohertz ("1.5k",
        "2kHz") or as a note name ("A4"), and carries a row of three mode buttons across its top: an eighth
        note, "Hz" and "KHz". The mode is stored as "mode" of the parameter's node in the state tree and,
        under a seven-segment look-and-feel, sets how the value reads; typing a value switches the mode to
        the form it was typed in. The box may follow a sibling toggle or slider that switches its stage on
        and off, and is disabled while the plug-in is bypassed. Message thread only.

        Create it as the other value boxes: construct, set the component ID ("textBox_" and the parameter
        ID), optionally setEnableComponentID, add it to the common parent, and attach it once every
        sibling exists. */
    class FrequencyTextBox : public SliderTextBox,
                             public juce::Value::Listener
    {
    public:
        /** The modes by code, which are the seven-segment read-out modes: 1 "note", 2 "Hz", 3 "KHz"; the
            default is "note". */
        struct Mode : public Map::Instance
        {
            Mode();

            static const Mode& instance();
        };

        FrequencyTextBox();
        ~FrequencyTextBox() override;

        void lookAndFeelChanged() override;
        void enablementChanged() override;
        void resized() override;

        /** Binds the value box as SliderTextBox does, builds the mode row ("mode_" and the parameter ID)
            bound to the parameter node's "mode", follows the host bypass and the enable sibling. Throws
            std::out_of_range as SliderTextBox does for an unknown parameter. */
        void attachTo (Model& model) override;

        void valueChanged (juce::Value&) override;

        /** The component ID of the sibling whose toggle state or slider value enables the box; read by
            the next attachTo. */
        void setEnableComponentID (const juce::String& componentID);

        /** Follows the enable sibling; a box without one (or whose sibling is missing) is enabled. */
        void updateEnablement();

        /** The value typed text stands for; sets the mode row to the form of the text. A note name gives
            its frequency, a kilo value a thousand times its number, anything else its leading number. A
            note outside 0 to 163 is no note and reads as plain text. */
        double getValueFromTypedText (const juce::String& text);

        Button::Group* getModeGroup() const noexcept { return group.get(); }

        static constexpr int inset = 4;
        static constexpr int groupHeight = 30;

    private:
        void createModeGroup (Model& model);
        void bindEnableSibling();
        void setMode (int code);

        juce::String enableComponentID;
        juce::Value bypassValue;
        juce::Value enableValue;
        std::unique_ptr<Button::Group> group;
        bool enableValueBound = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FrequencyTextBox)
    };
} // namespace zeltra
