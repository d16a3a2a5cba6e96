namespace zeltra::View
{
    namespace
    {
        int scaleLayoutLength (int length, float scale)
        {
            const auto scaled = (float) length * scale;
            if (! std::isfinite (scaled))
                return 0;
            return juce::roundToInt (juce::jlimit ((float) std::numeric_limits<int>::min(),
                                                   (float) std::numeric_limits<int>::max() / 2.0f,
                                                   scaled));
        }

        using Id = zeltra::Identifier<juce::StringRef>;

        constexpr auto serifID = "serif:id";

        // The drawings' authoring tool names every element twice: "serif:id" holds the label as written,
        // "id" the same with spaces turned into "-".
        juce::String getLabel (const juce::XmlElement& element)
        {
            const auto label = element.getStringAttribute (serifID);
            return label.isNotEmpty() ? label : element.getStringAttribute (Id::id);
        }

        // Calls visit (element, parent) on the element and every descendant element, in document order.
        template <typename Visit>
        void walk (const juce::XmlElement* element, const juce::XmlElement* parent, Visit&& visit)
        {
            if (element == nullptr || element->isTextElement())
                return;

            visit (*element, parent);

            for (const auto* child : element->getChildIterator())
                walk (child, element, visit);
        }

        juce::String getValueAfterColon (const juce::String& styleEntry)
        {
            return styleEntry.fromFirstOccurrenceOf (":", false, false).trim();
        }

        // The fill of a style as ARGB. Three and six hexadecimal digits are what the drawings use; any other
        // fill (named colours, "none", rgb(), eight digits) reads as the alpha prefix alone, which is
        // transparent.
        juce::uint32 getFillColour (const juce::XmlElement& element)
        {
            const auto fill = Manager::getStyle (&element, "fill");
            if (fill.isEmpty())
                return 0xff000000; // SVG's initial fill

            auto digits = getValueAfterColon (fill).removeCharacters ("#");
            if (! digits.containsOnly ("0123456789abcdefABCDEF"))
                digits = {};

            if (digits.length() == 3)
            {
                juce::String widened;
                for (auto c : digits)
                    widened << juce::String::charToString (c) << juce::String::charToString (c);
                digits = widened;
            }

            const auto colourText = digits.length() == 6 ? "FF" + digits : juce::String ("FF");
            return (juce::uint32) colourText.getHexValue32();
        }
    } // namespace

    Manager::FunctionMap::~FunctionMap()
    {
        create.clear();
        attach.clear();
        setImage.clear();
    }

    Manager::Manager (const juce::XmlElement* parameterLayoutToUse, const juce::XmlElement* interfaceLayoutToUse) noexcept
        : parameterLayout (parameterLayoutToUse),
          interfaceLayout (interfaceLayoutToUse)
    {
    }

    void Manager::registerFactories (const juce::String& typeName,
                                     FunctionMap::Create createFunction,
                                     FunctionMap::Attach attachFunction,
                                     FunctionMap::SetImage setImageFunction)
    {
        functionMap.create.try_emplace (typeName, std::move (createFunction));
        functionMap.attach.try_emplace (typeName, std::move (attachFunction));
        functionMap.setImage.try_emplace (typeName, std::move (setImageFunction));
    }

    std::unique_ptr<juce::Component> Manager::create (juce::StringRef typeName)
    {
        const auto found = functionMap.create.find (juce::String (typeName));
        if (found == functionMap.create.end() || ! found->second)
            throw std::invalid_argument ("Could not create object. No component registered for: "
                                         + juce::String (typeName).toStdString());
        return found->second();
    }

    bool Manager::isRegistered (juce::StringRef typeName) const
    {
        const auto found = functionMap.create.find (juce::String (typeName));
        return found != functionMap.create.end() && found->second != nullptr;
    }

    juce::String Manager::getComponentID (const juce::XmlElement* element) const
    {
        if (element == nullptr || interfaceLayout == nullptr)
            return {};

        return getComponentID (*element, const_cast<juce::XmlElement*> (interfaceLayout)->findParentElementOf (element));
    }

    juce::String Manager::getComponentID (const juce::XmlElement& element, const juce::XmlElement* parent) const
    {
        const auto id = element.getStringAttribute (Id::id);
        if (element.getTagName() != "rect" || id.isEmpty())
            return {};

        const auto type = zeltra::String::getPreColon (id);
        if (! isRegistered (type) || parent == nullptr)
            return {};

        auto name = zeltra::String::getPostColon (element.getStringAttribute (serifID));

        if (! parent->getTagName().equalsIgnoreCase ("g"))
            return zeltra::String::prependWithUnderscore (name, type);

        const auto group = parent->hasAttribute (serifID) ? parent->getStringAttribute (serifID)
                                                          : parent->getStringAttribute (Id::id);
        if (group.isEmpty())
            return {};

        // The labels repeat their group's name ("equaliser q" in "equaliser"); it is taken out in the case
        // it is written in, so that the group's own name leads the ID once.
        if (name.contains (group))
            name = name.replace (group, {}).trim();

        if (group.equalsIgnoreCase ("master"))
            return zeltra::String::prependWithUnderscore (zeltra::String::toUpperCaseUnderscore (name), type);

        return zeltra::String::prependWithUnderscore (zeltra::String::toUpperCaseUnderscore (group + " " + name), type);
    }

    ComponentMap Manager::getComponentMap() const
    {
        ComponentMap map;
        walk (interfaceLayout, nullptr, [this, &map] (const juce::XmlElement& element, const juce::XmlElement* parent) {
            const auto id = getComponentID (element, parent);
            if (id.isNotEmpty())
                map.try_emplace (id, ComponentID::getType (id));
        });
        return map;
    }

    BoundsMap Manager::getBoundsMap (const juce::String& orientation) const
    {
        BoundsMap map;
        if (interfaceLayout == nullptr)
            return map;

        const auto* bounds = zeltra::XML::getChildByAttribute (interfaceLayout,
                                                               Id::id,
                                                               zeltra::String::toSVGid (zeltra::Identifier<juce::String>::bounds, orientation));
        const auto offsetX = bounds != nullptr ? bounds->getStringAttribute (Id::x).getIntValue() : 0;
        const auto offsetY = bounds != nullptr ? bounds->getStringAttribute (Id::y).getIntValue() : 0;

        const juce::XmlElement* start = nullptr;
        if (orientation.isNotEmpty())
            start = zeltra::XML::getChildByAttribute (interfaceLayout, Id::id, zeltra::String::toSVGid (zeltra::Identifier<juce::String>::layout, orientation));
        if (start == nullptr)
            start = interfaceLayout;

        const auto* startParent = const_cast<juce::XmlElement*> (interfaceLayout)->findParentElementOf (start);

        walk (start, startParent, [&] (const juce::XmlElement& element, const juce::XmlElement* parent) {
            const auto id = getComponentID (element, parent);
            if (id.isNotEmpty())
                map.try_emplace (id, getRectangle (&element, offsetX, offsetY));
        });
        return map;
    }

    juce::Rectangle<int> Manager::getRectangle (const juce::XmlElement* element, int offsetX, int offsetY) const
    {
        if (element == nullptr || ! element->getTagName().equalsIgnoreCase ("rect"))
            return {};

        const auto id = element->getStringAttribute (Id::id);
        if (id.isEmpty() || ! isRegistered (zeltra::String::getPreColon (id)))
            return {};

        const auto read = [element] (juce::StringRef name) { return element->getStringAttribute (name).getIntValue(); };
        return { read (Id::x) - offsetX, read (Id::y) - offsetY, read (Id::width), read (Id::height) };
    }

    BoundsMap Manager::getBoundsMap (const juce::XmlElement* root) const
    {
        BoundsMap map;
        walk (root, nullptr, [this, &map] (const juce::XmlElement& element, const juce::XmlElement*) {
            const auto id = getValidID (&element);
            if (id.isEmpty())
                return;
            const auto rectangle = getRectangle (&element, 0, 0);
            if (rectangle.getWidth() > 0 && rectangle.getHeight() > 0)
                map.try_emplace (id, rectangle);
        });
        return map;
    }

    juce::String Manager::getValidID (const juce::XmlElement* element)
    {
        if (element == nullptr || element->isTextElement())
            return {};
        return zeltra::String::toValidID (getLabel (*element).removeCharacters (" ").trim());
    }

    ComponentMap Manager::getComponentMap (const juce::XmlElement* root)
    {
        ComponentMap map;
        walk (root, nullptr, [&map] (const juce::XmlElement& element, const juce::XmlElement*) {
            if (! element.getTagName().equalsIgnoreCase ("rect"))
                return;
            const auto id = getValidID (&element);
            if (id.isNotEmpty())
                map.try_emplace (id, ComponentID::getType (id));
        });
        return map;
    }

    TextMap Manager::getTextMap (const juce::XmlElement* root)
    {
        TextMap map;
        walk (root, nullptr, [&map] (const juce::XmlElement& element, const juce::XmlElement*) {
            if (! element.getTagName().equalsIgnoreCase ("text"))
                return;
            const auto id = getValidID (&element);
            if (id.isNotEmpty())
                map.try_emplace (id, element.getAllSubText());
        });
        return map;
    }

    juce::StringArray Manager::getText (const juce::XmlElement* root, juce::StringRef name)
    {
        juce::StringArray lines;
        if (root == nullptr)
            return lines;

        const auto* content = root->getFirstChildElement();
        while (content != nullptr && content->isTextElement())
            content = content->getNextElement();
        if (content == nullptr)
            return lines;

        const auto groupID = zeltra::String::toSVGid ("text", name);
        for (const auto* group : content->getChildIterator())
        {
            if (group->isTextElement() || group->getStringAttribute (Id::id) != groupID)
                continue;

            for (const auto* line : group->getChildIterator())
                if (! line->isTextElement())
                    lines.addIfNotAlreadyThere (line->getAllSubText());
            break;
        }
        return lines;
    }

    juce::String Manager::getStyle (const juce::XmlElement* element, juce::StringRef key)
    {
        if (element == nullptr || element->isTextElement())
            return {};

        // Matched by property name, not by substring: "fill" must not find "fill-rule" or "fill-opacity",
        // which the drawing tool writes after the fill.
        const auto entries = juce::StringArray::fromTokens (element->getStringAttribute ("style"), ";", {});
        for (int i = entries.size(); --i >= 0;)
            if (entries[i].upToFirstOccurrenceOf (":", false, false).trim().equalsIgnoreCase (key))
                return entries[i].trim();
        return {};
    }

    juce::String Manager::getFontFamily (const juce::XmlElement* element)
    {
        const auto entry = getStyle (element, "font-family");
        if (entry.isEmpty())
            return {};

        // Families are separated by commas; a quoted family may hold spaces ("'Open Sans'").
        const auto families = juce::StringArray::fromTokens (getValueAfterColon (entry), ",", {});
        return families.isEmpty() ? juce::String() : families[0].trim().unquoted().trim();
    }

    TextStyleMap Manager::getTextStyleMap (const juce::XmlElement* root)
    {
        TextStyleMap map;
        walk (root, nullptr, [&map] (const juce::XmlElement& element, const juce::XmlElement*) {
            if (! element.getTagName().equalsIgnoreCase ("text"))
                return;
            const auto id = getValidID (&element);
            if (id.isEmpty())
                return;

            TextStyle style;
            style.fontFamily = getFontFamily (&element);
            style.colour = getFillColour (element);
            style.fontSize = getValueAfterColon (getStyle (&element, "font-size")).getFloatValue();
            map.try_emplace (id, std::move (style));
        });
        return map;
    }

    std::pair<int, int> Manager::getUIsize (juce::StringRef orientation, float scale) const
    {
        if (interfaceLayout == nullptr)
            return { 0, 0 };

        const auto boundsID = zeltra::String::toSVGid (zeltra::Identifier<juce::String>::bounds, orientation);
        const auto* bounds = zeltra::XML::getChildByAttribute (interfaceLayout, zeltra::Identifier<juce::StringRef>::id, boundsID);
        if (bounds == nullptr)
            bounds = interfaceLayout;

        return { scaleLayoutLength (bounds->getStringAttribute ("width").getIntValue(), scale),
                 scaleLayoutLength (bounds->getStringAttribute ("height").getIntValue(), scale) };
    }
} // namespace zeltra::View
