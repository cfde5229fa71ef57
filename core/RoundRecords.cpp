// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "core/RoundRecords.h"

namespace {

// Where each round's pairings stand in m_pairings.
constexpr std::size_t kFirstPairing[] = {0, 4, 6}, kPairings[] = {4, 2, 1};

}  // namespace

std::span<const PairingRecord> RoundRecords::pairingsOf(BracketRound round) const
{
    return std::span(m_pairings).subspan(kFirstPairing[index(round)], kPairings[index(round)]);
}

std::span<PairingRecord> RoundRecords::pairingsOf(BracketRound round)
{
    return std::span(m_pairings).subspan(kFirstPairing[index(round)], kPairings[index(round)]);
}

void RoundRecords::clear()
{
    m_stops.fill(std::nullopt);
    m_pairings.fill({});
}
