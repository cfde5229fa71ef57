// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The tournament table: who advances, what the operations write, and what a
// failed decision leaves behind.
#include "core/Bracket.h"
#include "core/RoundRecords.h"
#include "core/Score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <span>
#include <string>

namespace {

// Eight names fill the eight entries, so index k and k + 1 (k even) meet in pairing k / 2 of round
// one. They are all different, which lets a winner's name alone tell which entry advanced.
constexpr std::array<const char *, 8> kNames = {"Аня",  "Борис", "Вера",  "Глеб",
                                                "Дина", "Егор",  "Жанна", "Зоя"};

// Gives a table whose names have gone through EnterNames, since round one takes its names from
// TableName and not from EntryName. Filling EntryName alone would leave the winners empty.
TBracket withNames()
{
    TBracket b;
    for (std::size_t k = 0; k < kNames.size(); ++k)
        b.EntryName[k] = kNames[k];
    b.EnterNames();
    return b;
}

// The table comes in by reference so that whatever a failing operation wrote before it threw stays
// visible to the caller's next checks. An exception of another type is not caught here and fails
// the test.
template <typename Operation>
std::string errorOf(Operation operation, TBracket &b)
{
    try {
        operation(b);
    } catch (const EConvertError &e) {
        return e.message();
    }
    // Stands in for a message when nothing was thrown. Tests that only care that a decision failed
    // compare against this text with EXPECT_NE, so the two spellings must stay the same.
    return "no error";
}

}  // namespace

// Read by GoogleTest where a record differs.
void PrintTo(const PairingRecord &r, std::ostream *out)
{
    *out << "{" << r.firstName << " " << r.firstScore << ", " << r.secondName << " " << r.secondScore << ", "
         << static_cast<int>(r.outcome) << "}";
}

TEST(Bracket, StartsEmptyButTheCaption)
{
    const TBracket b;
    EXPECT_EQ(b.WindowCaption, "Vantrel 1.0 beta");
    for (const auto &s : b.TableName)
        EXPECT_EQ(s, "");
    EXPECT_EQ(b.Champion, "");
    EXPECT_EQ(b.TitleLine, "");
    EXPECT_EQ(b.FeeLine, "");
}

TEST(Bracket, PairingRule)
{
    // The first wins only when its value is strictly greater. "1e-4999" becomes zero and therefore
    // ties with "0", while "1e-4950" is still above it. The two long forms of 1 differ by one
    // trailing zero: the longer converts to slightly less than 1 and loses, the shorter equals 1
    // and goes through as a tie.
    struct Case {
        const char *first, *second, *winner;
    };
    // Values compare, not texts; ties and equal values send the second through.
    constexpr Case cases[] = {
        {"3", "3", "second"},
        {"7", "07", "second"},
        {"10", "9", "first"},
        {"2", "10", "second"},
        {"-1", "-2", "first"},
        {"3", "3.0", "second"},
        {"0", "-0", "second"},
        {"1e-4999", "0", "second"},
        {"2.5", "2.25", "first"},
        {"1", "1.000000000000000000000000000000", "first"},
        {"1", "1.00000000000000000000000000000", "second"},
        {"10", "2", "first"},
        {"-0", "0", "second"},
        // The ends of the range: the largest values still order, and a
        // denormal is above zero.
        {"1e4932", "1.1e4932", "second"},
        {"1e-4950", "0", "first"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.first) + " vs " + c.second);
        // Starts with a text that no case expects, so a call that wrote nothing would show up as a
        // wrong winner.
        std::string winner = "old";
        TBracket::DecidePairing(c.first, "first", c.second, "second", winner);
        EXPECT_EQ(winner, c.winner);
    }
}

// With "abc" against "xyz" the message names "abc", so the first score is converted before the
// second. The case "5" against "" shows that a valid first score is not enough to write a winner.
TEST(Bracket, PairingFailureNamesTheFirstBadScoreAndWritesNothing)
{
    struct Case {
        const char *first, *second, *message;
    };
    constexpr Case cases[] = {
        {"abc", "5", "'abc' is not a valid floating point value"},
        {"abc", "xyz", "'abc' is not a valid floating point value"},
        {"5", "", "'' is not a valid floating point value"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        std::string winner = "old";
        try {
            TBracket::DecidePairing(c.first, "first", c.second, "second", winner);
            // Reached only if the call returned. It records the failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.message(), c.message);
        }
        // Both conversions have to succeed before the winner is assigned; assigning after the
        // first would break this check.
        EXPECT_EQ(winner, "old");
    }
}

TEST(Bracket, WholeTournament)
{
    TBracket b = withNames();
    // By pairing: 3 beats 1, 2 ties with 2 and sends the second through, 0 loses to 5, and -1
    // beats -2. That puts entries 0, 3, 5 and 6 into round two.
    b.RoundOneScore = {"3", "1", "2", "2", "0", "5", "-1", "-2"};
    b.DecideRoundOne();
    EXPECT_EQ(b.RoundOneWinner, (std::array<std::string, 4>{"Аня", "Глеб", "Егор", "Жанна"}));

    b.RoundTwoScore = {"1,5", "1", "4", "4"};  // "1,5" is no number with "."
    EXPECT_EQ(errorOf([](TBracket &t) { t.DecideRoundTwo(); }, b),
              "'1,5' is not a valid floating point value");
    // The failed attempt used up nothing: correcting the one bad text and deciding again is
    // enough. 1.5 beats 1, and the tie 4 against 4 sends Жанна on.
    b.RoundTwoScore[0] = "1.5";
    b.DecideRoundTwo();
    EXPECT_EQ(b.Finalist, (std::array<std::string, 2>{"Аня", "Жанна"}));

    b.FinalScore = {"5", "3"};
    EXPECT_EQ(b.DecideFinal(), "Поздравляем!!! Аня, Победитель Турнира!");
    EXPECT_EQ(b.Champion, "Аня");
    // Deciding the final again reads the same two finalists and replaces the champion. The tie now
    // favours the second finalist, so the result changes from Аня to Жанна.
    b.FinalScore = {"3", "3"};
    EXPECT_EQ(b.DecideFinal(), "Поздравляем!!! Жанна, Победитель Турнира!");
    EXPECT_EQ(b.Champion, "Жанна");
}

TEST(Bracket, FailedRoundOneKeepsTheWinnersBeforeIt)
{
    // An empty fifth score stops the round in pairing 3.
    TBracket b = withNames();
    // Four different old winners make it visible which slots a stopped round has overwritten and
    // which it has not reached.
    b.RoundOneWinner = {"old1", "old2", "old3", "old4"};
    b.RoundOneScore = {"1", "2", "2", "1", "", "1", "1", "2"};
    EXPECT_EQ(errorOf([](TBracket &t) { t.DecideRoundOne(); }, b), "'' is not a valid floating point value");
    // Pairings are decided and written one at a time, with no rollback: the first two winners are
    // new, while slots 2 and 3 keep their old texts.
    EXPECT_EQ(b.RoundOneWinner, (std::array<std::string, 4>{"Борис", "Вера", "old3", "old4"}));

    // A bad first score ends the round even though the second one is valid.
    b.RoundOneScore = {"1", "2", "2", "1", "1", "2", "x", "2"};
    EXPECT_EQ(errorOf([](TBracket &t) { t.DecideRoundOne(); }, b), "'x' is not a valid floating point value");
    // The second attempt gets one pairing further, so "old3" gives way to Егор (1 against 2) and
    // only the last slot is still old.
    EXPECT_EQ(b.RoundOneWinner, (std::array<std::string, 4>{"Борис", "Вера", "Егор", "old4"}));
}

TEST(Bracket, FailedRoundTwoAndFinal)
{
    TBracket b;
    b.RoundOneWinner = {"a", "b", "c", "d"};
    b.Finalist = {"f1", "f2"};
    // "-" has no digits and is rejected as the second score of the first pairing, so neither
    // finalist is replaced.
    b.RoundTwoScore = {"1", "-", "2", "1"};
    EXPECT_NE(errorOf([](TBracket &t) { t.DecideRoundTwo(); }, b), "no error");
    EXPECT_EQ(b.Finalist, (std::array<std::string, 2>{"f1", "f2"}));

    // Here the first pairing is decided (1 beats 0, so "a" replaces "f1") before the overflow in
    // the second one stops the round. A number too large for the range fails with the same message
    // as a text that is no number.
    b.RoundTwoScore = {"1", "0", "2", "1e5000"};
    EXPECT_EQ(errorOf([](TBracket &t) { t.DecideRoundTwo(); }, b),
              "'1e5000' is not a valid floating point value");
    EXPECT_EQ(b.Finalist, (std::array<std::string, 2>{"a", "f2"}));

    b.Champion = "before";
    b.FinalScore = {"1", "1e4933"};
    EXPECT_EQ(errorOf([](TBracket &t) { (void)t.DecideFinal(); }, b),
              "'1e4933' is not a valid floating point value");
    // The final has a single pairing, so a failure in it leaves the champion wholly as it was.
    EXPECT_EQ(b.Champion, "before");
}

// Where a failed decision stopped, as the deciding operation records it for
// what the window says: the score the operation itself stopped at, so that
// the sentence after a failure names the right field; bad texts in every
// position of a pairing, both of a pairing bad, and none. Given a record or
// not, the operation writes the same winners and fails alike.
TEST(Bracket, RecordsWhereARoundStopped)
{
    struct Case {
        const char *what;
        BracketRound round;
        // Rounds two and final give only four or two texts, and the rest of the array is null
        // pointers. These must not be turned into strings, so the copying loop is bounded by the
        // round's own number of scores.
        std::array<const char *, 8> scores;  // the round's first ones
        // The expected pairing and score index, both counted from zero within the round; empty
        // when every score converts. ScoreStop{2, 5} means the second score of the third pairing.
        std::optional<ScoreStop> stop;
    };
    const Case cases[] = {
        {"all convert", BracketRound::One, {"1", "2", "3", "3", "0", "5", "-1", "2.5"}, std::nullopt},
        {"the very first", BracketRound::One, {"abc", "2", "3", "3", "0", "5", "4", "7"}, ScoreStop{0, 0}},
        {"a second score", BracketRound::One, {"1", "2", "3", "", "0", "5", "4", "7"}, ScoreStop{1, 3}},
        {"both of a pairing: the first",
         BracketRound::One,
         {"1", "2", "3", "3", "x", "y", "4", "7"},
         ScoreStop{2, 4}},
        {"blanks only", BracketRound::One, {"1", "2", "3", "3", "0", "5", "4", "  "}, ScoreStop{3, 7}},
        {"two pairings bad: the earlier",
         BracketRound::One,
         {"1", "2", "3", "3", "0", "5x", "z", "7"},
         ScoreStop{2, 5}},
        {"round two, all convert", BracketRound::Two, {"1", "2", "3", "3"}, std::nullopt},
        {"round two, by overflow", BracketRound::Two, {"1", "0", "2", "1e5000"}, ScoreStop{1, 3}},
        {"round two at once", BracketRound::Two, {"-", "0", "2", "1"}, ScoreStop{0, 0}},
        {"final, all convert", BracketRound::Final, {"2", "2"}, std::nullopt},
        {"final, the second score", BracketRound::Final, {"5", "five"}, ScoreStop{0, 1}},
        {"final, both", BracketRound::Final, {"1e4933", "?"}, ScoreStop{0, 0}},
    };
    // The three rounds hold arrays of different lengths. Naming the dynamic span type in each
    // branch gives the conditional one common type, and one loop can then serve them all.
    const auto scoresOf = [](TBracket &b, BracketRound round) {
        return round == BracketRound::One ? std::span<std::string>(b.RoundOneScore)
            : round == BracketRound::Two  ? std::span<std::string>(b.RoundTwoScore)
                                          : std::span<std::string>(b.FinalScore);
    };
    // The champion is one string and not an array, so it is viewed as a span of length one. The
    // views point into b and are valid only while that table lives.
    const auto winnersOf = [](TBracket &b, BracketRound round) {
        return round == BracketRound::One ? std::span<std::string>(b.RoundOneWinner)
            : round == BracketRound::Two  ? std::span<std::string>(b.Finalist)
                                          : std::span(&b.Champion, 1);
    };
    // The round decided on a fresh table; the failure's message, if any.
    const auto decide = [&](const Case &c, TBracket &b, RoundRecords *records) {
        // Replaces the whole table first, so nothing from an earlier call can pass for a result of
        // this one.
        b = withNames();
        b.RoundOneWinner = {"w1", "w2", "w3", "w4"};
        b.Finalist = {"f1", "f2"};
        const std::span<std::string> scores = scoresOf(b, c.round);
        for (std::size_t k = 0; k < scores.size(); ++k)
            scores[k] = c.scores[k];
        // Must come after the names set above. In round one it overwrites w1 to w4, which are that
        // round's output; in the later rounds those names are input and stay.
        for (std::string &w : winnersOf(b, c.round))
            w = "before";
        // An optional keeps "did not fail" apart from a failure whatever its message.
        std::optional<std::string> failure;
        try {
            switch (c.round) {
            case BracketRound::One:
                b.DecideRoundOne(records);
                break;
            case BracketRound::Two:
                b.DecideRoundTwo(records);
                break;
            case BracketRound::Final:
                (void)b.DecideFinal(records);
                break;
            }
        } catch (const EConvertError &e) {
            failure = e.message();
        }
        return failure;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // One table is decided with records and the other without, from the same case, so that the
        // two runs can be compared.
        TBracket b, unrecorded;
        RoundRecords records;
        const std::optional<std::string> failure = decide(c, b, &records);
        ASSERT_EQ(records.stopOf(c.round), c.stop);
        // Has to be an ASSERT: further down the failure is dereferenced wherever a stop is
        // expected, and that needs both to be present together.
        ASSERT_EQ(failure.has_value(), c.stop.has_value());
        // The other rounds keep none.
        for (BracketRound other : {BracketRound::One, BracketRound::Two, BracketRound::Final})
            EXPECT_TRUE(other == c.round || !records.stopOf(other)) << "round " << static_cast<int>(other);
        const std::span<std::string> winners = winnersOf(b, c.round);
        // Recording may not change the outcome: the run with a null records pointer must give the
        // same message, or none, and the same winners.
        EXPECT_EQ(decide(c, unrecorded, nullptr), failure);
        EXPECT_TRUE(std::ranges::equal(winnersOf(unrecorded, c.round), winners));
        if (!c.stop)
            continue;
        // The two indexes of a stop have to agree. Score 5 belongs to pairing 5 / 2 = 2, and its
        // winners 0 and 1 are then decided while 2 and 3 still read "before".
        EXPECT_EQ(c.stop->pairing, c.stop->score / 2);
        EXPECT_EQ(*failure,
                  "'" + scoresOf(b, c.round)[c.stop->score] + "' is not a valid floating point value");
        // The pairings before the stopped one were decided, the rest not.
        for (std::size_t p = 0; p < winners.size(); ++p)
            EXPECT_EQ(winners[p] != "before", p < c.stop->pairing) << "pairing " << p + 1;
    }
}

TEST(Bracket, AStopLastsUntilItsRoundIsDecidedAgainOrEmptied)
{
    TBracket b = withNames();
    RoundRecords records;
    for (BracketRound round : {BracketRound::One, BracketRound::Two, BracketRound::Final})
        EXPECT_EQ(records.stopOf(round), std::nullopt);  // never decided: nothing stopped

    // The "x" is score 2 and so stops pairing 1. The two later decisions use the same records
    // object, which keeps a separate stop for each round.
    b.RoundOneScore = {"1", "2", "x", "1", "1", "2", "1", "2"};
    EXPECT_NE(errorOf([&](TBracket &t) { t.DecideRoundOne(&records); }, b), "no error");
    b.RoundTwoScore = {"1", "2", "1", "2"};
    b.DecideRoundTwo(&records);  // another round leaves it
    b.FinalScore = {"", "1"};
    EXPECT_NE(errorOf([&](TBracket &t) { (void)t.DecideFinal(&records); }, b), "no error");
    EXPECT_EQ(records.stopOf(BracketRound::One), (ScoreStop{1, 2}));
    EXPECT_EQ(records.stopOf(BracketRound::Final), (ScoreStop{0, 0}));

    // Only the bad text is replaced. The successful decision clears round one's stop, and the
    // final's stop has to survive it.
    b.RoundOneScore[2] = "3";
    b.DecideRoundOne(&records);
    EXPECT_EQ(records.stopOf(BracketRound::One), std::nullopt);
    EXPECT_EQ(records.stopOf(BracketRound::Final), (ScoreStop{0, 0}));
    // The final is not decided again here; resetting the tournament with the records passed in is
    // what clears its stop.
    b.NewTournament(&records);
    EXPECT_EQ(records.stopOf(BracketRound::Final), std::nullopt);
}

// How each pairing went, with the names and score texts it was decided on:
// what the window reads back, however the fields change afterwards.
TEST(Bracket, RecordsHowEachPairingWent)
{
    using O = PairingOutcome;
    TBracket b = withNames();
    RoundRecords records;
    for (BracketRound round : {BracketRound::One, BracketRound::Two, BracketRound::Final})
        for (const PairingRecord &r : records.pairingsOf(round))
            EXPECT_EQ(r, PairingRecord{});

    b.RoundOneScore = {"3", "1", "7", "07", "0", "5", "0", "-0"};
    b.DecideRoundOne(&records);
    // Serves twice: for all four pairings after the first decision, and for the last three after
    // the stopped one. The score texts are expected as typed, so "07" and "-0" are not normalised.
    const std::array<PairingRecord, 4> roundOne = {{
        {"Аня", "3", "Борис", "1", O::FirstHigher},
        {"Вера", "7", "Глеб", "07", O::Equal},  // equal values, different texts
        {"Дина", "0", "Егор", "5", O::SecondHigher},
        {"Жанна", "0", "Зоя", "-0", O::Equal},
    }};
    // Guards the indexing below; with fewer records the loop would read past the end.
    ASSERT_EQ(records.pairingsOf(BracketRound::One).size(), 4u);
    for (std::size_t p = 0; p < 4; ++p) {
        EXPECT_EQ(records.pairingsOf(BracketRound::One)[p], roundOne[p]) << "pairing " << p + 1;
        // The record's own winner must agree with the table's, ties included: an Equal outcome has
        // to yield the second name, here Глеб and Зоя.
        EXPECT_EQ(records.pairingsOf(BracketRound::One)[p].winner(), b.RoundOneWinner[p]);
    }

    // Changed fields and names leave the record; a stopped decision renews
    // the pairings before its stop only, as it does their winners.
    b.EntryName[0] = "Новенький";
    b.EnterNames();
    // Pairing 0 is decided anew (1 against 2), then "x" stops the round in pairing 1. The changed
    // scores 9 and 1 of pairing 2 are never reached, so its record still shows 0 and 5.
    b.RoundOneScore = {"1", "2", "x", "1", "9", "1", "1", "1"};
    EXPECT_NE(errorOf([&](TBracket &t) { t.DecideRoundOne(&records); }, b), "no error");
    EXPECT_EQ(records.pairingsOf(BracketRound::One)[0],
              (PairingRecord{"Новенький", "1", "Борис", "2", O::SecondHigher}));
    for (std::size_t p = 1; p < 4; ++p)
        EXPECT_EQ(records.pairingsOf(BracketRound::One)[p], roundOne[p]) << "pairing " << p + 1;

    // Round two now mixes a new winner, Борис, with Глеб, Егор and Зоя kept from the first
    // decision. The smallest score used, 1e-4950, still counts as higher than 0.
    b.RoundTwoScore = {"2", "1", "1e-4950", "0"};
    b.DecideRoundTwo(&records);
    EXPECT_EQ(records.pairingsOf(BracketRound::Two)[1],
              (PairingRecord{"Егор", "1e-4950", "Зоя", "0", O::FirstHigher}));
    b.FinalScore = {"2", "2.0"};
    (void)b.DecideFinal(&records);
    ASSERT_EQ(records.pairingsOf(BracketRound::Final).size(), 1u);
    EXPECT_EQ(records.pairingsOf(BracketRound::Final)[0],
              (PairingRecord{"Борис", "2", "Егор", "2.0", O::Equal}));
    // 2 equals 2.0, so the second finalist, Егор, is champion, and the record must say so as well.
    EXPECT_EQ(records.pairingsOf(BracketRound::Final)[0].winner(), b.Champion);

    b.NewTournament(&records);
    for (BracketRound round : {BracketRound::One, BracketRound::Two, BracketRound::Final})
        for (const PairingRecord &r : records.pairingsOf(round))
            EXPECT_EQ(r, PairingRecord{});
}

TEST(Bracket, DecisionsWithoutNamesWriteEmptyTexts)
{
    TBracket b;
    b.RoundOneScore = {"1", "2", "1", "2", "1", "2", "1", "2"};
    b.RoundTwoScore = {"1", "2", "1", "2"};
    b.FinalScore = {"1", "2"};
    // Placed by hand to tell the two rounds apart: round two takes these texts as they stand, and
    // round one afterwards overwrites them with the empty table names. Finalist keeps its "x"
    // because deciding a round does not touch later columns.
    b.RoundOneWinner = {"x", "x", "x", "x"};
    b.DecideRoundTwo();  // before round one: the empty winners move on
    b.DecideRoundOne();
    EXPECT_EQ(b.Finalist, (std::array<std::string, 2>{"x", "x"}));
    EXPECT_EQ(b.RoundOneWinner, (std::array<std::string, 4>{}));
    EXPECT_EQ(b.DecideFinal(), "Поздравляем!!! x, Победитель Турнира!");
    b.Finalist = {};
    // An empty finalist is no error: the sentence is built around the empty name, and the space
    // and comma stay.
    EXPECT_EQ(b.DecideFinal(), "Поздравляем!!! , Победитель Турнира!");
}

TEST(Bracket, NamesAreCopiedVerbatimAndLaterColumnsStay)
{
    TBracket b;
    // Blanks, a tab, an ampersand, a duplicate, an empty name and a non-ASCII letter must all
    // arrive unchanged, with no trimming or escaping.
    b.EntryName = {"  lead", "trail  ", "same", "same", "", "A&B", "\t", "Zoë"};
    b.RoundOneWinner = {"w1", "w2", "w3", "w4"};
    b.Champion = "champ";
    b.EnterNames();
    EXPECT_EQ(b.TableName, b.EntryName);
    EXPECT_EQ(b.RoundOneWinner[0], "w1");
    EXPECT_EQ(b.Champion, "champ");

    // With all scores equal the second of each pairing advances, which picks entries 1, 3, 5 and
    // 7.
    b.RoundOneScore = {"1", "1", "1", "1", "1", "1", "1", "1"};
    b.DecideRoundOne();
    EXPECT_EQ(b.RoundOneWinner, (std::array<std::string, 4>{"trail  ", "same", "A&B", "Zoë"}));
}

TEST(Bracket, TitleFeeAndNewTournament)
{
    TBracket b = withNames();
    b.TournamentName = "Кубок";
    b.ApplyTournamentName();
    EXPECT_EQ(b.WindowCaption, "Кубок");
    EXPECT_EQ(b.TitleLine, "Кубок");

    struct FeeCase {
        const char *fee, *line;
    };
    // The fee is put into the sentence as text, with no check that it is a number and no space
    // added after it. An empty fee leaves the rest of the sentence standing.
    constexpr FeeCase fees[] = {{"100", "Взнос за участие: 100с одного человека"},
                                {"", "Взнос за участие: с одного человека"}};
    for (const auto &f : fees) {
        b.EntryFee = f.fee;
        b.ApplyEntryFee();
        EXPECT_EQ(b.FeeLine, f.line);
    }

    // Gives the scores and later columns non-default contents first, since clearing fields that
    // were already empty would prove nothing.
    b.RoundOneScore.fill("1");
    b.RoundTwoScore.fill("1");
    b.FinalScore.fill("1");
    b.RoundOneWinner.fill("w");
    b.Finalist.fill("f");
    b.Champion = "c";
    b.NewTournament();
    // The fields are compared one by one and not as whole tables, because the caption is meant to
    // differ from a fresh table's.
    const TBracket fresh;
    EXPECT_EQ(b.EntryName, fresh.EntryName);
    EXPECT_EQ(b.RoundOneScore, fresh.RoundOneScore);
    EXPECT_EQ(b.RoundTwoScore, fresh.RoundTwoScore);
    EXPECT_EQ(b.FinalScore, fresh.FinalScore);
    EXPECT_EQ(b.TableName, fresh.TableName);
    EXPECT_EQ(b.RoundOneWinner, fresh.RoundOneWinner);
    EXPECT_EQ(b.Finalist, fresh.Finalist);
    EXPECT_EQ(b.Champion, "");
    EXPECT_EQ(b.TournamentName, "");
    EXPECT_EQ(b.EntryFee, "");
    EXPECT_EQ(b.TitleLine, "");
    EXPECT_EQ(b.FeeLine, "");
    EXPECT_EQ(b.WindowCaption, "Кубок");  // the caption keeps the last applied name

    // Applying an empty name empties the caption too; it does not bring back the one a new table
    // starts with.
    b.TournamentName = "";
    b.ApplyTournamentName();
    EXPECT_EQ(b.WindowCaption, "");
}
