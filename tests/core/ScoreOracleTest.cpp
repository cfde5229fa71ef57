// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// ScoreToNumber against the independent MPFR model on generated texts:
// the same accept or reject, the same message, the same bits.

#include "core/Score.h"

#include "ScoreOracle.h"
#include "ScoreTextGen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A variable that is set but empty counts as unset and gives the fallback; any other text is read
// as a decimal number.
std::uint64_t fromEnvironment(const char *name, std::uint64_t fallback)
{
    const char *text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

std::string shown(const std::string &text)
{
    std::string out;
    // The loop variable is unsigned so that bytes from 0x80 up stay positive: as a negative char,
    // 0xA0 would be widened by %02X to FFFFFFA0 instead of A0.
    for (unsigned char c : text.substr(0, 120))
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    // The size is added only when the text was cut, so a 300-byte text shows its first 120 bytes
    // and then "... (300 bytes)".
    if (text.size() > 120)
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

TEST(ScoreOracle, GeneratedTextsAgreeBitForBit)
{
    const std::uint64_t count = fromEnvironment("VANTREL_ORACLE_TEXTS", 1000000);
    const std::uint64_t seed = fromEnvironment("VANTREL_ORACLE_SEED", 20261222);
    std::printf("oracle: %llu texts, seed %llu\n", static_cast<unsigned long long>(count),
                static_cast<unsigned long long>(seed));

    ScoreTextGenerator generator(seed);
    std::uint64_t accepted = 0, denormal = 0, zero = 0, beyondExact = 0, mismatches = 0;
    std::uint64_t digest = 0xCBF29CE484222325;
    for (std::uint64_t i = 0; i < count; ++i) {
        const char separator = (i & 1) ? ',' : '.';
        // ScoreToNumber reads the process-wide separator, while the model and convertScore take it
        // as an argument, so it must be set before the conversion. Even texts use '.', odd ones
        // ','.
        SetDecimalSeparator(separator);
        const std::string text = generator.next();
        const OracleOutcome want = OracleScoreToNumber(text, separator);

        bool ok = false;
        // Stays all zero when the text is rejected, so the digest below still gets defined words
        // for it.
        ExtendedBits value;
        std::string why;
        try {
            value = ExtendedOfFields(scoreValueOf(ScoreToNumber(text)));
            ok = true;
        } catch (const EConvertError &e) {
            why = e.message();
        }
        // The core without the wrapper: the same value, and a reason that
        // tells the form from an overflow.
        const ScoreResult core = convertScore(text, separator);
        const bool coreSame = (core.status == ScoreStatus::Accepted) == want.accepted
            && (!want.accepted || ExtendedOfFields(core.value) == want.value);
        // Both checks share this counter: a text that fails both counts twice, and after ten
        // differences they are still counted but no longer printed.
        if (!coreSame && ++mismatches <= 10)
            ADD_FAILURE() << "text #" << i << " '" << shown(text)
                          << "': convertScore differs from ScoreToNumber";

        // Accepted texts are compared by their fields, so -0 and +0 differ here; rejected ones by
        // the whole message.
        const bool same = ok == want.accepted && (ok ? value == want.value : why == want.message);
        if (!same && ++mismatches <= 10) {
            ADD_FAILURE() << "text #" << i << " '" << shown(text) << "' with separator " << separator
                          << ": got " << (ok ? ExtendedHex(value) : "rejected") << ", model "
                          << (want.accepted ? ExtendedHex(want.value) : "rejected")
                          << (ok || want.accepted ? "" : (why == want.message ? "" : " (messages differ)"));
        }
        // FNV-1a over every outcome: the same texts must give the same digest
        // on every machine (the arm64 cross-check compares it with x86-64's).
        const auto mix = [&digest](std::uint64_t word) {
            // Shifting takes the low byte first whatever the machine's byte order. Each text feeds
            // three words, 24 bytes, so the digest also depends on the count and the seed.
            for (int b = 0; b < 64; b += 8)
                digest = (digest ^ ((word >> b) & 0xFF)) * 0x100000001B3;
        };
        mix(ok);
        mix(value.significand);
        mix(value.signExponent);
        if (ok) {
            ++accepted;
            // The mask drops the sign bit, so negative denormals count too; a zero significand is
            // left to the next counter.
            denormal += (value.signExponent & 0x7FFF) == 0 && value.significand != 0;
            zero += value.significand == 0;
            beyondExact += text.size() > 25;
        }
    }
    // Later tests in the same process would otherwise inherit ',' after an even count.
    SetDecimalSeparator('.');
    std::printf("oracle: %llu accepted (%llu denormal, %llu zero, %llu longer than 25 bytes), "
                "%llu rejected, %llu differences\n",
                static_cast<unsigned long long>(accepted), static_cast<unsigned long long>(denormal),
                static_cast<unsigned long long>(zero), static_cast<unsigned long long>(beyondExact),
                static_cast<unsigned long long>(count - accepted),
                static_cast<unsigned long long>(mismatches));
    std::printf("oracle: digest %016llX\n", static_cast<unsigned long long>(digest));
    EXPECT_EQ(mismatches, 0u);
    // A generator that drifted into producing only failures would prove little.
    EXPECT_GT(accepted, count / 4);
    // With the default 1000000 texts, more than 250000 must be accepted and more than 100000
    // rejected.
    EXPECT_GT(count - accepted, count / 10);
}

}  // namespace
