#pragma once
// Which score stopped a round. A deciding operation converts its scores in
// slot order, each pairing's first score before its second, and ends at the
// first one that does not convert: so the score that stopped it is the first
// of the round's scores, in slot order, that ScoreToNumber rejects.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

// The index of the first score that does not convert; none when all do.
std::optional<std::size_t> firstRejectedScore(std::span<const std::string> scores);
