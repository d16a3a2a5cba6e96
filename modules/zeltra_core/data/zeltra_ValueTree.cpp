namespace zeltra
{
    namespace
    {
        using Ids = zeltra::Identifier<juce::Identifier>;
    }

    ValueTree::~ValueTree()
    {
        // The safe pointers of deleted controls read as null and are skipped. For the others, the
        // same getFrom lookup as in listenTo leads back to the value that holds the listener.
        for (auto& control : listenedControls)
            if (auto* alive = control.getComponent())
                Value::getFrom (alive).removeListener (this);
    }

    void ValueTree::listenTo (juce::Component& control)
    {
        Value::getFrom (&control).addListener (this);

        // Drops the entries of deleted controls on each call, so the list does not keep growing
        // when an interface is rebuilt for the same owner. Attaching a known control again adds no
        // second entry, and JUCE ignores a listener it already has.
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

        bindToProperty (value, child, juce::Identifier (property), nullptr);
    }

    void ValueTree::bindToProperty (juce::Value& value, juce::ValueTree node, const juce::Identifier& property, juce::UndoManager* undoManager)
    {
        // Has to come before referTo, which makes the value take over what the property holds. A
        // control at 0.5 with no stored property writes 0.5 first and keeps it; with 0.8 stored,
        // it changes to 0.8. Without this step a missing property would turn the control's value
        // void.
        if (! node.hasProperty (property))
            node.setProperty (property, value.getValue(), undoManager);

        value.referTo (node.getPropertyAsValue (property, undoManager, false));
    }

    //==============================================================================
    ValueTree::ValueTree (const juce::Identifier& type)
        : tree (std::make_unique<juce::ValueTree> (type))
    {
    }

    std::unique_ptr<juce::XmlElement> ValueTree::createXml() const
    {
        return tree == nullptr ? nullptr : tree->createXml();
    }

    void ValueTree::setValue (const juce::Identifier& childType, const juce::String& grandchildType, const juce::var& newValue, const juce::Identifier& property)
    {
        if (tree == nullptr || grandchildType.isEmpty())
            return;

        auto grandchild = tree->getChildWithName (childType).getChildWithName (juce::Identifier (grandchildType));

        if (grandchild.isValid())
            grandchild.setProperty (property.isNull() ? Ids::value : property, newValue, nullptr);
    }

    void ValueTree::insert (const juce::ValueTree& treeToInsert, juce::UndoManager* undoManager)
    {
        if (! treeToInsert.isValid())
            return;

        if (tree == nullptr)
        {
            tree = std::make_unique<juce::ValueTree> (treeToInsert.createCopy());
            return;
        }

        if (treeToInsert.getType() == tree->getType())
        {
            // The root node itself stays, but its children are removed and replaced by copies, so
            // values bound to the old child nodes no longer follow this tree. merge() keeps the
            // nodes instead.
            tree->copyPropertiesAndChildrenFrom (treeToInsert, nullptr);
            return;
        }

        // The search covers every depth, so a node nested further down is updated where it stands.
        // The appended tree is a copy because a node can have only one parent.
        if (auto node = getChildWithName (*tree, treeToInsert.getType()); node.isValid())
            node.copyPropertiesAndChildrenFrom (treeToInsert, undoManager);
        else
            tree->appendChild (treeToInsert.createCopy(), undoManager);
    }

    juce::ValueTree ValueTree::getOrCreateChildWithName (juce::ValueTree& node, const juce::Identifier& type, juce::UndoManager* undoManager)
    {
        if (auto found = getChildWithName (node, type); found.isValid())
            return found;

        juce::ValueTree created (type);
        node.appendChild (created, undoManager);
        return created;
    }

    namespace
    {
        // Tells containers from controls for attachChildren. Children without IDs do not count, so
        // a slider with an unnamed text box is still bound as one control.
        bool hasChildWithID (const juce::Component& component)
        {
            const auto children = component.getChildren();
            return std::any_of (children.begin(), children.end(), [] (const juce::Component* child) { return child->getComponentID().isNotEmpty(); });
        }
    } // namespace

    void ValueTree::attachAll (juce::Component* component, juce::UndoManager* undoManager)
    {
        if (tree != nullptr)
            attachAll (*tree, component, this, undoManager);
    }

    void ValueTree::attachAll (juce::ValueTree& tree, juce::Component* component, ValueTree* listener, juce::UndoManager* undoManager)
    {
        if (component == nullptr || ! tree.isValid() || component->getComponentID().isEmpty())
            return;

        const juce::Identifier type (component->getComponentID());
        auto node = type == tree.getType() ? tree : getOrCreateChildWithName (tree, type, undoManager);
        attachChildren (tree, node, *component, listener, undoManager);
    }

    void ValueTree::attachChildren (juce::ValueTree& tree, juce::ValueTree& node, juce::Component& component, ValueTree* listener, juce::UndoManager* undoManager)
    {
        for (auto* child : component.getChildren())
        {
            const auto childID = child->getComponentID();

            if (hasChildWithID (*child))
            {
                // Without an ID there is no node name, so the whole branch is left out, including
                // children that do have IDs.
                if (childID.isEmpty())
                    continue;

                const juce::Identifier type (childID);
                // The search starts at the root, so two containers with the same ID share one
                // node, wherever it sits.
                auto childNode = getChildWithName (tree, type);

                if (! childNode.isValid())
                    childNode = getOrCreateChildWithName (node, type, undoManager);

                attachChildren (tree, childNode, *child, listener, undoManager);
                continue;
            }

            // The fallback value of unknown controls is shared by every instance: binding it would tie
            // them all to one property and pile up listeners.
            if (childID.isEmpty() || ! Value::isSupported (child))
                continue;

            auto& value = Value::getFrom (child);
            bindToProperty (value, node, juce::Identifier (childID), undoManager);

            // Listening begins after the bind, so on a first attach the switch to the stored value
            // does not itself reach the callback.
            if (listener != nullptr)
                listener->listenTo (*child);
        }
    }

    //==============================================================================
    bool ValueTree::loadFromFile (juce::ValueTree& target, const juce::File& file)
    {
        const auto xml = File::parseXmlFile (file);
        if (xml == nullptr)
            return false;

        const auto source = juce::ValueTree::fromXml (*xml);
        return source.isValid() && merge (target, source);
    }

    bool ValueTree::merge (juce::ValueTree& target, const juce::ValueTree& source)
    {
        // A tree of another kind is not a saved copy of this one; taking it would overwrite live state.
        if (! target.isValid() || ! source.isValid() || source.getType() != target.getType())
            return false;

        mergeInto (target, source);
        return true;
    }

    void ValueTree::mergeInto (juce::ValueTree& target, const juce::ValueTree& source)
    {
        for (int i = 0; i < source.getNumProperties(); ++i)
        {
            const auto name = source.getPropertyName (i);
            target.setProperty (name, source.getProperty (name), nullptr);
        }

        // The n-th child of a type merges into the target's n-th child of that type, so live nodes and
        // everything bound to them stay; source children without a partner are appended, target children
        // without one are kept.
        // The target's children of each type are listed once, so pairing takes one pass over each side
        // and stays linear in the number of children of a type. Appended children are never partners.
        struct Partners
        {
            std::vector<juce::ValueTree> children;
            size_t used = 0;
        };
        std::unordered_map<juce::String, Partners> partners;

        for (const auto& child : target)
            partners[child.getType().toString()].children.push_back (child);

        for (const auto& child : source)
        {
            auto& ofType = partners[child.getType().toString()];

            if (ofType.used < ofType.children.size())
                mergeInto (ofType.children[ofType.used++], child);
            else
                target.appendChild (child.createCopy(), nullptr);
        }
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

            // The shared fallback holds void, so this test also keeps out controls of unknown
            // kinds.
            if (controlID.isEmpty() || ! Value::isNonVoid (control))
                return;

            auto& value = Value::getFrom (control);
            const juce::Identifier nodeType (controlID);
            auto node = container.getChildWithName (nodeType);

            if (! node.isValid())
            {
                node = juce::ValueTree (nodeType);
                // A new node starts with the control's current value, so the bind below leaves the
                // control unchanged. A node found above is left as it is, and the control takes
                // its value.
                node.setProperty (Ids::value, value.getValue(), nullptr);
                container.appendChild (node, nullptr);
            }

            // Here listening comes before the bind, unlike in attachChildren, so switching to the
            // node's value already calls back.
            owner.listenTo (*control);
            value.referTo (node.getPropertyAsValue (Ids::value, nullptr, false));
        };

        // The component and its direct children get nodes side by side in one container;
        // grandchildren are not bound.
        bind (component);

        for (auto* child : component->getChildren())
            bind (child);
    }

    // The first matching type decides, so a class that is both zeltra::Component and juce::Button
    // gives the widget's value, not the toggle state. A null pointer fails each cast and ends at
    // the fallback.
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

    bool Value::isSupported (juce::Component* component)
    {
        // getFrom (nullptr) gives the shared fallback, so comparing addresses recognises a known
        // control even when its value is void.
        return &getFrom (component) != &getFrom (nullptr);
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

        // Direct children go first, even when a deeper match stands earlier in the document. With
        // a first child a that holds b, and a second child b, the search for b returns the second
        // child.
        for (auto* child : element->getChildIterator())
            if (! child->isTextElement() && child->getTagName().equalsIgnoreCase (name))
                return child;

        for (auto* child : element->getChildIterator())
            if (auto* found = getChildByName (child, name))
                return found;

        return nullptr;
    }
} // namespace zeltra
