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

}  // namespace

void TBracket::DecidePairing(const std::string &firstScore, const std::string &firstName,
                             const std::string &secondScore, const std::string &secondName,
                             std::string &winner)
{
    std::size_t converting = 0;
    const bool first = comparePairing(firstScore, secondScore, converting) == PairingOutcome::FirstHigher;
    winner = first ? firstName : secondName;
}

// Where each round's pairings stand in m_pairings.
constexpr std::size_t kFirstPairing[] = {0, 4, 6}, kPairings[] = {4, 2, 1};

std::span<const PairingRecord> TBracket::pairingsOf(BracketRound round) const
{
    return std::span(m_pairings).subspan(kFirstPairing[index(round)], kPairings[index(round)]);
}

// Each pairing is written before the next begins. The stop names the pairing
// while its scores are converted, so that a failure leaves it naming the
// score, and only then: what fails otherwise (a copy) is no score's fault.
void TBracket::decideRound(BracketRound round, std::span<const std::string> scores,
                           std::span<const std::string> names, std::span<std::string> winners)
{
    std::optional<ScoreStop> &stop = m_stops[index(round)];
    const std::span<PairingRecord> kept =
        std::span(m_pairings).subspan(kFirstPairing[index(round)], kPairings[index(round)]);
    for (std::size_t p = 0; p < winners.size(); ++p) {
        stop = ScoreStop{p, 2 * p};
        const PairingOutcome outcome = comparePairing(scores[2 * p], scores[2 * p + 1], stop->score);
        stop.reset();
        kept[p] = {names[2 * p], scores[2 * p], names[2 * p + 1], scores[2 * p + 1], outcome};
        winners[p] = kept[p].winner();
    }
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
    m_pairings.fill({});
}
