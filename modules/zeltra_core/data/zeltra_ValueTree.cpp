namespace zeltra
{
    namespace
    {
        using Ids = zeltra::Identifier<juce::Identifier>;
    }

    ValueTree::~ValueTree()
    {
        for (auto& control : listenedControls)
            if (auto* alive = control.getComponent())
                Value::getFrom (alive).removeListener (this);
    }

    void ValueTree::listenTo (juce::Component& control)
    {
        Value::getFrom (&control).addListener (this);

        std::erase_if (listenedControls, [] (const auto& entry) { return entry.getComponent() == nullptr; });
        const auto known = std::any_of (listenedControls.begin(), listenedControls.end(), [&control] (const auto& entry) {
            return entry.getComponent() == &control;
        });
        if (! known)
            listenedControls.emplace_back (&control);
    }

    void ValueTree::valueChanged (juce::Value&)
    {
        if (callback)
            callback();
    }

    bool ValueTree::applyFunctionRecursively (const juce::ValueTree& node, const Predicate& predicate)
    {
        if (predicate (node))
            return true;

        for (const auto& child : node)
            if (applyFunctionRecursively (child, predicate))
                return true;

        return false;
    }

    juce::ValueTree ValueTree::getChildWithID (const juce::ValueTree& node, const juce::var& id)
    {
        juce::ValueTree found;

        // A node must have the property: var equality would let a void property match an empty id.
        applyFunctionRecursively (node, [&] (const juce::ValueTree& candidate) {
            if (! (candidate.hasProperty (Ids::id) && candidate.getProperty (Ids::id) == id))
                return false;

            found = candidate;
            return true;
        });

        return found;
    }

    juce::ValueTree ValueTree::getChildWithName (const juce::ValueTree& node, const juce::Identifier& type)
    {
        juce::ValueTree found;

        applyFunctionRecursively (node, [&] (const juce::ValueTree& candidate) {
            if (! candidate.hasType (type))
                return false;

            found = candidate;
            return true;
        });

        return found;
    }

    juce::Value ValueTree::getValueFromChildWithID (const juce::ValueTree& node,
                                                    const juce::Identifier& id,
                                                    const juce::Identifier& property,
                                                    juce::UndoManager* undoManager)
    {
        return getChildWithID (node, id.toString()).getPropertyAsValue (property, undoManager, false);
    }

    void ValueTree::attach (juce::ValueTree& tree,
                            juce::Value& value,
                            const juce::String& id,
                            const juce::String& property,
                            juce::Value::Listener*,
                            juce::UndoManager*)
    {
        auto child = tree.getChildWithProperty (Ids::id, id);

        if (! child.isValid() || property.isEmpty())
            return;

        const juce::Identifier name (property);

        if (! child.hasProperty (name))
            child.setProperty (name, value.getValue(), nullptr);

        value.referTo (child.getPropertyAsValue (name, nullptr, false));
    }

    void ValueTree::attach (ValueTree& owner, juce::Component* component, juce::UndoManager*)
    {
        if (component == nullptr || owner.tree == nullptr)
            return;

        const auto componentID = component->getComponentID();

        if (componentID.isEmpty())
            return;

        auto& root = *owner.tree;
        const juce::Identifier containerType (String::toValidID (componentID, false));
        auto container = root.getChildWithName (containerType);

        if (! container.isValid())
        {
            container = juce::ValueTree (containerType);
            root.appendChild (container, nullptr);
        }

        const auto bind = [&] (juce::Component* control) {
            const auto controlID = control->getComponentID();

            if (controlID.isEmpty() || ! Value::isNonVoid (control))
                return;

            auto& value = Value::getFrom (control);
            const juce::Identifier nodeType (controlID);
            auto node = container.getChildWithName (nodeType);

            if (! node.isValid())
            {
                node = juce::ValueTree (nodeType);
                node.setProperty (Ids::value, value.getValue(), nullptr);
                container.appendChild (node, nullptr);
            }

            owner.listenTo (*control);
            value.referTo (node.getPropertyAsValue (Ids::value, nullptr, false));
        };

        bind (component);

        for (auto* child : component->getChildren())
            bind (child);
    }

    juce::Value& Value::getFrom (juce::Component* component)
    {
        if (auto* slider = dynamic_cast<juce::Slider*> (component))
            return slider->getValueObject();

        if (auto* label = dynamic_cast<juce::Label*> (component))
            return label->getTextValue();

        if (auto* editor = dynamic_cast<juce::TextEditor*> (component))
            return editor->getTextValue();

        if (auto* comboBox = dynamic_cast<juce::ComboBox*> (component))
            return comboBox->getSelectedIdAsValue();

        if (auto* widget = dynamic_cast<zeltra::Component*> (component))
            return widget->getValueObject();

        if (auto* button = dynamic_cast<juce::Button*> (component))
            return button->getToggleStateValue();

        // Shared by every unknown control: cut loose from whatever a careless caller bound it to.
        static juce::Value empty;
        empty.referTo (juce::Value());
        return empty;
    }

    bool Value::isNonVoid (juce::Component* component)
    {
        return ! Value::getFrom (component).getValue().isVoid();
    }

    juce::XmlElement* XML::getChildByAttribute (juce::XmlElement* element, juce::StringRef attribute, juce::StringRef value)
    {
        if (element == nullptr || element->isTextElement())
            return nullptr;

        if (element->getStringAttribute (attribute).equalsIgnoreCase (value))
            return element;

        for (auto* child : element->getChildIterator())
            if (auto* found = getChildByAttribute (child, attribute, value))
                return found;

        return nullptr;
    }

    juce::XmlElement* XML::getChildByName (juce::XmlElement* element, juce::StringRef name)
    {
        if (element == nullptr)
            return nullptr;

        for (auto* child : element->getChildIterator())
            if (! child->isTextElement() && child->getTagName().equalsIgnoreCase (name))
                return child;

        for (auto* child : element->getChildIterator())
            if (auto* found = getChildByName (child, name))
                return found;

        return nullptr;
    }
} // namespace zeltra
