// The score that stopped a round, found after the fact: it must be the one
// the operation itself stopped at, so that what the window says after a
// failure names the right field.
#include "core/Bracket.h"
#include "core/RejectedScore.h"
#include "core/Score.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace {

struct Case {
    const char *what;
    std::array<const char *, 8> scores;
    std::optional<std::size_t> rejected;
};

// Bad texts in every position of a pairing, both of a pairing bad, and none.
const Case kCases[] = {
    {"all convert", {"1", "2", "3", "3", "0", "5", "-1", "2.5"}, std::nullopt},
    {"the very first", {"abc", "2", "3", "3", "0", "5", "4", "7"}, 0},
    {"a second score", {"1", "2", "3", "", "0", "5", "4", "7"}, 3},
    {"both of a pairing: the first", {"1", "2", "3", "3", "x", "y", "4", "7"}, 4},
    {"blanks only", {"1", "2", "3", "3", "0", "5", "4", "  "}, 7},
    {"two pairings bad: the earlier", {"1", "2", "3", "3", "0", "5x", "z", "7"}, 5},
};

}  // namespace

TEST(RejectedScore, IsWhereTheRoundStopped)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        TBracket b;
        for (std::size_t k = 0; k < 8; ++k) {
            b.TableName[k] = "name " + std::to_string(k);
            b.RoundOneScore[k] = c.scores[k];
        }
        b.RoundOneWinner.fill("before");
        std::optional<std::string> failure;
        try {
            b.DecideRoundOne();
        } catch (const EConvertError &e) {
            failure = e.message();
        }
        const std::optional<std::size_t> rejected = firstRejectedScore(b.RoundOneScore);
        ASSERT_EQ(rejected, c.rejected);
        ASSERT_EQ(failure.has_value(), rejected.has_value());
        if (!rejected)
            continue;
        EXPECT_EQ(*failure, "'" + b.RoundOneScore[*rejected] + "' is not a valid floating point value");
        // The pairings before the rejected score's own were decided, the rest not.
        for (std::size_t p = 0; p < 4; ++p)
            EXPECT_EQ(b.RoundOneWinner[p] != "before", p < *rejected / 2) << "pairing " << p + 1;
    }
}

TEST(RejectedScore, FewerScoresThanARound)
{
    const std::array<std::string, 2> final = {"5", "five"};
    EXPECT_EQ(firstRejectedScore(final), 1u);
    EXPECT_EQ(firstRejectedScore(std::span<const std::string>{}), std::nullopt);
}
