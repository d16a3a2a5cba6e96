/*
 * Ranks texts by how well they match a query, ignoring ASCII case. Both searches fold the query
 * and the texts with toLowerCase, keep the texts that hold the folded query, score them and sort
 * by ascending score: byPosition scores where the match starts, byDistance how many extra bytes
 * the text has. Table searches try the key before the value and give an entry at most one result.
 * The juce::String and const char* overloads convert their argument and forward to the std::string
 * ones. No state is kept between calls.
 */
namespace zeltra::Search
{
    // The result has as many bytes as the input, so a position or length measured in folded text
    // also holds for the original. The searches rely on this for their scores and size checks.
    std::string toLowerCase (std::string text)
    {
        // std::tolower of a negative char is undefined; bytes of UTF-8 sequences are negative chars.
        for (auto& c : text)
            c = static_cast<char> (std::tolower (static_cast<unsigned char> (c)));

        return text;
    }

    // Unlike the ranked searches this has no minimum query length: an empty query is found at
    // position 0 of any text, so the answer is then true.
    bool containsIgnoreCase (const std::string& text, const std::string& query)
    {
        return toLowerCase (text).find (toLowerCase (query)) != std::string::npos;
    }

    // Fills the table row by row; cell j of row i is the cost of turning the first i bytes of a
    // into the first j bytes of b. For "ab" and "b" the rows are 0 1, then 1 1, then 2 1, so the
    // distance is 1.
    int getEditDistance (const std::string& a, const std::string& b)
    {
        // Two rows of the full table are enough for its last cell.
        std::vector<int> previous (b.size() + 1);
        std::vector<int> current (b.size() + 1);

        // Row 0: reaching j bytes from nothing takes j insertions. When a is empty, this row
        // already holds the answer.
        for (size_t j = 0; j <= b.size(); ++j)
            previous[j] = static_cast<int> (j);

        for (size_t i = 1; i <= a.size(); ++i)
        {
            current[0] = static_cast<int> (i);

            for (size_t j = 1; j <= b.size(); ++j)
            {
                const auto substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
                // In order: delete a byte of a, insert a byte of b, or extend both shorter
                // prefixes, which is free when the two bytes are equal.
                current[j] = std::min ({ previous[j] + 1, current[j - 1] + 1, substitution });
            }

            // The finished row becomes previous, which is why the result is read from there after
            // the loop. The older row is overwritten in the next round.
            std::swap (previous, current);
        }

        return previous[b.size()];
    }

    namespace
    {
        // Counts bytes, not characters: "ab" is refused, while a single character of three UTF-8
        // bytes is accepted.
        bool isTooShort (const std::string& query)
        {
            return query.size() < shortestQuery;
        }

        std::string toEntryText (const std::string& key, const std::string& value)
        {
            return key + ": " + value;
        }

        // The edit distance from the query to a text that holds it: the extra bytes deleted, and no
        // fewer edits can make up the difference in length. Taken instead of the full table, which
        // costs |query| x |text|.
        int distanceToTextHolding (const std::string& query, const std::string& text)
        {
            jassert (text.find (query) != std::string::npos);
            return static_cast<int> (text.size() - query.size());
        }

        // std::sort is not stable, so the order of results with equal scores is unspecified.
        void sortByScore (Results& results)
        {
            std::sort (results.begin(), results.end(), [] (const Result& a, const Result& b) { return a.first < b.first; });
        }
    } // namespace

    Results byPosition (const std::string& query, const Candidates& candidates)
    {
        if (isTooShort (query))
            return {};

        const auto folded = toLowerCase (query);

        struct Match
        {
            // Position alone cannot separate these: for "gain", both "Gain" and "Gain Left" score
            // 0, and this flag puts "Gain" first. "Input Gain" follows with 6.
            bool exact;
            Result result;
        };

        std::vector<Match> matches;

        for (const auto& candidate : candidates)
        {
            // Folding keeps the length, so a candidate shorter than the query can be skipped
            // before it is copied and folded.
            if (candidate.size() < query.size())
                continue;

            const auto text = toLowerCase (candidate);

            if (const auto index = text.find (folded); index != std::string::npos)
                matches.push_back ({ text == folded, { static_cast<int> (index), candidate } });
        }

        std::sort (matches.begin(), matches.end(), [] (const Match& a, const Match& b) {
            if (a.exact != b.exact)
                return a.exact;

            return a.result.first < b.result.first;
        });

        Results results;
        results.reserve (matches.size());

        for (auto& match : matches)
            results.push_back (std::move (match.result));

        return results;
    }

    Results byPosition (const juce::String& query, const Candidates& candidates)
    {
        return byPosition (query.toStdString(), candidates);
    }

    // A string literal would convert equally well to std::string and juce::String, so without this
    // overload such a call would be ambiguous. Building a std::string from a null pointer is
    // undefined, hence the test.
    Results byPosition (const char* query, const Candidates& candidates)
    {
        return byPosition (std::string (query != nullptr ? query : ""), candidates);
    }

    Results byPosition (const std::string& query, const Entries& entries)
    {
        if (isTooShort (query))
            return {};

        const auto folded = toLowerCase (query);

        const auto find = [&folded] (const std::string& text) {
            return text.size() < folded.size() ? std::string::npos : toLowerCase (text).find (folded);
        };

        Results results;

        for (const auto& [key, value] : entries)
        {
            // The value is looked at only when the key does not match, so an entry that matches in
            // both is scored by its key. For "sine", the value "A Sine" scores 2 + 1000 = 1002.
            if (const auto inKey = find (key); inKey != std::string::npos)
                results.push_back ({ static_cast<int> (inKey), toEntryText (key, value) });
            else if (const auto inValue = find (value); inValue != std::string::npos)
                results.push_back ({ static_cast<int> (inValue) + valueMatchPenalty, toEntryText (key, value) });
        }

        sortByScore (results);
        return results;
    }

    // The query must occur whole in the candidate, so a misspelt query finds nothing, however
    // small its edit distance. For "gain", "Gain" scores 0, "Gain L" 2 and "Input Gain" 6. Equal
    // texts need no flag here, because no other match can score 0.
    Results byDistance (const std::string& query, const Candidates& candidates)
    {
        if (isTooShort (query))
            return {};

        const auto folded = toLowerCase (query);
        Results results;

        for (const auto& candidate : candidates)
        {
            const auto text = toLowerCase (candidate);

            if (text.find (folded) != std::string::npos)
                results.push_back ({ distanceToTextHolding (folded, text), candidate });
        }

        sortByScore (results);
        return results;
    }

    Results byDistance (const juce::String& query, const Candidates& candidates)
    {
        return byDistance (query.toStdString(), candidates);
    }

    Results byDistance (const char* query, const Candidates& candidates)
    {
        return byDistance (std::string (query != nullptr ? query : ""), candidates);
    }

    Results byDistance (const std::string& query, const Entries& entries)
    {
        if (isTooShort (query))
            return {};

        const auto folded = toLowerCase (query);
        Results results;

        for (const auto& [key, value] : entries)
        {
            const auto foldedKey = toLowerCase (key);

            if (foldedKey.find (folded) != std::string::npos)
            {
                results.push_back ({ distanceToTextHolding (folded, foldedKey), toEntryText (key, value) });
                // Keeps an entry whose key matched from adding a second result through its value.
                continue;
            }

            if (const auto foldedValue = toLowerCase (value); foldedValue.find (folded) != std::string::npos)
                results.push_back ({ distanceToTextHolding (folded, foldedValue) + valueMatchPenalty, toEntryText (key, value) });
        }

        sortByScore (results);
        return results;
    }

    // Compares whole texts, not parts: a table result is found only by its full "key: value" text.
    // The minimum query length does not apply here.
    bool contains (const Results& results, const std::string& text)
    {
        const auto folded = toLowerCase (text);

        return std::any_of (results.begin(), results.end(), [&folded] (const Result& result) { return toLowerCase (result.second) == folded; });
    }

    bool contains (const Results& results, const juce::String& text)
    {
        return contains (results, text.toStdString());
    }

    bool contains (const Results& results, const char* text)
    {
        return contains (results, std::string (text != nullptr ? text : ""));
    }
} // namespace zeltra::Search
