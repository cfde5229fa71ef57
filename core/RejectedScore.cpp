/*
 * Tries ScoreToNumber on each score in turn, discarding values, until one throws EConvertError.
 */
#include "core/RejectedScore.h"

#include "core/Score.h"

std::optional<std::size_t> firstRejectedScore(std::span<const std::string> scores)
{
    for (std::size_t k = 0; k < scores.size(); ++k) {
        try {
            (void)ScoreToNumber(scores[k]);
        } catch (const EConvertError &) {
            return k;
        }
    }
    // An empty span also ends here.
    return std::nullopt;
}
