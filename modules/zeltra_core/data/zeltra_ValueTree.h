#pragma once

namespace zeltra
{
    /** Owns a tree that controls are bound into, and calls back whenever a bound value changes;
        also the search and binding helpers over juce::ValueTree.

        Searches run depth first with the given node itself first and stop at the first hit. */
    class ValueTree : public juce::Value::Listener
    {
    public:
        using Predicate = std::function<bool (const juce::ValueTree&)>;

        ValueTree() = default;

        /** Owns a new empty tree of the type; no callback. */
        explicit ValueTree (const juce::Identifier& type);

        /** Stops listening to the values of every bound control that still exists, so that no control
            calls back into a dead owner. Message thread. */
        ~ValueTree() override;

        /** Called whenever a value this object listens to changes; may be empty. */
        std::function<void()> callback;

        /** The tree that attach binds controls into. */
        std::unique_ptr<juce::ValueTree> tree;

        void valueChanged (juce::Value&) override;

        /** Calls the predicate on the node, then on its descendants depth first, until it returns true.
            Returns whether it did. An empty predicate throws std::bad_function_call. */
        static bool applyFunctionRecursively (const juce::ValueTree& node, const Predicate& predicate);

        /** The first node, the given one included, that has an "id" property equal to id; invalid when none. */
        static juce::ValueTree getChildWithID (const juce::ValueTree& node, const juce::var& id);

        /** The first node, the given one included, of the given type; invalid when none. */
        static juce::ValueTree getChildWithName (const juce::ValueTree& node, const juce::Identifier& type);

        /** A value bound to the property of getChildWithID (node, id); when no node matches it reads as
            void and ignores writes. Change messages arrive asynchronously. */
        static juce::Value getValueFromChildWithID (const juce::ValueTree& node,
                                                    const juce::Identifier& id,
                                                    const juce::Identifier& property,
                                                    juce::UndoManager* undoManager = nullptr);

        /** Binds value to a property of tree's first direct child whose "id" is id. A missing property is
            first set from the value; with no such child the value is left as it was. */
        static void attach (juce::ValueTree& tree,
                            juce::Value& value,
                            const juce::String& id,
                            const juce::String& property,
                            juce::Value::Listener* listener = nullptr,
                            juce::UndoManager* undoManager = nullptr);

        /** Binds the component's value and those of its direct children into owner.tree, under a child
            named after the component's ID: each control gets a node named by its own ID holding its
            "value". A stored value wins over the control's; the owner listens to every bound value.
            Nothing happens for a null component, an empty ID or an unset owner tree. */
        static void attach (ValueTree& owner, juce::Component* component, juce::UndoManager* undoManager = nullptr);

        //==============================================================================
        /** The owned tree as XML; null without a tree. */
        std::unique_ptr<juce::XmlElement> createXml() const;

        /** Sets the property ("value" when empty) of the first grandchild of the grandchild type under the
            owned tree's first child of the child type, without undo; nothing when either is missing. */
        void setValue (const juce::Identifier& childType, const juce::String& grandchildType, const juce::var& newValue, const juce::Identifier& property = {});

        /** A tree of the owned tree's type replaces its properties and children (without undo); otherwise
            the first node of its type (depth first) takes them, or a copy is appended as the last child.
            Without an owned tree, the object comes to own a copy. */
        void insert (const juce::ValueTree& treeToInsert, juce::UndoManager* undoManager = nullptr);

        /** The first node of the type, the given one first and then depth first; when there is none, a new
            empty one appended to the given node. */
        static juce::ValueTree getOrCreateChildWithName (juce::ValueTree& node, const juce::Identifier& type, juce::UndoManager* undoManager = nullptr);

        /** Binds the component's hierarchy into the owned tree, with this object listening to every bound
            control. See the static form. Message thread. */
        void attachAll (juce::Component* component, juce::UndoManager* undoManager = nullptr);

        /** Binds a hierarchy into the tree: the component's node is the tree itself when its ID is the
            tree's type, otherwise the first node of that type (created when missing). A child with children
            that carry IDs is a container with a node of its own (found anywhere in the tree, else under its
            parent's node); any other child with an ID is a control whose value becomes the property named
            by its ID on its container's node. A stored property wins over the control's value. Controls that
            Value::getFrom does not know are skipped. The listener, when given, hears every bound control and
            must outlive the controls. Nothing happens for a null component or one without an ID. */
        static void attachAll (juce::ValueTree& tree, juce::Component* component, ValueTree* listener, juce::UndoManager* undoManager = nullptr);

        /** Reads an XML file through the capped reader (size, document types, entities and nesting refused)
            and merges it into the target. False, with nothing changed, when the file cannot be read, gives no
            tree or is of another root type. Message thread, like the tree it changes. */
        static bool loadFromFile (juce::ValueTree& target, const juce::File& file);

        /** Merges the source into the target without replacing any target node: properties are set (target
            properties the source lacks stay), the n-th child of each type merges into the target's n-th child
            of that type, and source children without a partner are appended as copies. A source of another
            root type, or an invalid tree, is refused: false and nothing changed. */
        static bool merge (juce::ValueTree& target, const juce::ValueTree& source);

    private:
        void listenTo (juce::Component& control);

        static void bindToProperty (juce::Value& value, juce::ValueTree node, const juce::Identifier& property, juce::UndoManager* undoManager);
        static void attachChildren (juce::ValueTree& tree, juce::ValueTree& node, juce::Component& component, ValueTree* listener, juce::UndoManager* undoManager);
        static void mergeInto (juce::ValueTree& target, const juce::ValueTree& source);

        // Controls may die before their owner: their values then remove the listener themselves.
        std::vector<juce::Component::SafePointer<juce::Component>> listenedControls;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueTree)
    };

    /** The juce::Value behind a control of any supported kind. */
    struct Value
    {
        Value() = delete;

        /** Tries, in order: juce::Slider, juce::Label, juce::TextEditor, juce::ComboBox, zeltra::Component,
            juce::Button. For anything else, or null, one shared value that holds void; never bind or
            write it (check isNonVoid first). */
        static juce::Value& getFrom (juce::Component* component);

        /** Whether getFrom knows the component's kind (and so does not hand out the shared fallback). */
        static bool isSupported (juce::Component* component);

        /** True when the value getFrom finds holds something other than void. */
        static bool isNonVoid (juce::Component* component);
    };

    /** Search helpers over juce::XmlElement. Element names compare ignoring case, attribute names exactly;
        text nodes are not elements and are never matched. */
    struct XML
    {
        XML() = delete;

        /** The first element, the given one first and then depth first, whose attribute equals value
            ignoring case (a missing attribute counts as empty); null when none. */
        static juce::XmlElement* getChildByAttribute (juce::XmlElement* element, juce::StringRef attribute, juce::StringRef value);
        static const juce::XmlElement* getChildByAttribute (const juce::XmlElement* element, juce::StringRef attribute, juce::StringRef value)
        {
            return getChildByAttribute (const_cast<juce::XmlElement*> (element), attribute, value);
        }

        /** The first direct child with that tag name, else the first found in each child's subtree in
            turn; the element itself is not compared. Null when none. */
        static juce::XmlElement* getChildByName (juce::XmlElement* element, juce::StringRef name);
        static const juce::XmlElement* getChildByName (const juce::XmlElement* element, juce::StringRef name)
        {
            return getChildByName (const_cast<juce::XmlElement*> (element), name);
        }

        /** Calls function on the element, then on every descendant element in document order. */
        template <typename Function>
        static void applyFunctionRecursively (juce::XmlElement* element, Function&& function)
        {
            if (element == nullptr)
                return;

            function (element);

            for (auto* child : element->getChildIterator())
                if (! child->isTextElement())
                    applyFunctionRecursively (child, function);
        }
    };
} // namespace zeltra
