// libFuzzer target: ScoreToNumber against the MPFR model on any bytes.
// The first byte picks the separator and the caller's x87 rounding and
// precision, which must neither change the result nor survive the call.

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
void setControlWord(std::uint16_t cw) { asm volatile("fldcw %0" ::"m"(cw) : "memory"); }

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

    // All exceptions stay masked; rounding from bits 1-2, precision from bits 3-4.
    const std::uint16_t normal = controlWord();
    const std::uint16_t caller =
        static_cast<std::uint16_t>((normal & ~0x0F00u) | ((mode >> 1) & 3u) << 10 | ((mode >> 3) & 3u) << 8);

    SetDecimalSeparator(separator);
    bool accepted = false;
    long double value = 0.0L;
    std::string message;
    setControlWord(caller);
    try {
        value = ScoreToNumber(text);
        accepted = true;
    } catch (const EConvertError &e) {
        message = e.what();
    }
    const std::uint16_t after = controlWord();
    setControlWord(normal);
    if (after != caller)
        fail("control word changed", text);

    const OracleOutcome want = OracleScoreToNumber(text, separator);
    if (accepted != want.accepted)
        fail(accepted ? "accepted, model rejects" : "rejected, model accepts", text);
    if (accepted && ExtendedBytes(value) != ExtendedBytes(want.value))
        fail("bits differ", text);
    if (!accepted && message != want.message.c_str())
        fail("messages differ", text);
    return 0;
}
