#pragma once

namespace zeltra
{
    class Model;
}

namespace zeltra::View
{
    /** Reads the editor's layout drawing and holds the component factories, keyed by component type
        name. One exists per plug-in instance; it outlives every editor, so factories registered by the
        first editor serve the later ones. It never changes the two documents, which its owner keeps
        alive for its whole life. Message thread only. */
    class Manager
    {
    public:
        struct FunctionMap
        {
            using Create = std::function<std::unique_ptr<juce::Component>()>;
            using Attach = std::function<void (juce::Component*, zeltra::Model&)>;
            using SetImage = std::function<void (juce::Component*, const juce::Image&)>;

            FunctionMap() = default;
            ~FunctionMap();

            std::unordered_map<juce::String, Create> create;
            std::unordered_map<juce::String, Attach> attach;
            std::unordered_map<juce::String, SetImage> setImage;

            JUCE_DECLARE_NON_COPYABLE (FunctionMap)
        };

        /** Keeps both pointers; reads neither document and cannot fail. Either may be null. */
        Manager (const juce::XmlElement* parameterLayout, const juce::XmlElement* interfaceLayout) noexcept;

        /** Enters the three factories under a type name; a name already present in a map keeps its
            first entry there. */
        void registerFactories (const juce::String& typeName,
                                FunctionMap::Create create,
                                FunctionMap::Attach attach,
                                FunctionMap::SetImage setImage);

        /** Registers a default-constructed T under a type name. Its attach entry calls T::attachTo with
            the model when the component given is a T (types without attachTo attach nothing). */
        template <typename T>
        void registerComponent (juce::StringRef typeName)
        {
            registerFactories (
                juce::String (typeName),
                [] { return std::unique_ptr<juce::Component> (std::make_unique<T>()); },
                [] (juce::Component* component, zeltra::Model& model) {
                    if constexpr (requires (T & t) { t.attachTo (model); })
                    {
                        if (auto* typed = dynamic_cast<T*> (component))
                            typed->attachTo (model);
                    }
                    else
                    {
                        juce::ignoreUnused (component, model);
                    }
                },
                [] (juce::Component*, const juce::Image&) {});
        }

        /** A new component of a registered type; throws std::invalid_argument for an unknown type. */
        std::unique_ptr<juce::Component> create (juce::StringRef typeName);

        /** The width and height of the orientation's "bounds" rectangle (the whole drawing's when there
            is none) times the scale, rounded; (0, 0) without a drawing. */
        std::pair<int, int> getUIsize (juce::StringRef orientation, float scale) const;

        const juce::XmlElement* getParameterLayout() const noexcept { return parameterLayout; }
        const juce::XmlElement* getInterfaceLayout() const noexcept { return interfaceLayout; }
        FunctionMap& getFunctionMap() noexcept { return functionMap; }
        const FunctionMap& getFunctionMap() const noexcept { return functionMap; }

    private:
        const juce::XmlElement* parameterLayout;
        const juce::XmlElement* interfaceLayout;
        FunctionMap functionMap;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Manager)
    };
} // namespace zeltra::View
