/*
 * Turns the interface drawing, an SVG tree, into maps from component IDs to types, bounds and
 * images, and creates, attaches and skins the components those IDs stand for. The factories
 * registered per type decide which drawn rectangles count: walk visits the drawing in document
 * order, getComponentID builds an ID from a rectangle and its group, and getRectangle reads its
 * place. The component and bounds maps are kept, in a shared store when the drawing is co-owned
 * and a store is held, otherwise in the manager's own maps, which a newly registered type
 * discards. Another group of readers takes a root of the caller's choice and forms IDs from the
 * label alone, for drawings other than the layout.
 */
namespace zeltra::View
{
    namespace
    {
        // Scales a length and rounds it to whole pixels, so 300 at 1.25 gives 375. A product that
        // is infinite or not a number gives 0.
        int scaleLayoutLength (int length, float scale)
        {
            const auto scaled = (float) length * scale;
            if (! std::isfinite (scaled))
                return 0;
            // The conversion to int must stay in range. The largest int turns into 2147483648 as a
            // float, one more than an int holds, so the upper limit is half of that; the lowest
            // int is exact as a float and serves as it is.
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
            // A null root simply yields no visits, so callers need not test for a missing drawing.
            if (element == nullptr || element->isTextElement())
                return;

            // The element comes before its children. The readers add with try_emplace, so of two
            // elements with the same ID the one that opens first in the document is kept.
            visit (*element, parent);

            for (const auto* child : element->getChildIterator())
                walk (child, element, visit);
        }

        // The text behind the first colon of an entry as getStyle returns it: "font-size:12px"
        // gives "12px". An entry without a colon gives an empty text.
        juce::String getValueAfterColon (const juce::String& styleEntry)
        {
            return styleEntry.fromFirstOccurrenceOf (":", false, false).trim();
        }

        // The fill of a style as ARGB. Three and six hexadecimal digits are what the drawings use; any other
        // fill (named colours, "none", rgb(), eight digits) reads as the alpha prefix alone, which is
        // transparent.
        juce::uint32 getTextFillColour (const juce::XmlElement& element)
        {
            // getStyle returns the whole entry, "fill:#1af" for instance, or an empty text when
            // the style has no fill. Only the missing entry means black; a fill that is present
            // but not understood becomes transparent below.
            const auto fill = Manager::getStyle (&element, "fill");
            if (fill.isEmpty())
                return 0xff000000; // SVG's initial fill

            auto digits = getValueAfterColon (fill).removeCharacters ("#");
            if (! digits.containsOnly ("0123456789abcdefABCDEF"))
                digits = {};

            if (digits.length() == 3)
            {
                // Each digit of the short form stands for a doubled one: "1af" becomes "11aaff",
                // and with the alpha prefix the result is 0xff11aaff.
                juce::String widened;
                for (auto c : digits)
                    widened << juce::String::charToString (c) << juce::String::charToString (c);
                digits = widened;
            }

            const auto colourText = digits.length() == 6 ? "FF" + digits : juce::String ("FF");
            // The hexadecimal reader returns a signed int, and an opaque colour does not fit in
            // its positive half; the cast keeps the bits. The prefix alone reads as 0x000000ff,
            // which has alpha 0.
            return (juce::uint32) colourText.getHexValue32();
        }
    } // namespace

    Manager::FunctionMap::~FunctionMap()
    {
        create.clear();
        attach.clear();
        setImage.clear();
    }

    // Borrows both trees: they must outlive the manager. The owner pointers stay null, which keeps
    // this manager out of the shared store, since a store key needs a co-owned drawing.
    Manager::Manager (const juce::XmlElement* parameterLayoutToUse, const juce::XmlElement* interfaceLayoutToUse) noexcept
        : parameterLayout (parameterLayoutToUse),
          interfaceLayout (interfaceLayoutToUse)
    {
    }

    // Co-owns both trees. The raw pointers have to be initialised before the owners, because the
    // moves empty the arguments; initialisation follows the order in which the class declares its
    // members, so that order matters here.
    Manager::Manager (std::shared_ptr<const juce::XmlElement> parameterLayoutToKeep, std::shared_ptr<const juce::XmlElement> interfaceLayoutToKeep) noexcept
        : parameterLayout (parameterLayoutToKeep.get()),
          interfaceLayout (interfaceLayoutToKeep.get()),
          parameterLayoutOwner (std::move (parameterLayoutToKeep)),
          interfaceLayoutOwner (std::move (interfaceLayoutToKeep))
    {
    }

    // The names of the types that have a usable create function. They form part of the shared
    // store's keys, so they are sorted: the same set of types must give the same key whatever
    // order the table yields them in.
    std::vector<juce::String> Manager::getRegisteredTypes() const
    {
        std::vector<juce::String> types;
        for (const auto& [type, create] : functionMap.create)
            if (create != nullptr)
                types.push_back (type);
        std::sort (types.begin(), types.end());
        return types;
    }

    // The first registration of a name wins in each of the three tables, and later ones change
    // nothing. An empty attach or setImage function is accepted here and only makes the matching
    // call throw. A new name changes which rectangles get an ID, hence the maps read so far are
    // dropped.
    void Manager::registerFactories (const juce::String& typeName,
                                     FunctionMap::Create createFunction,
                                     FunctionMap::Attach attachFunction,
                                     FunctionMap::SetImage setImageFunction)
    {
        // Every editor registers its types again; only a new one changes what the drawing holds.
        if (functionMap.create.try_emplace (typeName, std::move (createFunction)).second)
            forgetLayoutMaps();
        functionMap.attach.try_emplace (typeName, std::move (attachFunction));
        functionMap.setImage.try_emplace (typeName, std::move (setImageFunction));
    }

    void Manager::forgetLayoutMaps() noexcept
    {
        // Clears the component map and the bounds maps of all orientations together. Entries in
        // the shared store need no clearing, as their keys name the registered types and a new
        // type leads to a new key.
        ownMaps = {};
    }

    // Makes a new component, which the caller then owns. A name that is unknown or registered with
    // an empty function throws std::invalid_argument; ask isRegistered first where that may
    // happen.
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

        // findParentElementOf is not const in JUCE, although it changes nothing, hence the cast.
        // It searches the tree from the root on each call, so code that walks the drawing passes
        // the parent it already knows to the other overload. The root itself and elements of
        // another tree have no parent here and get an empty ID.
        return getComponentID (*element, const_cast<juce::XmlElement*> (interfaceLayout)->findParentElementOf (element));
    }

    juce::String Manager::getComponentID (const juce::XmlElement& element, const juce::XmlElement* parent) const
    {
        // The tag first: most elements are background outlines, and looking up their "id" cost more
        // than the rest of the walk.
        if (element.getTagName() != "rect")
            return {};
        const auto id = element.getStringAttribute (Id::id);
        if (id.isEmpty())
            return {};

        // The type is taken from "id" and the name from "serif:id", because the name needs its
        // spaces as written. A type without a create function gives no ID, so the result for one
        // rectangle can change when types are registered.
        const auto type = zeltra::String::getPreColon (id);
        if (! isRegistered (type) || parent == nullptr)
            return {};

        auto name = zeltra::String::getPostColon (element.getStringAttribute (serifID));

        // Outside a group the name is used as written, with neither a group in front nor a change
        // of case.
        if (! parent->getTagName().equalsIgnoreCase ("g"))
            return zeltra::String::prependWithUnderscore (name, type);

        // Unlike getLabel this tests for presence: a "serif:id" that is there but empty does not
        // fall back on "id", and the rectangle gets no ID.
        const auto group = parent->hasAttribute (serifID) ? parent->getStringAttribute (serifID)
                                                          : parent->getStringAttribute (Id::id);
        if (group.isEmpty())
            return {};

        // The labels repeat their group's name ("equaliser q" in "equaliser"); it is taken out in the case
        // it is written in, so that the group's own name leads the ID once.
        if (name.contains (group))
            name = name.replace (group, {}).trim();

        // The group "master" is left out of the ID, so its controls are named by their own label
        // alone.
        if (group.equalsIgnoreCase ("master"))
            return zeltra::String::prependWithUnderscore (zeltra::String::toUpperCaseUnderscore (name), type);

        // With the group's name taken out above, "equaliser q" and plain "q" in the group
        // "equaliser" both arrive here as "equaliser q" and get the same ID.
        return zeltra::String::prependWithUnderscore (zeltra::String::toUpperCaseUnderscore (group + " " + name), type);
    }

    // Managers that co-own the same drawing and have the same types registered share one reading
    // through the store. The caller receives a copy, so changing it affects neither the store nor
    // the manager.
    ComponentMap Manager::getComponentMap() const
    {
        // Without an open editor no store is held: the manager keeps its maps to itself and keeps
        // nothing alive.
        if (interfaceLayoutOwner != nullptr)
            if (const auto store = Graphics::SharedStore::findHeld())
                return *(*store)->get (ComponentMapKey { { interfaceLayoutOwner, getRegisteredTypes() } }, [this] { return readComponentMap(); });

        // Read once and kept until forgetLayoutMaps; an empty map counts as read too, which is why
        // the optional is tested and not its content.
        if (! ownMaps.componentMap.has_value())
            ownMaps.componentMap = readComponentMap();
        return *ownMaps.componentMap;
    }

    ComponentMap Manager::readComponentMap() const
    {
        ComponentMap map;
        walk (interfaceLayout, nullptr, [this, &map] (const juce::XmlElement& element, const juce::XmlElement* parent) {
            const auto id = getComponentID (element, parent);
            if (id.isNotEmpty())
                map.try_emplace (id, ComponentID::getType (id));
        });
        return map;
    }

    // Same two paths as getComponentMap, with the orientation as a further part of the key. Names
    // are compared as given, so spellings that differ in case are kept as separate entries.
    BoundsMap Manager::getBoundsMap (const juce::String& orientation) const
    {
        if (interfaceLayoutOwner != nullptr)
            if (const auto store = Graphics::SharedStore::findHeld())
                return *(*store)->get (BoundsMapKey { { interfaceLayoutOwner, getRegisteredTypes() }, orientation }, [&] { return readBoundsMap (orientation); });

        auto& boundsMaps = ownMaps.boundsMaps;
        if (const auto found = boundsMaps.find (orientation); found != boundsMaps.end())
            return found->second;

        // Orientations are a few names (in whatever case a state holds them); bounded all the same.
        constexpr size_t maximumOrientations = 16;
        // The table is emptied as a whole when a 17th name arrives. That costs only a new reading,
        // since callers hold copies.
        if (boundsMaps.size() >= maximumOrientations)
            boundsMaps.clear();
        return boundsMaps.emplace (orientation, readBoundsMap (orientation)).first->second;
    }

    // Places are relative to the orientation's bounds element: with bounds at 100, 50 a control
    // drawn at 130, 70 lands at 30, 20.
    BoundsMap Manager::readBoundsMap (const juce::String& orientation) const
    {
        BoundsMap map;
        if (interfaceLayout == nullptr)
            return map;

        const auto* bounds = zeltra::XML::getChildByAttribute (interfaceLayout,
                                                               Id::id,
                                                               zeltra::String::toSVGid (zeltra::Identifier<juce::String>::bounds, orientation));
        // Without a bounds element the offset is 0 and the drawing's own coordinates stand.
        // getIntValue reads the leading whole number, so "12.7" counts as 12.
        const auto offsetX = bounds != nullptr ? bounds->getStringAttribute (Id::x).getIntValue() : 0;
        const auto offsetY = bounds != nullptr ? bounds->getStringAttribute (Id::y).getIntValue() : 0;

        const juce::XmlElement* start = nullptr;
        if (orientation.isNotEmpty())
            start = zeltra::XML::getChildByAttribute (interfaceLayout, Id::id, zeltra::String::toSVGid (zeltra::Identifier<juce::String>::layout, orientation));
        // An orientation that is empty or has no layout group of its own reads the whole drawing.
        if (start == nullptr)
            start = interfaceLayout;

        // The parent matters only for the start element itself, which could be a rectangle whose
        // ID depends on its group; for everything below it walk supplies the parent.
        const auto* startParent = const_cast<juce::XmlElement*> (interfaceLayout)->findParentElementOf (start);

        walk (start, startParent, [&] (const juce::XmlElement& element, const juce::XmlElement* parent) {
            const auto id = getComponentID (element, parent);
            if (id.isNotEmpty())
                map.try_emplace (id, getRectangle (&element, offsetX, offsetY));
        });
        return map;
    }

    // An empty rectangle stands for anything that is no component: null, another tag, no "id", or
    // a type that is not registered. hasArea and the root form of getBoundsMap rely on that.
    juce::Rectangle<int> Manager::getRectangle (const juce::XmlElement* element, int offsetX, int offsetY) const
    {
        if (element == nullptr || ! element->getTagName().equalsIgnoreCase ("rect"))
            return {};

        const auto id = element->getStringAttribute (Id::id);
        if (id.isEmpty() || ! isRegistered (zeltra::String::getPreColon (id)))
            return {};

        // Each attribute is cut to its whole part on its own before the offset is subtracted; a
        // missing one counts 0.
        const auto read = [element] (juce::StringRef name) { return element->getStringAttribute (name).getIntValue(); };
        return { read (Id::x) - offsetX, read (Id::y) - offsetY, read (Id::width), read (Id::height) };
    }

    // Reads any root in its own coordinates, with IDs from the label instead of the group. Types
    // must still be registered, because getRectangle returns an empty rectangle for others.
    BoundsMap Manager::getBoundsMap (const juce::XmlElement* root) const
    {
        BoundsMap map;
        walk (root, nullptr, [this, &map] (const juce::XmlElement& element, const juce::XmlElement*) {
            const auto id = getValidID (&element);
            if (id.isEmpty())
                return;
            const auto rectangle = getRectangle (&element, 0, 0);
            // Empty rectangles are left out before the ID is taken, so a later element with the
            // same ID and a real size can still fill it.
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

    // Lists rectangles whether or not their type is registered, unlike the map of the manager's
    // own drawing; a type found here may therefore have no create function.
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
            // The text of nested elements is joined into one string, so a label split into several
            // spans comes out whole.
            if (id.isNotEmpty())
                map.try_emplace (id, element.getAllSubText());
        });
        return map;
    }

    // The distinct lines of one text group. The group is looked for only among the direct children
    // of the root's first child element; with no such element or group the list is empty.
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

            // Each child element is one line. A line equal to an earlier one is dropped, so
            // positions in the result need not match those in the drawing.
            for (const auto* line : group->getChildIterator())
                if (! line->isTextElement())
                    lines.addIfNotAlreadyThere (line->getAllSubText());
            // Only the first group with this ID counts, even when it holds no lines.
            break;
        }
        return lines;
    }

    // Returns the trimmed entry including its name, such as "fill:#fff"; pass it through
    // getValueAfterColon for the value. Empty when the property is not set.
    juce::String Manager::getStyle (const juce::XmlElement* element, juce::StringRef key)
    {
        if (element == nullptr || element->isTextElement())
            return {};

        // Matched by property name, not by substring: "fill" must not find "fill-rule" or "fill-opacity",
        // which the drawing tool writes after the fill.
        const auto entries = juce::StringArray::fromTokens (element->getStringAttribute ("style"), ";", {});
        // Searched from the back because in CSS a later declaration overrides an earlier one:
        // "fill:#000;fill:#fff" gives the white entry.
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
        // Only the first family is used, without its quotes: "'Open Sans', sans-serif" gives Open
        // Sans.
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
            style.colour = getTextFillColour (element);
            // Reads the leading number and ignores the unit, so "12px" gives 12. A text without a
            // font size gets 0, which the user of the style has to expect.
            style.fontSize = getValueAfterColon (getStyle (&element, "font-size")).getFloatValue();
            map.try_emplace (id, std::move (style));
        });
        return map;
    }

    // The size of the orientation's bounds element, or of the whole drawing when there is none.
    // Lengths are cut to whole numbers before scaling: "600.8" at 1.5 gives 900, not 901.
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
    //==============================================================================
    namespace
    {
        // Does not return, which the callers depend on: they use the table entry straight after
        // the check.
        [[noreturn]] void throwMissing (const juce::String& typeName, const char* function)
        {
            throw std::invalid_argument (("Component: " + typeName + " has no " + function + " function").toStdString());
        }

        constexpr auto imageTag = "image";
        constexpr auto fileAttribute = "file";
    } // namespace

    // The component stays with the caller; the registered function gets a plain pointer, null
    // included, and the model. Throws std::invalid_argument when the type has no attach function.
    void Manager::attach (const juce::String& typeName, std::unique_ptr<juce::Component>& component, zeltra::Model& model)
    {
        const auto found = functionMap.attach.find (typeName);
        if (found == functionMap.attach.end() || ! found->second)
            throwMissing (typeName, "attachTo");

        found->second (component.get(), model);
    }

    void Manager::setImage (const juce::String& typeName, juce::Component* component, const juce::Image& image)
    {
        const auto found = functionMap.setImage.find (typeName);
        if (found == functionMap.setImage.end() || ! found->second)
            throwMissing (typeName, "setImage");

        found->second (component, image);
    }

    void Manager::setImage (const juce::String& typeName, std::unique_ptr<juce::Component>& component, const juce::Image& image)
    {
        setImage (typeName, component.get(), image);
    }

    // The image table is the first direct child of the parameter description with the image tag.
    // Deeper elements are not searched, and null means that the description has no table.
    const juce::XmlElement* Manager::getImagesElement() const
    {
        if (parameterLayout == nullptr)
            return nullptr;

        for (const auto* child : parameterLayout->getChildIterator())
            if (! child->isTextElement() && child->hasTagName (imageTag))
                return child;

        return nullptr;
    }

    bool Manager::hasImages() const
    {
        return getImagesElement() != nullptr;
    }

    juce::Image Manager::getImage (const juce::XmlElement* element, bool alternative) const
    {
        const auto* table = getImagesElement();
        if (table == nullptr || element == nullptr || ! element->hasTagName ("rect"))
            return {};

        const auto id = element->getStringAttribute (Id::id);
        if (id.isEmpty())
            return {};

        // The table is matched by the rectangle's raw "id" as drawn, not by the component ID that
        // getComponentID builds from it. Renaming an element in the drawing thus requires the same
        // change in the table.
        const auto* entry = XML::getChildByAttribute (table, Id::id, id);
        if (entry == nullptr)
            return {};

        return BinaryData::getImage (entry->getStringAttribute (fileAttribute), alternative);
    }

    // Looks images up by raw "id" but files them under the component ID, ready for setImage.
    // Components without a valid image are absent, and nothing is kept between calls.
    std::unordered_map<juce::String, juce::Image> Manager::getImageMap (bool alternative) const
    {
        std::unordered_map<juce::String, juce::Image> images;

        walk (interfaceLayout, nullptr, [&] (const juce::XmlElement& element, const juce::XmlElement* parent) {
            const auto componentID = getComponentID (element, parent);
            if (componentID.isEmpty())
                return;

            if (const auto image = getImage (&element, alternative); image.isValid())
                images.try_emplace (componentID, image);
        });

        return images;
    }

    int Manager::getLayoutKind() const
    {
        // The order decides: a description that has both an image element and a "g" element is of
        // kind 1.
        if (XML::getChildByName (parameterLayout, imageTag) != nullptr)
            return 1;
        if (XML::getChildByName (parameterLayout, "g") != nullptr)
            return 2;
        return 0;
    }

    juce::String Manager::getComponentType (const juce::String& componentID)
    {
        return ComponentID::getType (componentID);
    }

    bool Manager::hasValidID (const juce::XmlElement* element)
    {
        return getValidID (element).isNotEmpty();
    }

    // False also for elements that are no rectangle or whose type is not registered. A side of
    // "0.9" counts as 0, so it has no area.
    bool Manager::hasArea (const juce::XmlElement* element) const
    {
        const auto area = getRectangle (element, 0, 0);
        return area.getWidth() >= 1 && area.getHeight() >= 1;
    }

    juce::Colour Manager::getFillColour (const juce::XmlElement* element)
    {
        // "FF" alone, the fallback, reads as alpha 0 with blue 255: Colour::fromString takes it as the
        // low byte. Characters that are no hexadecimal digits are skipped by the reading, not here.
        juce::String text ("FF");
        // A null element or a missing fill gives no digits and so the transparent fallback,
        // whereas getTextFillColour takes a missing fill as black.
        const auto digits = getValueAfterColon (getStyle (element, "fill")).removeCharacters ("#");

        if (digits.length() == 3)
        {
            for (const auto c : digits)
                text << juce::String::charToString (c) << juce::String::charToString (c);
        }
        else if (digits.length() == 6)
        {
            text << digits;
        }

        return juce::Colour::fromString (text);
    }

    // Multiplies the factor by the smaller side of the area over the larger side of the size, so
    // the result fits whichever way round either lies. For 1200 by 800, factor 0.8 and an area of
    // 1920 by 1080 that is 0.8 * 1080 / 1200 = 0.72, making the longer side 864. Without an area
    // or a positive size the factor is returned as it is.
    float Manager::getScaleToFit (int width, int height, float factor, std::optional<juce::Rectangle<int>> userArea)
    {
        const auto larger = juce::jmax (width, height);
        if (! userArea.has_value() || larger <= 0)
            return factor;

        return factor * (float) juce::jmin (userArea->getWidth(), userArea->getHeight()) / (float) larger;
    }

    float Manager::getScaleToFit (int width, int height, float factor)
    {
        return getScaleToFit (width, height, factor, Platform::get().getPrimaryDisplayUserArea());
    }
} // namespace zeltra::View
