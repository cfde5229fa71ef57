// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The tournament table: every text of one knock-out tournament of eight
// players. Input slots hold what the organiser typed; display slots are
// written only by the operations below. Index k of a numbered slot is [k - 1].

#include "core/SentenceFrame.h"
#include "core/Version.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The congratulation around the champion's name, and the entry-fee sentence
// around the fee.
inline constexpr SentenceFrame kCongratulation{"Поздравляем!!! ", ", Победитель Турнира!"};
inline constexpr SentenceFrame kFeeSentence{"Взнос за участие: ", "с одного человека"};

// The three rounds, for what the table keeps of each.
enum class BracketRound { One, Two, Final };

// Where a deciding operation stopped: the pairing it was deciding and the
// score slot whose text did not convert, as indices of the round's arrays
// (its winners' and its scores'): the score is 2 * pairing or the one after.
struct ScoreStop {
    std::size_t pairing;
    std::size_t score;
    bool operator==(const ScoreStop &) const = default;
};

// How a pairing's last decision went: on equal values the second goes through.
enum class PairingOutcome : std::uint8_t { Undecided, FirstHigher, SecondHigher, Equal };

// A pairing as its last decision found it: both competitors' names and score
// texts as they stood, and the outcome. Kept for what the window says, so
// that a later change of a field or a name does not rewrite how a winner
// was found.
struct PairingRecord {
    std::string firstName, firstScore, secondName, secondScore;
    PairingOutcome outcome = PairingOutcome::Undecided;

    const std::string &winner() const
    {
        return outcome == PairingOutcome::FirstHigher ? firstName : secondName;
    }
    bool operator==(const PairingRecord &) const = default;
};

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
    // convert; pairings decided before it keep their new winners.
    void DecideRoundOne();
    void DecideRoundTwo();
    std::string DecideFinal();  // returns the congratulation
    void ApplyTournamentName();
    void ApplyEntryFee();
    void NewTournament();

    // One pairing: the first competitor advances only on a strictly higher
    // score; equal scores send the second through.
    static void DecidePairing(const std::string &firstScore, const std::string &firstName,
                              const std::string &secondScore, const std::string &secondName,
                              std::string &winner);

    // Where the last decision of `round` stopped, as its conversion failed;
    // none when it ran to its end, or has not run since the table was made
    // or emptied. What the window says after a failure reads it.
    std::optional<ScoreStop> stopOf(BracketRound round) const { return m_stops[index(round)]; }
    // The round's pairings, each as its last decision found it: Undecided
    // until one did. A decision that stops leaves the pairings from its stop
    // on as they were, as it leaves their winners.
    std::span<const PairingRecord> pairingsOf(BracketRound round) const;

private:
    static constexpr std::size_t index(BracketRound round) { return static_cast<std::size_t>(round); }
    void decideRound(BracketRound round, std::span<const std::string> scores,
                     std::span<const std::string> names, std::span<std::string> winners);

    std::array<std::optional<ScoreStop>, 3> m_stops;
    std::array<PairingRecord, 7> m_pairings;  // round one's four, round two's two, the final
};
