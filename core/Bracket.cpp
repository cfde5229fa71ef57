// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "core/Bracket.h"

#include "core/Score.h"

#include <cstddef>

namespace {

// The pairing rule. The first score is converted before the second is read,
// so a failure always names the first bad text of the pairing; `converting`
// moves on by one between the two, so that when a conversion throws it still
// holds the slot of the score that failed. The values compare by their
// fields, so that every machine orders them alike.
bool firstAdvances(const std::string &firstScore, const std::string &secondScore, std::size_t &converting)
{
    const ScoreValue first = scoreValueOf(ScoreToNumber(firstScore));
    ++converting;
    const ScoreValue second = scoreValueOf(ScoreToNumber(secondScore));
    return first > second;
}

}  // namespace

void TBracket::DecidePairing(const std::string &firstScore, const std::string &firstName,
                             const std::string &secondScore, const std::string &secondName,
                             std::string &winner)
{
    std::size_t converting = 0;
    winner = firstAdvances(firstScore, secondScore, converting) ? firstName : secondName;
}

// Each pairing is written before the next begins. The stop names the pairing
// while it is decided, so that a failure leaves it naming the score, and is
// dropped once the round has run to its end.
void TBracket::decideRound(BracketRound round, std::span<const std::string> scores,
                           std::span<const std::string> names, std::span<std::string> winners)
{
    std::optional<ScoreStop> &stop = m_stops[index(round)];
    for (std::size_t p = 0; p < winners.size(); ++p) {
        stop = ScoreStop{p, 2 * p};
        winners[p] =
            firstAdvances(scores[2 * p], scores[2 * p + 1], stop->score) ? names[2 * p] : names[2 * p + 1];
    }
    stop.reset();
}

void TBracket::EnterNames() { TableName = EntryName; }

void TBracket::DecideRoundOne() { decideRound(BracketRound::One, RoundOneScore, TableName, RoundOneWinner); }

void TBracket::DecideRoundTwo() { decideRound(BracketRound::Two, RoundTwoScore, RoundOneWinner, Finalist); }

std::string TBracket::DecideFinal()
{
    decideRound(BracketRound::Final, FinalScore, Finalist, std::span(&Champion, 1));
    return kCongratulation.around(Champion);
}

void TBracket::ApplyTournamentName()
{
    WindowCaption = TournamentName;
    TitleLine = TournamentName;
}

void TBracket::ApplyEntryFee() { FeeLine = kFeeSentence.around(EntryFee); }

void TBracket::NewTournament()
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
    m_stops.fill(std::nullopt);
}
