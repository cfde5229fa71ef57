// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// libFuzzer target: the integer conversion, through ScoreToNumber and
// convertScore alike, against the MPFR model on any bytes. The first byte
// picks the separator and, on x86-64, the caller's x87 rounding, precision
// and unmasked exceptions, which must neither change the result nor survive
// the call; a trap is a crash that the fuzzer reports.

#include "core/Score.h"

#include "ScoreOracle.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

std::uint16_t controlWord()
{
    std::uint16_t cw;
    asm volatile("fnstcw %0" : "=m"(cw)::"memory");
    return cw;
}
// Flags left by earlier work (the model's) would trap once their exceptions are unmasked.
void setControlWord(std::uint16_t cw) { asm volatile("fnclex\n\tfldcw %0" ::"m"(cw) : "memory"); }

// The exceptions that bits 5-7 of the first byte unmask: none, each of
// denormal, underflow, overflow and inexact alone, invalid with zero
// divide, the three of tiny and huge results, and all six.
constexpr std::uint16_t kUnmasked[8] = {0x00, 0x02, 0x10, 0x08, 0x20, 0x05, 0x1A, 0x3F};

[[noreturn]] void fail(const char *what, std::string_view text)
{
    std::fprintf(stderr, "score fuzz: %s for a text of %zu bytes\n", what, text.size());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
    const char separator = (mode & 1) ? ',' : '.';

    // Rounding from bits 1-2, precision from bits 3-4, unmasked exceptions from bits 5-7.
    const std::uint16_t normal = controlWord();
    const std::uint16_t caller =
        static_cast<std::uint16_t>(((normal & ~0x0F3Fu) | (0x3Fu & ~kUnmasked[mode >> 5]))
                                   | ((mode >> 1) & 3u) << 10 | ((mode >> 3) & 3u) << 8);

    SetDecimalSeparator(separator);
    bool accepted = false;
    ExtendedBits value;
    std::string message;
    setControlWord(caller);
    try {
        value = ExtendedOfFields(scoreValueOf(ScoreToNumber(text)));
        accepted = true;
    } catch (const EConvertError &e) {
        message = e.message();
    }
    // A flag left pending under an unmasked exception traps here.
    asm volatile("fwait" ::: "memory");
    const std::uint16_t after = controlWord();
    setControlWord(normal);
    if (after != caller)
        fail("control word changed", text);
    const ScoreResult core = convertScore(text, separator);
    if ((core.status == ScoreStatus::Accepted) != accepted
        || (accepted && ExtendedOfFields(core.value) != value))
        fail("convertScore differs from ScoreToNumber", text);

    const OracleOutcome want = OracleScoreToNumber(text, separator);
    if (accepted != want.accepted)
        fail(accepted ? "accepted, model rejects" : "rejected, model accepts", text);
    if (accepted && value != want.value)
        fail("bits differ", text);
    if (!accepted && message != want.message)
        fail("messages differ", text);
    return 0;
}
