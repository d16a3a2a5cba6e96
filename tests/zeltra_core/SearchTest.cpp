/*
 * Pins down the text search: ASCII case folding, edit distance, and the two rankings, each of
 * which takes either a plain list of candidates or a table of key and value entries. Both rankings
 * keep only texts that hold the query once case is folded, then sort by ascending score. The score
 * is the offset of the match for one ranking and the edit distance for the other. A table entry
 * that matches only in its value gets a fixed penalty on top.
 */
#include <gtest/gtest.h>
#include <zeltra_core/zeltra_core.h>

namespace
{
    namespace Search = zeltra::Search;

    // Drops the scores but keeps the order, for tests that care only about which texts were found.
    std::vector<std::string> texts (const Search::Results& results)
    {
        std::vector<std::string> out;

        for (const auto& r : results)
            out.push_back (r.second);

        return out;
    }

    TEST (Search, FoldsOnlyAsciiLetters)
    {
        EXPECT_EQ (Search::toLowerCase ("HPF Slope"), "hpf slope");
        // The bytes c3 89 are a UTF-8 capital E with acute. Only the T between the two may change,
        // since folding stops at ASCII.
        EXPECT_EQ (Search::toLowerCase ("\xc3\x89T\xc3\x89"), "\xc3\x89t\xc3\x89");
        EXPECT_EQ (Search::toLowerCase (std::string ("\x80\xff", 2)), std::string ("\x80\xff", 2));
        EXPECT_TRUE (Search::containsIgnoreCase ("High Pass", "PASS"));
        // The small and capital accented letters differ in their second byte, a9 against 89, so
        // they do not match.
        EXPECT_FALSE (Search::containsIgnoreCase ("\xc3\xa9t\xc3\xa9", "\xc3\x89"));
    }

    TEST (Search, EditDistance)
    {
        // Each insertion, deletion or substitution costs one: "flaw" becomes "lawn" by dropping
        // the f and adding an n. The last case shows that the function itself respects case, so
        // folding is up to its caller.
        const std::tuple<const char*, const char*, int> cases[] = {
            { "", "abc", 3 },
            { "abc", "", 3 },
            { "", "", 0 },
            { "flaw", "lawn", 2 },
            { "kitten", "sitting", 3 },
            { "gain", "gain", 0 },
            { "Gain", "gain", 1 },
        };

        for (const auto& [a, b, distance] : cases)
            EXPECT_EQ (Search::getEditDistance (a, b), distance) << a << " / " << b;
    }

    TEST (Search, QueriesOfTwoBytesOrLessFindNothing)
    {
        // Both containers hold exact matches for the short queries, so an empty result can only
        // come from the query's length.
        const Search::Candidates candidates { "hp", "h", "", "hpf" };
        const Search::Entries entries { { "hp", "hp" } };

        for (const auto* query : { "", "h", "hp" })
        {
            EXPECT_TRUE (Search::byPosition (query, candidates).empty()) << query;
            EXPECT_TRUE (Search::byDistance (query, candidates).empty()) << query;
            EXPECT_TRUE (Search::byPosition (std::string (query), entries).empty()) << query;
            EXPECT_TRUE (Search::byDistance (std::string (query), entries).empty()) << query;
        }
    }

    TEST (Search, PositionRankingPutsTheExactMatchFirst)
    {
        EXPECT_EQ (texts (Search::byPosition ("hpf", Search::Candidates { "hp", "high pass", "HPF slope" })), std::vector<std::string> { "HPF slope" });

        // "hpf" is listed after "hpf slope x" and ties with it at offset 0, yet must come out
        // first. A tie therefore does not simply keep the input order.
        const auto results = Search::byPosition (juce::String ("HPF"), Search::Candidates { "xhpf", "hpf slope x", "hpf" });
        ASSERT_EQ (results.size(), 3u);
        EXPECT_EQ (results[0], (Search::Result { 0, "hpf" }));
        EXPECT_EQ (results[1], (Search::Result { 0, "hpf slope x" }));
        EXPECT_EQ (results[2], (Search::Result { 1, "xhpf" }));
    }

    TEST (Search, TableKeyMatchesRankBeforeValueMatches)
    {
        const Search::Entries entries {
            { "gain", "output level" },
            { "out", "output gain" },
            { "tilt", "slope" },
            { "my gain", "trim" },
        };

        // "gain" starts at offset 0 in the first key, at 3 in "my gain" and at 7 in "output gain".
        // The "tilt" entry holds it nowhere and is left out.
        const auto results = Search::byPosition (std::string ("GAIN"), entries);
        ASSERT_EQ (results.size(), 3u);
        EXPECT_EQ (results[0], (Search::Result { 0, "gain: output level" }));
        EXPECT_EQ (results[1], (Search::Result { 3, "my gain: trim" }));
        // The key is shorter than the query; only the value holds it.
        EXPECT_EQ (results[2], (Search::Result { Search::valueMatchPenalty + 7, "out: output gain" }));
    }

    TEST (Search, DistanceRankingScoresCloserTextsFirst)
    {
        // When a text holds the query, the distance is the number of surplus characters: "output
        // gain" has 11 against 4, which gives 7. "level" lacks the query and is dropped rather
        // than ranked last.
        const auto list = Search::byDistance ("gain", Search::Candidates { "output gain", "Gain", "gains", "level" });
        EXPECT_EQ (list, (Search::Results { { 0, "Gain" }, { 1, "gains" }, { 7, "output gain" } }));

        const Search::Entries entries { { "gain", "level" }, { "trim", "input gain" } };
        const auto table = Search::byDistance (std::string ("gain"), entries);
        EXPECT_EQ (table, (Search::Results { { 0, "gain: level" }, { Search::valueMatchPenalty + 6, "trim: input gain" } }));
    }

    // Every candidate that distance ranking keeps holds the query, so its score is the full table's.
    TEST (Search, DistanceScoresAreTheEditDistanceOfTheFoldedTexts)
    {
        const Search::Candidates candidates { "hpf", "HPF slope", "x hpf x", "hpfhpf", "a\xc3\xa9hpf" };
        for (const auto& [score, text] : Search::byDistance ("Hpf", candidates))
            EXPECT_EQ (score, Search::getEditDistance ("hpf", Search::toLowerCase (text))) << text;
        // The loop above would also pass on an empty result, so the size is checked too.
        EXPECT_EQ (Search::byDistance ("Hpf", candidates).size(), candidates.size());
    }

    // A long query in a long text: the full table would be 10^11 cells.
    TEST (Search, DistanceRankingOfLongTextsIsBounded)
    {
        const auto query = std::string (50000, 'q');
        // The query sits between two runs of a million other letters, so the distance is exactly
        // the 2000000 letters around it.
        const auto candidate = std::string (1000000, 'a') + query + std::string (1000000, 'b');
        const Search::Entries entries { { "key", candidate } };

        EXPECT_EQ (Search::byDistance (query, Search::Candidates { candidate }), (Search::Results { { 2000000, candidate } }));
        ASSERT_EQ (Search::byDistance (query, entries).size(), 1u);
        EXPECT_EQ (Search::byDistance (query, entries)[0].first, 2000000 + Search::valueMatchPenalty);
    }

    TEST (Search, NonAsciiQueriesMatchByteForByte)
    {
        // The query's plain letters still ignore case while its accented letter must match
        // exactly, so each query finds just one of the two spellings.
        const Search::Candidates candidates { "Pr\xc3\xa9sence", "PR\xc3\x89SENCE" };
        EXPECT_EQ (texts (Search::byPosition ("\xc3\xa9sen", candidates)), std::vector<std::string> { "Pr\xc3\xa9sence" });
        EXPECT_EQ (texts (Search::byDistance ("\xc3\x89SEN", candidates)), std::vector<std::string> { "PR\xc3\x89SENCE" });
    }

    TEST (Search, ContainsComparesWholeTextsIgnoringCase)
    {
        // "gai" is part of both texts but equal to neither. Empty results contain nothing, not
        // even the empty text.
        const Search::Results results { { 0, "gain" }, { 1, "gains" } };
        EXPECT_TRUE (Search::contains (results, "Gain"));
        EXPECT_TRUE (Search::contains (results, juce::String ("GAINS")));
        EXPECT_FALSE (Search::contains (results, "gai"));
        EXPECT_FALSE (Search::contains ({}, ""));
    }
} // namespace
