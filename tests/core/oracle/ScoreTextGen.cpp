// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "ScoreTextGen.h"

namespace {
// Builds random score texts piece by piece: blanks, a sign, a digit run, a separator with a
// fraction, an exponent, blanks again, then up to two stray edits. All choices draw from the one
// m_rng in call order, so adding or moving a draw changes every text that follows for the same
// seed. The stray bytes sit in an array without a terminator, so sizeof gives exactly the 20
// choices, the NUL among them.
const char kStray[] = {'x', '\t', ' ',  '.',    ',',  '+', '-', 'e', 'E',  '%',
                       '0', '9',  '\'', '\xa0', '\0', 'I', 'N', '_', '\n', '\xff'};
}

std::size_t ScoreTextGenerator::runLength(bool fraction)
{
    // Out of 1000: 150 runs are empty, 650 have 1 to 6 digits, 130 have 7 to 20, and the remaining
    // 70 are long.
    const auto r = below(1000);
    if (r < 150)
        return 0;
    if (r < 800)
        return 1 + below(6);
    if (r < 930)
        return 7 + below(14);  // around the 19-digit boundary
    if (r < 985)
        return 21 + below(60);
    if (r < 993)
        return 60 + below(600);
    // 4925 to 4936 digits, so both sides of 4933 are drawn.
    if (r < 997)
        return 4925 + below(12);  // the accumulation overflows from 4933 digits
    return fraction ? 5100 + below(40) : 1 + below(3000);
}

void ScoreTextGenerator::digits(std::string &out, std::size_t count)
{
    switch (below(6)) {
    case 0:  // a one and zeros: exact powers of ten
        // Without this check count - 1 would wrap round for an empty run.
        if (count > 0) {
            out += '1';
            out.append(count - 1, '0');
        }
        return;
    case 1:  // nines: rounding carries
        out.append(count, '9');
        return;
    case 2:
        out.append(count, '0');
        return;
    default:
        for (std::size_t i = 0; i < count; ++i)
            out += static_cast<char>('0' + below(10));
    }
}

void ScoreTextGenerator::exponent(std::string &out)
{
    out += chance(50) ? 'e' : 'E';
    const auto s = below(10);
    if (s < 3)
        out += '-';
    else if (s < 5)
        out += '+';
    if (chance(10))
        out.append(1 + below(3), '0');
    long value;
    switch (below(8)) {
    case 0:
        // The letter stays, with any sign and zeros already written: "e", "e-" or "e+00".
        return;  // an empty run reads as 0
    case 1:
        value = static_cast<long>(below(40));
        break;
    case 2:
        value = 4900 + static_cast<long>(below(100));
        break;  // near both ends of the range
    case 3:
        value = 4999 + static_cast<long>(below(3));
        break;  // the largest, and just past it
    case 4:
        value = 490 + static_cast<long>(below(20));
        break;  // where reading stops
    case 5:
        value = static_cast<long>(below(5000));
        break;
    case 6:
        value = 4600 + static_cast<long>(below(400));
        break;
    default:
        value = 10000 + static_cast<long>(below(90000));
        break;
    }
    out += std::to_string(value);
}

void ScoreTextGenerator::stray(std::string &out)
{
    const char c = kStray[below(sizeof kStray)];
    // May equal the size, one past the last byte: there an insertion or replacement appends and an
    // erasure does nothing, so an empty text is fine too.
    const auto at = below(out.size() + 1);
    switch (below(3)) {
    case 0:
        out.insert(out.begin() + static_cast<long>(at), c);
        break;
    case 1:
        if (at < out.size())
            out[at] = c;
        else
            out += c;
        break;
    default:
        if (at < out.size())
            out.erase(at, 1);
    }
}

std::string ScoreTextGenerator::next()
{
    std::string out;
    if (chance(20))
        out.append(1 + below(3), ' ');
    const auto s = below(20);
    if (s < 4)
        out += '-';
    else if (s < 6)
        out += '+';
    else if (s == 6) {  // a second sign or a space after the sign
        out += "+-"[below(2)];
        out += "+- "[below(3)];
    }

    // Only the digits are left out: a sign, blanks or an exponent may still surround the
    // separator, as in "-.e5".
    const bool shape = chance(3);  // a bare separator and nothing else
    if (!shape) {
        digits(out, runLength(false));
        if (chance(55)) {
            out += chance(50) ? '.' : ',';
            digits(out, runLength(true));
        }
    } else {
        out += chance(50) ? '.' : ',';
    }
    if (chance(45))
        exponent(out);
    if (chance(20))
        out.append(1 + below(3), ' ');
    if (chance(12))
        stray(out);
    // Drawn independently of the first, so this edit can hit or undo what that one changed.
    if (chance(2))
        stray(out);
    return out;
}
