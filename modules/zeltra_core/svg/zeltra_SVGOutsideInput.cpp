namespace zeltra::SVG
{
    namespace
    {
        // The elements of a drawing in document order, each with its parent and the end of its subtree,
        // gathered without recursion.
        struct Flattened
        {
            struct Element
            {
                const juce::XmlElement* xml;
                int parent;
                int subtreeEnd; // one past the last element of its subtree
            };

            std::vector<Element> elements;

            explicit Flattened (const juce::XmlElement& root)
            {
                std::vector<std::pair<const juce::XmlElement*, int>> pending { { &root, -1 } };
                std::vector<int> open; // indices whose subtrees are still being added

                while (! pending.empty())
                {
                    const auto [xml, parent] = pending.back();
                    pending.pop_back();

                    while (! open.empty() && open.back() != parent)
                    {
                        elements[(size_t) open.back()].subtreeEnd = (int) elements.size();
                        open.pop_back();
                    }

                    const auto index = (int) elements.size();
                    elements.push_back ({ xml, parent, index + 1 });
                    open.push_back (index);

                    std::vector<const juce::XmlElement*> children;
                    for (const auto* child : xml->getChildIterator())
                        if (! child->isTextElement())
                            children.push_back (child);
                    for (auto it = children.rbegin(); it != children.rend(); ++it)
                        pending.push_back ({ *it, index });
                }

                for (const auto index : open)
                    elements[(size_t) index].subtreeEnd = (int) elements.size();
            }
        };

        bool isSpace (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

        bool startsWithURL (std::string_view text, size_t at)
        {
            return at + 3 <= text.size() && (text[at] | 0x20) == 'u' && (text[at + 1] | 0x20) == 'r' && (text[at + 2] | 0x20) == 'l';
        }

        // The ids of a drawing and what they are referred to by, as the drawable parser reads references:
        // an "xlink:href" starting with "#", and url(...) values, whose id runs from the first "#" to the
        // last ")" of the value. Markup and the characters that matter are ASCII, so bytes will do.
        class IDs
        {
        public:
            void add (const juce::String& id, int element)
            {
                const std::string key (id.toRawUTF8());
                longest = std::max (longest, key.size());
                numbers.try_emplace (key, (int) numbers.size());
                elementsOf.resize (numbers.size());
                elementsOf[(size_t) numbers.at (key)].push_back (element);
            }

            int size() const { return (int) numbers.size(); }
            const std::vector<int>& elements (int id) const { return elementsOf[(size_t) id]; }

            void addLink (const juce::String& value, std::vector<int>& targets) const
            {
                if (value.startsWithChar ('#'))
                    addIfKnown (std::string_view (value.toRawUTF8()).substr (1), targets);
            }

            // A value read as the parser's parseURL reads it, from its first character.
            void addURL (std::string_view value, std::vector<int>& targets) const
            {
                if (! startsWithURL (value, 0))
                    return;
                const auto hash = value.find ('#');
                if (hash == std::string_view::npos)
                    return;
                auto id = value.substr (hash + 1);
                if (const auto close = id.rfind (')'); close != std::string_view::npos)
                    id = id.substr (0, close);
                while (! id.empty() && isSpace (id.front()))
                    id.remove_prefix (1);
                while (! id.empty() && isSpace (id.back()))
                    id.remove_suffix (1);
                addIfKnown (id, targets);
            }

            // A style list ("a:b;c:url(#d)"), or style sheet text when rules also end at "}": the parser
            // takes a property's value from some ":" to the next ";", so every ":" starts a value here.
            // The ends, "#"s and ")"s are looked up in tables made in one pass, so that a list of any
            // length costs its length, whatever it holds.
            void addStyleList (std::string_view list, bool rulesEndAtBrace, std::vector<int>& targets) const
            {
                const auto n = (juce::uint32) list.size();
                std::vector<juce::uint32> valueEnd (n + 1, n), nextHash (n + 1, n), nextSolid (n + 1, n), closeBefore (n + 1, n), solidBefore (n + 1, 0);

                for (auto i = n; i-- > 0;)
                {
                    valueEnd[i] = (list[i] == ';' || (rulesEndAtBrace && list[i] == '}')) ? i : valueEnd[i + 1];
                    nextHash[i] = list[i] == '#' ? i : nextHash[i + 1];
                    nextSolid[i] = isSpace (list[i]) ? nextSolid[i + 1] : i;
                }
                for (juce::uint32 i = 0; i < n; ++i)
                {
                    closeBefore[i + 1] = list[i] == ')' ? i : closeBefore[i];
                    solidBefore[i + 1] = isSpace (list[i]) ? solidBefore[i] : i + 1;
                }

                for (auto colon = list.find (':'); colon != std::string_view::npos; colon = list.find (':', colon + 1))
                {
                    const auto start = nextSolid[colon + 1];
                    if (! startsWithURL (list, start))
                        continue;

                    const auto end = valueEnd[start];
                    const auto hash = nextHash[start];
                    if (hash >= end)
                        continue;

                    const auto close = closeBefore[end];
                    const auto idEnd = close != n && close > hash ? close : end;
                    const auto idStart = juce::jmin (nextSolid[hash + 1], idEnd);
                    const auto trimmedEnd = juce::jmax (solidBefore[idEnd], idStart);
                    addIfKnown (list.substr (idStart, trimmedEnd - idStart), targets);
                }
            }

        private:
            void addIfKnown (std::string_view id, std::vector<int>& targets) const
            {
                if (id.size() > longest)
                    return;
                if (const auto found = numbers.find (std::string (id)); found != numbers.end())
                    if (std::find (targets.begin(), targets.end(), found->second) == targets.end())
                        targets.push_back (found->second);
            }

            std::unordered_map<std::string, int> numbers;
            std::vector<std::vector<int>> elementsOf;
            size_t longest = 0;
        };

        class ReferenceCheck
        {
        public:
            explicit ReferenceCheck (const juce::XmlElement& root)
                : flat (root)
            {
                const auto count = flat.elements.size();
                links.resize (count);
                urls.resize (count);
                classed.resize (count, false);

                for (size_t i = 0; i < count; ++i)
                {
                    const auto& xml = *flat.elements[i].xml;
                    for (int a = 0; a < xml.getNumAttributes(); ++a)
                        if (xml.getAttributeName (a).equalsIgnoreCase ("id"))
                            ids.add (xml.getAttributeValue (a), (int) i);
                }

                for (size_t i = 0; i < count; ++i)
                {
                    const auto& xml = *flat.elements[i].xml;

                    // Class styles of any style element may reach every element that names a class.
                    if (xml.getTagNameWithoutNamespace().equalsIgnoreCase ("style"))
                        ids.addStyleList (xml.getAllSubText().toRawUTF8(), true, styleTargets);

                    for (int a = 0; a < xml.getNumAttributes(); ++a)
                    {
                        const auto name = xml.getAttributeName (a);
                        const auto value = xml.getAttributeValue (a);

                        if (name.equalsIgnoreCase ("xlink:href") || name.equalsIgnoreCase ("href"))
                            ids.addLink (value, links[i]);
                        else if (name.equalsIgnoreCase ("style"))
                            ids.addStyleList (value.toRawUTF8(), false, urls[i]);
                        else if (name.equalsIgnoreCase ("class"))
                            classed[i] = true;

                        ids.addURL (value.toRawUTF8(), urls[i]);
                    }
                }

                visits.resize ((size_t) ids.size(), Visit::none);
                weights.resize ((size_t) ids.size(), 0);
                chainLengths.resize ((size_t) ids.size(), 0);
            }

            bool staysWithin (int maximumChain, juce::uint64 maximumElements)
            {
                chainLimit = maximumChain;
                elementLimit = maximumElements;

                for (int id = 0; id < ids.size(); ++id)
                    if (! resolve (id, 0))
                        return false;

                return weightOf (0) <= elementLimit;
            }

        private:
            enum class Visit
            {
                none,
                started,
                done
            };

            juce::uint64 add (juce::uint64 a, juce::uint64 b) const { return juce::jmin (a + b, elementLimit + 1); }

            juce::uint64 weightOfTargets (const std::vector<int>& targets) const
            {
                juce::uint64 sum = 0;
                for (const auto target : targets)
                    sum = add (sum, weights[(size_t) target]);
                return sum;
            }

            // The url(...) references an element's styles may follow: its own, and those of the style sheet
            // when it names a class.
            juce::uint64 urlWeightOf (size_t element) const
            {
                return add (weightOfTargets (urls[element]), classed[element] ? weightOfTargets (styleTargets) : 0);
            }

            // How many elements the drawable parser would meet for the subtree of the element, with every
            // reference in it expanded; the ids it refers to are resolved already. An element inherits the
            // url(...) references of its ancestors, as styles are inherited.
            juce::uint64 weightOf (int index) const
            {
                juce::uint64 inherited = 0;
                for (auto a = flat.elements[(size_t) index].parent; a >= 0; a = flat.elements[(size_t) a].parent)
                    inherited = add (inherited, urlWeightOf ((size_t) a));

                std::vector<std::pair<int, juce::uint64>> chain; // open ancestors inside the subtree
                juce::uint64 total = 0;
                const auto end = flat.elements[(size_t) index].subtreeEnd;

                for (auto i = index; i < end && total <= elementLimit; ++i)
                {
                    const auto parent = flat.elements[(size_t) i].parent;
                    while (! chain.empty() && chain.back().first != parent)
                        chain.pop_back();

                    const auto here = add (chain.empty() ? inherited : chain.back().second, urlWeightOf ((size_t) i));
                    chain.push_back ({ i, here });
                    total = add (total, add (1, add (here, weightOfTargets (links[(size_t) i]))));
                }

                return total;
            }

            // Resolves the targets and notes the longest chain below them in chain.
            bool resolveAll (const std::vector<int>& targets, int depth, int& chain)
            {
                for (const auto target : targets)
                {
                    if (! resolve (target, depth + 1))
                        return false;
                    chain = juce::jmax (chain, chainLengths[(size_t) target]);
                }
                return true;
            }

            bool resolveElement (size_t element, int depth, int& chain)
            {
                return resolveAll (urls[element], depth, chain) && resolveAll (links[element], depth, chain)
                       && (! classed[element] || resolveAll (styleTargets, depth, chain));
            }

            // Depth-first over the ids, no deeper than the chain limit, so a cycle is met while it is open;
            // each id's longest chain of references is kept, so chains are measured however they are met.
            bool resolve (int id, int depth)
            {
                if (visits[(size_t) id] != Visit::none)
                    return visits[(size_t) id] == Visit::done;
                if (depth > chainLimit)
                    return false;

                visits[(size_t) id] = Visit::started;
                int below = 0;

                for (const auto index : ids.elements (id))
                {
                    for (auto a = flat.elements[(size_t) index].parent; a >= 0; a = flat.elements[(size_t) a].parent)
                        if (! resolveAll (urls[(size_t) a], depth, below) || (classed[(size_t) a] && ! resolveAll (styleTargets, depth, below)))
                            return false;

                    for (auto i = index; i < flat.elements[(size_t) index].subtreeEnd; ++i)
                        if (! resolveElement ((size_t) i, depth, below))
                            return false;
                }

                chainLengths[(size_t) id] = below + 1;
                if (chainLengths[(size_t) id] > chainLimit)
                    return false;

                juce::uint64 weight = 0;
                for (const auto index : ids.elements (id))
                    weight = add (weight, weightOf (index));

                weights[(size_t) id] = weight;
                visits[(size_t) id] = Visit::done;
                return weight <= elementLimit;
            }

            Flattened flat;
            IDs ids;
            std::vector<std::vector<int>> links, urls;
            std::vector<bool> classed;
            std::vector<int> styleTargets;
            std::vector<Visit> visits;
            std::vector<juce::uint64> weights;
            std::vector<int> chainLengths;
            int chainLimit = 0;
            juce::uint64 elementLimit = 0;
        };

        // The pixel size an embedded PNG, GIF or JPEG declares, read from its header only.
        std::optional<std::pair<juce::uint32, juce::uint32>> declaredImageSize (const juce::MemoryBlock& data)
        {
            const auto* bytes = static_cast<const juce::uint8*> (data.getData());
            const auto size = data.getSize();
            const auto big16 = [bytes] (size_t at) { return (juce::uint32) ((bytes[at] << 8) | bytes[at + 1]); };

            if (size >= 24 && std::memcmp (bytes, "\x89PNG\r\n\x1a\n", 8) == 0)
                return std::pair { (big16 (16) << 16) | big16 (18), (big16 (20) << 16) | big16 (22) };

            if (size >= 10 && std::memcmp (bytes, "GIF8", 4) == 0)
                return std::pair { (juce::uint32) (bytes[6] | (bytes[7] << 8)), (juce::uint32) (bytes[8] | (bytes[9] << 8)) };

            if (size >= 4 && bytes[0] == 0xff && bytes[1] == 0xd8)
            {
                // The first start-of-frame segment holds the size; every other segment is skipped.
                for (size_t at = 2; at + 4 <= size;)
                {
                    if (bytes[at] != 0xff)
                        return std::nullopt;
                    const auto marker = bytes[at + 1];
                    if (marker == 0xff)
                    {
                        ++at;
                        continue;
                    }
                    if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7))
                    {
                        at += 2;
                        continue;
                    }

                    const auto length = big16 (at + 2);
                    const auto isFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
                    if (isFrame && at + 9 <= size)
                        return std::pair { big16 (at + 7), big16 (at + 5) };
                    if (length < 2)
                        return std::nullopt;
                    at += 2 + length;
                }
            }

            return std::nullopt;
        }

        bool isWithinImageLimit (const juce::String& length)
        {
            const auto value = length.getDoubleValue();
            return std::isfinite (value) && value >= 1.0 && value <= (double) maximumImageSide;
        }

        // What the drawable parser would decode for a "data:" link, read as it reads one; other links
        // are gone by now.
        bool isAcceptableImage (const juce::XmlElement& image)
        {
            for (const auto* name : { "width", "height" })
                if (image.hasAttribute (name) && ! isWithinImageLimit (image.getStringAttribute (name)))
                    return false;

            const auto link = image.getStringAttribute ("xlink:href");
            if (! link.startsWith ("data:"))
                return true; // nothing to decode

            juce::MemoryOutputStream decoded;
            if (! juce::Base64::convertFromBase64 (decoded, link.fromFirstOccurrenceOf (",", false, false).removeCharacters ("\t\n\r ")))
                return true; // the parser fails the same way and draws nothing

            const auto declared = declaredImageSize (decoded.getMemoryBlock());
            return declared.has_value() && declared->first <= (juce::uint32) maximumImageSide && declared->second <= (juce::uint32) maximumImageSide;
        }
    } // namespace

    bool hasBoundedReferences (const juce::XmlElement& svg)
    {
        return ReferenceCheck (svg).staysWithin (maximumReferenceChain, maximumExpandedElements);
    }

    void dropOversizedImages (juce::XmlElement& svg)
    {
        std::vector<juce::XmlElement*> pending { &svg };

        while (! pending.empty())
        {
            auto* element = pending.back();
            pending.pop_back();

            for (auto* child = element->getFirstChildElement(); child != nullptr;)
            {
                auto* next = child->getNextElement();
                if (! child->isTextElement() && child->getTagNameWithoutNamespace().equalsIgnoreCase ("image") && ! isAcceptableImage (*child))
                    element->removeChildElement (child, true);
                else
                    pending.push_back (child);
                child = next;
            }
        }
    }
} // namespace zeltra::SVG
