// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The tournament table: every text of one knock-out tournament of eight
// players. Input slots hold what the organiser typed; display slots are
// written only by the operations below. Index k of a numbered slot is [k - 1].

#include "core/SentenceFrame.h"
#include "core/Version.h"

#include <array>
#include <string>

// The congratulation around the champion's name, and the entry-fee sentence
// around the fee.
inline constexpr SentenceFrame kCongratulation{"Поздравляем!!! ", ", Победитель Турнира!"};
inline constexpr SentenceFrame kFeeSentence{"Взнос за участие: ", "с одного человека"};

class RoundRecords;

class TBracket {
public:
    // Input slots.
    std::array<std::string, 8> EntryName;
    std::array<std::string, 8> RoundOneScore;
    std::array<std::string, 4> RoundTwoScore;
    std::array<std::string, 2> FinalScore;
    std::string TournamentName;
    std::string EntryFee;

    // Display slots. TableName holds the eight entrants' names as the
    // table's first column shows them, copied from EntryName by EnterNames.
    std::array<std::string, 8> TableName;
    std::array<std::string, 4> RoundOneWinner;
    std::array<std::string, 2> Finalist;
    std::string Champion;
    std::string TitleLine;
    std::string WindowCaption = std::string("Vantrel ") + kProductVersion + " beta";
    std::string FeeLine;

    void EnterNames();
    // The deciding operations throw EConvertError for a score that does not
    // convert; pairings decided before it keep their new winners. Given
    // `records`, each writes there how its round went as it goes: every
    // pairing it decides, and the score that stopped it as the conversion
    // fails (core/RoundRecords.h).
    void DecideRoundOne(RoundRecords *records = nullptr);
    void DecideRoundTwo(RoundRecords *records = nullptr);
    std::string DecideFinal(RoundRecords *records = nullptr);  // returns the congratulation
    void ApplyTournamentName();
    void ApplyEntryFee();
    // Empties `records` too, when given: a new tournament has decided nothing.
    void NewTournament(RoundRecords *records = nullptr);

    // One pairing: the first competitor advances only on a strictly higher
    // score; equal scores send the second through.
    static void DecidePairing(const std::string &firstScore, const std::string &firstName,
                              const std::string &secondScore, const std::string &secondName,
                              std::string &winner);
};
