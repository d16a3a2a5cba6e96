/*
 * Walks a serialised value tree byte by byte and accepts or rejects it, keeping nothing but a read
 * position. isWellFormed starts a StreamCheck at the root; tree handles one node and calls itself
 * for the children, and value does the same for nested arrays. The smaller readers compare with
 * the bytes left before they move the position, so it never passes the end, and the first false
 * ends the whole walk.
 */
namespace zeltra::StateData
{
    namespace
    {
        // Mirrors juce::ValueTree::readFromStream and juce::var::readFromStream, checking instead of
        // building.
        class StreamCheck
        {
        public:
            StreamCheck (const juce::uint8* bytes, size_t size, int depthLimit) noexcept
                : data (bytes), numBytes (size), maxDepth (depthLimit)
            {
            }

            // A node is its type name, a property count, that many pairs of name and value, a
            // child count, then the children. The shortest that passes is 41 00 00 00: the name
            // "A", its terminator, no properties, no children.
            bool tree (int depth) noexcept
            {
                bool empty = true;
                if (depth > maxDepth || ! string (empty) || empty)
                    return false;

                int numProperties = 0;
                if (! count (numProperties) || numProperties > maxPropertiesPerNode)
                    return false;

                for (int i = 0; i < numProperties; ++i)
                    if (! string (empty) || empty || ! value (depth))
                        return false;

                int numChildren = 0;
                if (! count (numChildren) || numChildren > maxChildrenPerNode)
                    return false;

                for (int i = 0; i < numChildren; ++i)
                    if (! tree (depth + 1))
                        return false;

                return true;
            }

        private:
            enum Marker
            {
                markerInt = 1,
                markerBoolTrue = 2,
                markerBoolFalse = 3,
                markerDouble = 4,
                markerString = 5,
                markerInt64 = 6,
                markerArray = 7,
                markerBinary = 8
            };

            size_t remaining() const noexcept { return numBytes - position; }

            bool compressedInt (int& result) noexcept
            {
                if (remaining() < 1)
                    return false;

                const auto sizeByte = data[position++];
                if (sizeByte == 0)
                {
                    result = 0;
                    return true;
                }

                // The low seven bits give the number of value bytes, the top bit the sign: 02 2C
                // 01 reads as 44 + 256 = 300, and 82 2C 01 as -300.
                const auto length = (size_t) (sizeByte & 0x7f);
                if (length > 4 || remaining() < length)
                    return false;

                juce::uint32 magnitude = 0;
                // Least significant byte first. The cast precedes the shift because a byte of 0x80
                // or more, promoted to int, would not fit after a shift by 24.
                for (size_t i = 0; i < length; ++i)
                    magnitude |= (juce::uint32) data[position + i] << (8 * i);
                position += length;

                // Keeps the conversion to int and the negation below in range.
                if (magnitude > (juce::uint32) std::numeric_limits<int>::max())
                    return false;

                result = (sizeByte & 0x80) != 0 ? -(int) magnitude : (int) magnitude;
                return true;
            }

            // Every counted item takes at least one byte, so a count beyond the bytes left is corrupt.
            bool count (int& result) noexcept
            {
                return compressedInt (result) && result >= 0 && (size_t) result <= remaining();
            }

            bool string (bool& empty) noexcept
            {
                const auto* start = data + position;
                const auto* terminator = static_cast<const juce::uint8*> (std::memchr (start, 0, remaining()));
                if (terminator == nullptr)
                    return false;

                empty = terminator == start;
                position += (size_t) (terminator - start) + 1;
                return true;
            }

            bool skip (size_t length) noexcept
            {
                if (remaining() < length)
                    return false;
                position += length;
                return true;
            }

            bool value (int depth) noexcept
            {
                int length = 0;
                // Arrays go on counting from the depth of the node that holds them, so one limit
                // bounds the recursion however nodes and arrays are mixed.
                if (depth > maxDepth || ! compressedInt (length) || length < 0 || (size_t) length > remaining())
                    return false;

                // A void value has no marker byte. Past this point length is at least 1, so the
                // marker lies within the buffer and payload cannot wrap.
                if (length == 0)
                    return true;

                const auto marker = data[position++];
                const auto payload = (size_t) length - 1;

                switch (marker)
                {
                    // JUCE reads numbers by their type, not by the stated length, so the same
                    // fixed sizes are stepped over here; otherwise the two would part ways in a
                    // stream where length and type disagree.
                    case markerInt:
                        return skip (4);
                    case markerInt64:
                        return skip (8);
                    case markerDouble:
                        return skip (8);
                    case markerBoolTrue:
                    case markerBoolFalse:
                        return true;
                    case markerArray:
                    {
                        // The elements carry their own lengths, so the array's length is not used
                        // to step over them.
                        int numElements = 0;
                        if (! count (numElements))
                            return false;

                        for (int i = 0; i < numElements; ++i)
                            if (! value (depth + 1))
                                return false;

                        return true;
                    }
                    case markerString:
                    case markerBinary:
                    // An unknown marker does not make the tree fail: its payload is stepped over,
                    // as JUCE does.
                    default:
                        return skip (payload);
                }
            }

            const juce::uint8* data;
            size_t numBytes;
            size_t position = 0;
            int maxDepth;
        };
    } // namespace

    bool isWellFormed (const void* data, size_t numBytes, int maxDepth) noexcept
    {
        if (data == nullptr || numBytes == 0)
            return false;

        StreamCheck check (static_cast<const juce::uint8*> (data), numBytes, maxDepth);
        return check.tree (0);
    }
} // namespace zeltra::StateData
