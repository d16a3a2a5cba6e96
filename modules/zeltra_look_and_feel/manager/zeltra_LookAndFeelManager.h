#pragma once

namespace zeltra::LookAndFeel
{
    /** The editor's registry of look-and-feel factories, keyed by component type name, and the owner of the
        look-and-feels made for the components of the current view, keyed by component ID. It dies with the
        editor, after the view, so no component outlives the look-and-feel that draws it. Message thread only. */
    class Manager
    {
    public:
        struct FunctionMap
        {
            using Create = std::function<std::unique_ptr<juce::LookAndFeel>()>;
            using SetImage = std::function<void (juce::LookAndFeel*, const juce::Image&)>;

            FunctionMap() = default;
            ~FunctionMap();

            std::unordered_map<juce::String, Create> create;
            std::unordered_map<juce::String, std::unique_ptr<juce::LookAndFeel>> instances;
            std::unordered_map<juce::String, SetImage> setImage;

            JUCE_DECLARE_NON_COPYABLE (FunctionMap)
        };

        Manager() = default;

        /** Enters a factory that makes a new T from copies of the arguments taken now; a name that is
            already registered keeps its first factory. */
        template <typename T, typename... Args>
        void registerLookAndFeel (const juce::String& typeName, Args&&... args)
        {
            static_assert (std::is_base_of_v<juce::LookAndFeel, T>, "a registered look-and-feel must be a juce::LookAndFeel");
            static_assert (std::is_constructible_v<T, const std::decay_t<Args>&...>,
                           "T must be constructible from copies of the registered arguments");

            if (functionMap.create.count (typeName) != 0)
                return;

            functionMap.create.emplace (typeName, [... arguments = std::decay_t<Args> (std::forward<Args> (args))] {
                return std::unique_ptr<juce::LookAndFeel> (std::make_unique<T> (arguments...));
            });
        }

        /** A new look-and-feel for the type; null when none is registered. */
        std::unique_ptr<juce::LookAndFeel> create (const juce::String& typeName) const;

        /** The look-and-feel kept for a component ID; null when there is none. */
        juce::LookAndFeel* getInstance (const juce::String& componentID) const;

        FunctionMap& getFunctionMap() noexcept { return functionMap; }
        const FunctionMap& getFunctionMap() const noexcept { return functionMap; }

    private:
        FunctionMap functionMap;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Manager)
    };
} // namespace zeltra::LookAndFeel
