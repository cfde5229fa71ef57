// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// How each round's last decision went, kept beside the tournament table for
// what the window says afterwards: the table itself holds only its texts.
// The deciding operations write it while they convert the scores, when they
// are given one (core/Bracket.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The three rounds, for what is kept of each.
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
// texts as they stood, and the outcome. Copies, so that a later change of a
// field or a name does not rewrite how a winner was found.
struct PairingRecord {
    std::string firstName, firstScore, secondName, secondScore;
    PairingOutcome outcome = PairingOutcome::Undecided;

    const std::string &winner() const
    {
        return outcome == PairingOutcome::FirstHigher ? firstName : secondName;
    }
    bool operator==(const PairingRecord &) const = default;
};

class RoundRecords {
public:
    // Where the last decision of `round` stopped, as its conversion failed;
    // none when it ran to its end, or has not run since the record was made
    // or emptied. The deciding operations write it through the other one.
    std::optional<ScoreStop> stopOf(BracketRound round) const { return m_stops[index(round)]; }
    std::optional<ScoreStop> &stopOf(BracketRound round) { return m_stops[index(round)]; }

    // The round's pairings, each as its last decision found it: Undecided
    // until one did. A decision that stops leaves the pairings from its stop
    // on as they were, as it leaves their winners.
    std::span<const PairingRecord> pairingsOf(BracketRound round) const;
    std::span<PairingRecord> pairingsOf(BracketRound round);

    // As made: no round decided, none stopped.
    void clear();

private:
    static constexpr std::size_t index(BracketRound round) { return static_cast<std::size_t>(round); }

    std::array<std::optional<ScoreStop>, 3> m_stops;
    std::array<PairingRecord, 7> m_pairings;  // round one's four, round two's two, the final
};
