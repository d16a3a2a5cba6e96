/*
 * Walks C++ source text once and leaves three totals behind: the longest literal as written, the
 * longest run and the number of runs. Each pass of the loop consumes one comment, one literal or
 * one other character, so a // inside a plain string literal is read as part of its text. Literals
 * add to the current run; whitespace and comments leave it open, and other code closes it.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace varo::test
{
    /** The string literals of C++ source as a compiler meets them: each token's length as written, and
        each run of adjacent literals (joined by the compiler into one) by the bytes it holds, the
        terminating NUL included. Comments and character literals are skipped; raw literals are read
        by their delimiters. Enough for generated code; not a full lexer. */
    struct CppLiterals
    {
        size_t longestToken = 0, longestJoined = 0, runs = 0;

        explicit CppLiterals (const juce::String& code)
        {
            const std::string text (code.toRawUTF8());
            size_t i = 0, joined = 0;
            auto inRun = false;

            // The flag, not the byte count, tells whether a run is open: an empty literal adds no
            // bytes but is still a run, of one byte.
            const auto endRun = [&] {
                if (inRun)
                {
                    longestJoined = std::max (longestJoined, joined + 1);
                    ++runs;
                }
                inRun = false;
                joined = 0;
            };

            while (i < text.size())
            {
                const auto c = text[i];
                const auto startsIdentifier = i == 0 || ! (std::isalnum ((unsigned char) text[i - 1]) || text[i - 1] == '_');

                if (text.compare (i, 2, "//") == 0)
                    i = std::min (text.size(), text.find ('\n', i));
                else if (text.compare (i, 2, "/*") == 0)
                    i = std::min (text.size(), text.find ("*/", i + 2) + 2);
                else if (c == '\'')
                {
                    endRun();
                    for (++i; i < text.size() && text[i] != '\''; ++i)
                        if (text[i] == '\\')
                            ++i;
                    ++i;
                }
                else if (c == 'R' && startsIdentifier && i + 1 < text.size() && text[i + 1] == '"')
                {
                    // For R"x(ab)x" the closing mark is )x" and the run grows by 2 bytes, while
                    // the token is 9 long.
                    const auto open = text.find ('(', i);
                    const auto closing = ")" + text.substr (i + 2, open - i - 2) + "\"";
                    const auto close = text.find (closing, open);
                    joined += close - open - 1;
                    longestToken = std::max (longestToken, close + closing.size() - i);
                    inRun = true;
                    i = close + closing.size();
                }
                else if (c == '"')
                {
                    const auto start = i;
                    for (++i; i < text.size() && text[i] != '"'; ++i, ++joined)
                    {
                        // An escape moves i to its last character but joined grows by one only, so
                        // \101 and \x41 each count as one byte.
                        if (text[i] != '\\')
                            continue;
                        ++i;
                        if (text[i] >= '0' && text[i] <= '7')
                            for (int digits = 1; digits < 3 && text[i + 1] >= '0' && text[i + 1] <= '7'; ++digits)
                                ++i;
                        else if (text[i] == 'x')
                            while (std::isxdigit ((unsigned char) text[i + 1]))
                                ++i;
                    }
                    longestToken = std::max (longestToken, ++i - start);
                    inRun = true;
                }
                else
                {
                    if (! std::isspace ((unsigned char) c))
                        endRun();
                    ++i;
                }
            }

            // Closes a run that reaches the end of the text.
            endRun();
        }
    };
} // namespace varo::test
