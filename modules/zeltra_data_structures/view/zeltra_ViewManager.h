#pragma once

namespace zeltra
{
    class Model;
}

namespace zeltra::View
{
    /** The style of one text element of a layout drawing. */
    struct TextStyle
    {
        juce::String fontFamily;
        juce::uint32 colour = 0xff000000; // ARGB
        float fontSize = 0.0f; // in drawing units
        float kerning = 0.025f; // carried for the drawings' authors; nothing reads it
    };

    /** Component ID -> component type name. */
    using ComponentMap = OrderedMap<juce::String>;
    /** Component ID -> its rectangle. */
    using BoundsMap = OrderedMap<juce::Rectangle<int>>;
    /** Text ID -> text. */
    using TextMap = OrderedMap<juce::String>;
    /** Text ID -> its style. */
    using TextStyleMap = OrderedMap<TextStyle>;

    /** A component class that the layout can bind to the model: the attach entry calls this. */
    template <typename T>
    concept AttachableToModel = requires (T& component, zeltra::Model& model)
    {
        component.attachTo (model);
    };

    /** A class that declares some attachTo: it means to be bound, so it must be AttachableToModel. */
    template <typename T>
    concept DeclaresAttachTo = requires
    {
        &T::attachTo;
    };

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

        /** Keeps both documents alive for its whole life. While the process's shared store exists (an
            editor holds it), the maps read from the drawing are kept there, shared with every manager of
            the same drawing and the same registered types: each instance's first editor would otherwise
            walk the whole drawing again for the same maps. */
        Manager (std::shared_ptr<const juce::XmlElement> parameterLayout, std::shared_ptr<const juce::XmlElement> interfaceLayout) noexcept;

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
            static_assert (std::is_base_of_v<juce::Component, T>, "a registered component must be a juce::Component");
            static_assert (std::is_default_constructible_v<T>, "the layout creates components without arguments");
            // Without this, an attachTo that takes something else would quietly leave the control unbound.
            static_assert (AttachableToModel<T> || ! DeclaresAttachTo<T>, "T::attachTo must accept a zeltra::Model&");

            registerFactories (
                juce::String (typeName),
                [] { return std::unique_ptr<juce::Component> (std::make_unique<T>()); },
                [] (juce::Component* component, zeltra::Model& model) {
                    if constexpr (AttachableToModel<T>)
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

        /** Whether a create factory is registered under the type name (compared exactly). */
        bool isRegistered (juce::StringRef typeName) const;

        //==============================================================================
        // The layout drawing. Every map is rebuilt by walking the drawing in document order; a repeated
        // key keeps its first entry. Only rectangles whose type is registered count as components.

        /** The component ID of one labelled rectangle of the layout drawing ("knob: equaliser q" in the
            group "equaliser" gives "knob_EQUALISER_Q"), or empty. */
        juce::String getComponentID (const juce::XmlElement* element) const;

        /** Every component of the drawing, both orientations, with its type. */
        ComponentMap getComponentMap() const;

        /** The rectangles of one orientation, relative to its "bounds" rectangle; the whole drawing is
            walked when the orientation is empty or has no layout group. */
        BoundsMap getBoundsMap (const juce::String& orientation) const;

        /** The rectangle a labelled rectangle of a registered type stands for, less the offset; empty for
            any other element. Attributes are read as their leading integers ("1326.53" gives 1326). */
        juce::Rectangle<int> getRectangle (const juce::XmlElement* element, int offsetX, int offsetY) const;

        //==============================================================================
        // Other drawings (the about box's), keyed by valid IDs.

        /** The rectangles of registered types with a positive size, not offset. */
        BoundsMap getBoundsMap (const juce::XmlElement* root) const;

        /** getBoundsMap ({}) would quietly mean a null drawing rather than no orientation: say which. */
        BoundsMap getBoundsMap (std::nullptr_t) const = delete;

        /** The identifier form of an element's label (its serif:id, else its id) with spaces removed:
            "logo: zeltra" gives "logo_zeltra". */
        static juce::String getValidID (const juce::XmlElement* element);

        /** Every "rect" with a valid ID, mapped to the part of the ID before its first "_". */
        static ComponentMap getComponentMap (const juce::XmlElement* root);

        /** Every "text" element with a valid ID, mapped to all the text inside it. */
        static TextMap getTextMap (const juce::XmlElement* root);

        /** The distinct texts of the children of the group "text:-<name>", which is looked for among the
            children of the root's first child element; empty when there is none. */
        static juce::StringArray getText (const juce::XmlElement* root, juce::StringRef name);

        /** The last entry of the element's style whose property name is the key ("font-size:14px" for
            "font-size"), or empty. */
        static juce::String getStyle (const juce::XmlElement* element, juce::StringRef key);

        /** The first family of the element's font-family style, without quotes
            ("'OpenSans-Bold', 'Open Sans'" gives "OpenSans-Bold"), or empty. */
        static juce::String getFontFamily (const juce::XmlElement* element);

        /** Every "text" element with a valid ID, mapped to its font family, fill colour and font size. A
            text without a fill is drawn opaque black, as SVG draws it. */
        static TextStyleMap getTextStyleMap (const juce::XmlElement* root);

        /** The width and height of the orientation's "bounds" rectangle (the whole drawing's when there
            is none) times the scale, rounded; (0, 0) without a drawing. */
        std::pair<int, int> getUIsize (juce::StringRef orientation, float scale) const;

        //==============================================================================
        // Factory calls and bitmap images.

        /** Calls the attach entry of the type with the component and the model; throws
            std::invalid_argument "Component: <type> has no attachTo function" when there is none. */
        void attach (const juce::String& typeName, std::unique_ptr<juce::Component>& component, zeltra::Model& model);

        /** Calls the setImage entry of the type; throws std::invalid_argument
            "Component: <type> has no setImage function" when there is none. */
        void setImage (const juce::String& typeName, juce::Component* component, const juce::Image& image);
        void setImage (const juce::String& typeName, std::unique_ptr<juce::Component>& component, const juce::Image& image);

        /** Whether the parameter description has a direct child "image", the image table. */
        bool hasImages() const;

        /** The image table, or null. */
        const juce::XmlElement* getImagesElement() const;

        /** The embedded image the table names (attribute "file") for a layout rectangle, by its "id"
            compared ignoring case; its alternative version (BinaryData::getAlternativeImage) when alternative
            is set and that is embedded. A null
            image without a table, for anything but a "rect" with an id, or without an entry. */
        juce::Image getImage (const juce::XmlElement* element, bool alternative) const;

        /** Component ID -> image for every component of the layout drawing that has one; the first image
            of an ID stays. */
        std::unordered_map<juce::String, juce::Image> getImageMap (bool alternative) const;

        /** 1 when the parameter description holds an "image" element anywhere, else 2 when it holds a
            "g" element, else 0. */
        int getLayoutKind() const;

        /** ComponentID::getType: "knob_EQUALISER_TILT" gives "knob". */
        static juce::String getComponentType (const juce::String& componentID);

        /** Whether the element has a valid ID (getValidID is not empty). */
        static bool hasValidID (const juce::XmlElement* element);

        /** Whether the element's rectangle (of a registered type, not offset) is at least 1 by 1. */
        bool hasArea (const juce::XmlElement* element) const;

        /** The element's fill style as an opaque colour: "#abc" gives 0xffaabbcc, "#2a2a2a" 0xff2a2a2a.
            Without a fill of three or six characters the colour is 0x000000ff, as the layouts have always
            read it. */
        static juce::Colour getFillColour (const juce::XmlElement* element);

        /** factor × the smaller side of the user area / the larger of width and height; the factor itself
            without a user area, or for a size with no positive side. */
        static float getScaleToFit (int width, int height, float factor, std::optional<juce::Rectangle<int>> userArea);

        /** The same for the primary display's user area. */
        static float getScaleToFit (int width, int height, float factor);

        const juce::XmlElement* getParameterLayout() const noexcept { return parameterLayout; }
        const juce::XmlElement* getInterfaceLayout() const noexcept { return interfaceLayout; }

        /** The drawing when this manager keeps it alive, as what is read from it may then be shared
            between managers and editors; null for a manager given a plain pointer. */
        const std::shared_ptr<const juce::XmlElement>& getSharedInterfaceLayout() const noexcept { return interfaceLayoutOwner; }

        /** Whoever may change the registrations gets this; the maps read from the drawing are read anew. */
        FunctionMap& getFunctionMap() noexcept
        {
            forgetLayoutMaps();
            return functionMap;
        }
        const FunctionMap& getFunctionMap() const noexcept { return functionMap; }

        //==============================================================================
        /** What the maps read from a kept drawing depend on: the drawing, and the registered types,
            which decide the rectangles that count (sorted, as registration order changes nothing). The
            key holds the drawing, so no other drawing can come to have its address. */
        struct LayoutSource
        {
            std::shared_ptr<const juce::XmlElement> drawing;
            std::vector<juce::String> registeredTypes;

            bool operator== (const LayoutSource&) const = default;
        };

        /** The shared store's key of a drawing's component map. */
        struct ComponentMapKey
        {
            using Value = ComponentMap;

            LayoutSource source;

            bool operator== (const ComponentMapKey&) const = default;
        };

        /** The shared store's key of a drawing's bounds map for one orientation, as asked for. */
        struct BoundsMapKey
        {
            using Value = BoundsMap;

            LayoutSource source;
            juce::String orientation;

            bool operator== (const BoundsMapKey&) const = default;
        };

    private:
        juce::String getComponentID (const juce::XmlElement& element, const juce::XmlElement* parent) const;
        void forgetLayoutMaps() noexcept;

        ComponentMap readComponentMap() const;
        BoundsMap readBoundsMap (const juce::String& orientation) const;
        std::vector<juce::String> getRegisteredTypes() const;

        const juce::XmlElement* parameterLayout;
        const juce::XmlElement* interfaceLayout;
        FunctionMap functionMap;

        std::shared_ptr<const juce::XmlElement> parameterLayoutOwner, interfaceLayoutOwner;

        // The drawing never changes, so what is read from it depends only on the registrations: each
        // view build and appearance switch would walk all of it (every background outline) for the
        // same maps. Kept here when the drawing is not kept by this manager, or no store exists.
        struct OwnMaps
        {
            std::optional<ComponentMap> componentMap;
            std::map<juce::String, BoundsMap> boundsMaps; // by orientation, as asked for
        };
        mutable OwnMaps ownMaps;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Manager)
    };
} // namespace zeltra::View

template <>
struct std::hash<zeltra::View::Manager::LayoutSource>
{
    std::size_t operator() (const zeltra::View::Manager::LayoutSource& source) const noexcept
    {
        auto seed = zeltra::Graphics::combineHashes (source.drawing.get());
        for (const auto& type : source.registeredTypes)
            seed = zeltra::Graphics::combineHashes (seed, type);
        return seed;
    }
};

template <>
struct std::hash<zeltra::View::Manager::ComponentMapKey>
{
    std::size_t operator() (const zeltra::View::Manager::ComponentMapKey& key) const noexcept
    {
        return std::hash<zeltra::View::Manager::LayoutSource> {}(key.source);
    }
};

template <>
struct std::hash<zeltra::View::Manager::BoundsMapKey>
{
    std::size_t operator() (const zeltra::View::Manager::BoundsMapKey& key) const noexcept
    {
        return zeltra::Graphics::combineHashes (key.source, key.orientation);
    }
};
