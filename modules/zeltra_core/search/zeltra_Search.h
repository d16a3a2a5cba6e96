#pragma once

namespace zeltra::Search
{
    /** A match and its score; lower scores rank first. Table matches read "key: value". */
    using Result = std::pair<int, std::string>;
    using Results = std::vector<Result>;
    using Candidates = std::vector<std::string>;
    using Entries = std::unordered_map<std::string, std::string>;

    /** Queries this short match nothing: they would match almost everything. */
    inline constexpr size_t shortestQuery = 3;

    /** Table matches found only in the value rank after every key match. */
    inline constexpr int valueMatchPenalty = 1000;

    /** Byte by byte, only A to Z change; UTF-8 sequences stay as they are. */
    std::string toLowerCase (std::string text);

    bool containsIgnoreCase (const std::string& text, const std::string& query);

    /** The Levenshtein distance, byte-wise and case-sensitive. */
    int getEditDistance (const std::string& a, const std::string& b);

    /** Candidates holding the query in any case, scored by where it first occurs; a candidate equal
        to the query comes first. */
    Results byPosition (const std::string& query, const Candidates& candidates);
    Results byPosition (const juce::String& query, const Candidates& candidates);
    Results byPosition (const char* query, const Candidates& candidates);

    /** Entries whose key or value holds the query, scored by its position; value-only matches score
        valueMatchPenalty more. */
    Results byPosition (const std::string& query, const Entries& entries);

    /** Candidates holding the query in any case, scored by their edit distance from it. */
    Results byDistance (const std::string& query, const Candidates& candidates);
    Results byDistance (const juce::String& query, const Candidates& candidates);
    Results byDistance (const char* query, const Candidates& candidates);

    /** Entries whose key or value holds the query, scored by the edit distance from the key, or from
        the value plus valueMatchPenalty. */
    Results byDistance (const std::string& query, const Entries& entries);

    /** Whether some result's text equals the text, ignoring case. */
    bool contains (const Results& results, const std::string& text);
    bool contains (const Results& results, const juce::String& text);
    bool contains (const Results& results, const char* text);
} // namespace zeltra::Search
