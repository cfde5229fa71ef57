#include "core/Bracket.h"

#include "core/Score.h"

#include <cstddef>

void TBracket::DecidePairing(const std::string &firstScore, const std::string &firstName,
                             const std::string &secondScore, const std::string &secondName,
                             std::string &winner)
{
    // The first score is converted before the second is read, so a failure
    // always names the first bad text of the pairing. The values compare by
    // their fields, so that every machine orders them alike.
    const ScoreValue first = ScoreValueOf(ScoreToNumber(firstScore));
    const ScoreValue second = ScoreValueOf(ScoreToNumber(secondScore));
    winner = first > second ? firstName : secondName;
}

void TBracket::EnterNames() { TableName = EntryName; }

void TBracket::DecideRoundOne()
{
    for (std::size_t p = 0; p < RoundOneWinner.size(); ++p)
        DecidePairing(RoundOneScore[2 * p], TableName[2 * p], RoundOneScore[2 * p + 1], TableName[2 * p + 1],
                      RoundOneWinner[p]);
}

void TBracket::DecideRoundTwo()
{
    for (std::size_t p = 0; p < Finalist.size(); ++p)
        DecidePairing(RoundTwoScore[2 * p], RoundOneWinner[2 * p], RoundTwoScore[2 * p + 1],
                      RoundOneWinner[2 * p + 1], Finalist[p]);
}

std::string TBracket::DecideFinal()
{
    DecidePairing(FinalScore[0], Finalist[0], FinalScore[1], Finalist[1], Champion);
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
}
