// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The caller's floating-point settings: whatever they hold, the conversion
// gives the model's bits, raises no exception flag, clears none, and leaves
// the settings as it found them. Everywhere: every rounding mode of <cfenv>,
// with no flag raised before and with all of them. On x86-64 besides: every
// x87 control word and MXCSR (rounding, precision, flush to zero, any
// exception unmasked); a SIGFPE is caught and counted, so a trap fails the
// test instead of ending it.

#include "core/Score.h"

#include "ScoreOracle.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <csetjmp>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {
// Texts that reach every path: the exact shortcuts, the rounded scale, the
// long accumulation, denormal results, underflow to zero, overflow, and
// rejections before and after floating-point work.
const std::vector<std::string> &texts()
{
    static const std::vector<std::string> all = {
        // Exact: a small integer, a power-of-two multiple, the 80-bit fields, zeros.
        "7",
        "-12.5",
        "5e-1",
        "5000000",
        "16777216",
        "1e27",
        "9999999999999999999",
        "1234567890123.25",
        "0",
        "-0",
        "-.",
        "0e4999",
        // Rounded by the scale.
        "0.1",
        "1e-30",
        "1e33",
        "1e500",
        "1.1e4932",
        "-2.5e-300",
        // Rounded by the accumulation past nineteen digits, then scaled or not.
        "18446744073709551615",
        "12345678901234567890123",
        "-2.718281828459045235360287",
        "1.000000000000000000000000000000",
        // Denormal results, of the scale and of the long accumulation.
        "1e-4950",
        "-1e-4950",
        "3.3e-4932",
        "36e-4952",
        "1234567890123456789012345e-4970",
        // Underflow to zero: rounded, by the cut-off, and both after a long accumulation.
        "1e-4951",
        "-1e-4999",
        "1." + std::string(121, '0') + "e-4999",
        "12345678901234567890123e-4999",
        "1" + std::string(200, '0') + "." + std::string(121, '0') + "e-4999",
        // Overflow: of the scale, of the long accumulation's scale, of the
        // accumulation itself, and the cut-off that must not hide it.
        "1e4933",
        "-1.2e4932",
        "12345678901234567890e4920",
        "1" + std::string(4933, '0') + "e-10",
        "1" + std::string(4933, '0') + "." + std::string(200, '0') + "e-4999",
        // Rejected by their form: before any step, and after a long
        // accumulation that left a denormal behind.
        "x",
        "",
        "1e5000",
        "--5",
        "1e-4950x",
        "1234567890123456789012345e-4970x",
    };
    return all;
}

class ScoreEnvironment : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDecimalSeparator('.');
        for (const auto &text : texts())
            m_expected.push_back(OracleScoreToNumber(text, '.'));
    }
    void TearDown() override { SetDecimalSeparator('.'); }

    // A fault of one text under the settings named by where, or "".
    std::string compare(std::size_t i, bool accepted, ExtendedBits value, const std::string &message)
    {
        const OracleOutcome &want = m_expected[i];
        if (accepted != want.accepted)
            return accepted ? "accepted, the model rejects" : "rejected, the model accepts";
        if (accepted && value != want.value)
            return "got " + ExtendedHex(value) + ", want " + ExtendedHex(want.value);
        if (!accepted && message != want.message)
            return "message '" + message + "'";
        return {};
    }

    void report(const std::string &where, std::size_t i, const std::string &fault)
    {
        const std::string &text = texts()[i];
        if (!fault.empty() && ++m_faults <= 20)
            ADD_FAILURE() << where << ", text '" << text.substr(0, 40) << (text.size() > 40 ? "...'" : "'")
                          << ": " << fault;
    }

    std::vector<OracleOutcome> m_expected;
    long m_faults = 0;
    long m_settings = 0;
};

// Rounding modes, and the flags left standing by the caller's earlier work:
// none, or every one. The conversion must neither raise one nor clear one.
TEST_F(ScoreEnvironment, FlagsAndRoundingNeitherLeakInNorOut)
{
    const int modes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
    const int ownMode = std::fegetround();
    for (const int mode : modes)
        for (const int raised : {0, FE_ALL_EXCEPT}) {
            const std::string where =
                "rounding mode " + std::to_string(mode) + ", flags " + std::to_string(raised);
            for (std::size_t i = 0; i < texts().size(); ++i) {
                std::fesetround(mode);
                std::feclearexcept(FE_ALL_EXCEPT);
                std::feraiseexcept(raised);
                bool accepted = false;
                ExtendedBits value;
                std::string message;
                try {
                    value = ExtendedOfFields(scoreValueOf(ScoreToNumber(texts()[i])));
                    accepted = true;
                } catch (const EConvertError &e) {
                    message = e.message();
                }
                const int flagsAfter = std::fetestexcept(FE_ALL_EXCEPT);
                const int modeAfter = std::fegetround();
                std::feclearexcept(FE_ALL_EXCEPT);
                std::fesetround(ownMode);
                std::string fault = compare(i, accepted, value, message);
                if (flagsAfter != raised)
                    fault += " flags after: " + std::to_string(flagsAfter);
                if (modeAfter != mode)
                    fault += " rounding mode after: " + std::to_string(modeAfter);
                report(where, i, fault);
            }
            ++m_settings;
        }
    EXPECT_EQ(m_settings, 4 * 2);
    EXPECT_EQ(m_faults, 0);
}

#if defined(__x86_64__)

// Six exception masks in each unit, all set.
constexpr unsigned kAllMasks = 0x3F;
// x87 control word: exception masks in bits 0-5, bit 6 reserved (reads as 1),
// precision in bits 8-9, rounding in bits 10-11.
constexpr std::uint16_t kX87Reserved = 0x0040;
// MXCSR: denormals are zero in bit 6, exception masks in bits 7-12, rounding
// in bits 13-14, flush to zero in bit 15.
constexpr unsigned kSseMaskShift = 7;

std::uint16_t controlWord()
{
    std::uint16_t cw;
    asm volatile("fnstcw %0" : "=m"(cw)::"memory");
    return cw;
}
// Flags left by earlier work would trap as soon as their exceptions are unmasked.
void setControlWord(std::uint16_t cw) { asm volatile("fnclex\n\tfldcw %0" ::"m"(cw) : "memory"); }
std::uint32_t mxcsr()
{
    std::uint32_t v;
    asm volatile("stmxcsr %0" : "=m"(v)::"memory");
    return v;
}
void setMxcsr(std::uint32_t v) { asm volatile("ldmxcsr %0" ::"m"(v) : "memory"); }

// What one conversion under the caller's settings gave.
struct Outcome {
    bool trapped = false;
    bool accepted = false;
    ExtendedBits value;
    std::string message;
    std::uint16_t controlWordAfter = 0;
    std::uint32_t mxcsrAfter = 0;
};

sigjmp_buf g_trapReturn;

void returnFromTrap(int) { siglongjmp(g_trapReturn, 1); }

// Turns SIGFPE into a return to the conversion under way, for the test's life.
class TrapCatcher {
public:
    TrapCatcher()
    {
        struct sigaction action {};
        action.sa_handler = returnFromTrap;
        sigemptyset(&action.sa_mask);
        sigaction(SIGFPE, &action, &m_previous);
    }
    ~TrapCatcher() { sigaction(SIGFPE, &m_previous, nullptr); }
    TrapCatcher(const TrapCatcher &) = delete;
    TrapCatcher &operator=(const TrapCatcher &) = delete;

private:
    struct sigaction m_previous {};
};

// Converts text under cw and csr, then puts the test's own settings back.
void convertUnder(const std::string &text, std::uint16_t cw, std::uint32_t csr, Outcome &out)
{
    const std::uint16_t ownCw = controlWord();
    const std::uint32_t ownCsr = mxcsr();
    out = Outcome{};
    if (sigsetjmp(g_trapReturn, 1) == 0) {
        setControlWord(cw);
        setMxcsr(csr);
        try {
            out.value = ExtendedOfFields(scoreValueOf(ScoreToNumber(text)));
            out.accepted = true;
        } catch (const EConvertError &e) {
            out.message = e.message();
        }
        // A flag that the conversion left pending under an unmasked
        // exception traps at the caller's next x87 instruction: this one.
        asm volatile("fwait" ::: "memory");
        out.controlWordAfter = controlWord();
        out.mxcsrAfter = mxcsr();
    } else {
        out.trapped = true;
    }
    setControlWord(ownCw);
    setMxcsr(ownCsr);
}

std::string hex(unsigned value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04X", value);
    return buffer;
}

// Rounding and precision of the x87 unit: every pair (precision 1 is reserved).
struct X87Mode {
    unsigned rounding, precision;
};
constexpr X87Mode kX87Modes[] = {
    {0, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 0}, {1, 0}, {2, 0}, {3, 0},
};
// Rounding, flush to zero and denormals are zero of SSE: every combination.
struct SseMode {
    unsigned rounding;
    bool flushToZero, denormalsAreZero;
};
constexpr SseMode kSseModes[] = {
    {0, false, false}, {1, false, false}, {2, false, false}, {3, false, false},
    {0, true, false},  {1, true, false},  {2, true, false},  {3, true, false},
    {0, false, true},  {1, false, true},  {2, false, true},  {3, false, true},
    {0, true, true},   {1, true, true},   {2, true, true},   {3, true, true},
};

std::uint16_t x87Word(unsigned masks, const X87Mode &m)
{
    return static_cast<std::uint16_t>(kX87Reserved | masks | m.precision << 8 | m.rounding << 10);
}
std::uint32_t sseWord(unsigned masks, const SseMode &m)
{
    return masks << kSseMaskShift | m.rounding << 13 | (m.flushToZero ? 0x8000u : 0u)
        | (m.denormalsAreZero ? 0x0040u : 0u);
}

// Converts every text under an x87 control word and an MXCSR.
class ScoreX87Environment : public ScoreEnvironment {
protected:
    // Converts every text under cw and csr and compares with the model.
    void check(std::uint16_t cw, std::uint32_t csr)
    {
        Outcome out;
        const std::string where = "control word " + hex(cw) + ", MXCSR " + hex(csr);
        for (std::size_t i = 0; i < texts().size(); ++i) {
            convertUnder(texts()[i], cw, csr, out);
            std::string fault;
            if (out.trapped)
                fault = "SIGFPE";
            else if (out.controlWordAfter != cw || out.mxcsrAfter != csr)
                fault = "settings after: control word " + hex(out.controlWordAfter) + ", MXCSR "
                    + hex(out.mxcsrAfter);
            else
                fault = compare(i, out.accepted, out.value, out.message);
            report(where, i, fault);
        }
        ++m_settings;
    }

    TrapCatcher m_catcher;
};

TEST_F(ScoreX87Environment, RoundingAndPrecisionNeitherLeakInNorOut)
{
    // Every exception masked, so a leak can only show as bits.
    for (const auto &x87 : kX87Modes)
        for (const auto &sse : kSseModes)
            check(x87Word(kAllMasks, x87), sseWord(kAllMasks, sse));
    EXPECT_EQ(m_settings, 12 * 16);
    EXPECT_EQ(m_faults, 0);
}

TEST_F(ScoreX87Environment, NothingTrapsWhateverTheCallerUnmasked)
{
    // Every combination of x87 masks with every combination of SSE masks;
    // rounding, precision and the SSE modes turn with them, so that each
    // meets many of the combinations. Among them are the two under which a
    // floating-point step on a denormal result would trap: 0x037D (denormal
    // unmasked) and 0x0360 (all but inexact unmasked), both at 64-bit
    // precision, to nearest.
    for (unsigned x87Masks = 0; x87Masks <= kAllMasks; ++x87Masks)
        for (unsigned sseMasks = 0; sseMasks <= kAllMasks; ++sseMasks)
            check(x87Word(x87Masks, kX87Modes[sseMasks % std::size(kX87Modes)]),
                  sseWord(sseMasks, kSseModes[x87Masks % std::size(kSseModes)]));
    EXPECT_EQ(m_settings, 64 * 64);
    EXPECT_EQ(m_faults, 0);
}

#endif  // __x86_64__

}  // namespace
