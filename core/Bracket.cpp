// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "core/Bracket.h"

#include "core/RoundRecords.h"
#include "core/Score.h"

#include <cstddef>
#include <optional>
#include <span>

namespace {

// The pairing rule. The first score is converted before the second is read,
// so a failure always names the first bad text of the pairing; `converting`
// moves on by one between the two, so that when a conversion throws it still
// holds the slot of the score that failed. The values compare by their
// fields, so that every machine orders them alike.
PairingOutcome comparePairing(const std::string &firstScore, const std::string &secondScore,
                              std::size_t &converting)
{
    const ScoreValue first = scoreValueOf(ScoreToNumber(firstScore));
    ++converting;
    const ScoreValue second = scoreValueOf(ScoreToNumber(secondScore));
    return first > second ? PairingOutcome::FirstHigher
        : first == second ? PairingOutcome::Equal
                          : PairingOutcome::SecondHigher;
}

// Each pairing is written before the next begins. Given a record, the stop
// names the pairing while its scores are converted, so that a failure leaves
// it naming the score, and only then: what fails otherwise (a copy) is no
// score's fault.
void decideRound(std::span<const std::string> scores, std::span<const std::string> names,
                 std::span<std::string> winners, RoundRecords *records, BracketRound round)
{
    std::optional<ScoreStop> unkept;
    std::optional<ScoreStop> &stop = records ? records->stopOf(round) : unkept;
    const std::span<PairingRecord> kept = records ? records->pairingsOf(round) : std::span<PairingRecord>();
    for (std::size_t p = 0; p < winners.size(); ++p) {
        stop = ScoreStop{p, 2 * p};
        const PairingOutcome outcome = comparePairing(scores[2 * p], scores[2 * p + 1], stop->score);
        stop.reset();
        if (records)
            kept[p] = {names[2 * p], scores[2 * p], names[2 * p + 1], scores[2 * p + 1], outcome};
        winners[p] = names[outcome == PairingOutcome::FirstHigher ? 2 * p : 2 * p + 1];
    }
}

}  // namespace

void TBracket::DecidePairing(const std::string &firstScore, const std::string &firstName,
                             const std::string &secondScore, const std::string &secondName,
                             std::string &winner)
{
    std::size_t converting = 0;
    const bool first = comparePairing(firstScore, secondScore, converting) == PairingOutcome::FirstHigher;
    winner = first ? firstName : secondName;
}

void TBracket::EnterNames() { TableName = EntryName; }

void TBracket::DecideRoundOne(RoundRecords *records)
{
    decideRound(RoundOneScore, TableName, RoundOneWinner, records, BracketRound::One);
}

void TBracket::DecideRoundTwo(RoundRecords *records)
{
    decideRound(RoundTwoScore, RoundOneWinner, Finalist, records, BracketRound::Two);
}

std::string TBracket::DecideFinal(RoundRecords *records)
{
    decideRound(FinalScore, Finalist, std::span(&Champion, 1), records, BracketRound::Final);
    return kCongratulation.around(Champion);
}

void TBracket::ApplyTournamentName()
{
    WindowCaption = TournamentName;
    TitleLine = TournamentName;
}

void TBracket::ApplyEntryFee() { FeeLine = kFeeSentence.around(EntryFee); }

void TBracket::NewTournament(RoundRecords *records)
{
    RoundOneScore.fill({});
    RoundTwoScore.fill({});
    FinalScore.fill({});
    EntryName.fill({});
    TournamentName.clear();
    EntryFee.clear();
    TableName.fill({});
    RoundOneWinner.fill({});
    Finalist.fill({});
    Champion.clear();
    TitleLine.clear();
    FeeLine.clear();
    if (records)
        records->clear();
}
