// ScoreToNumber against glibc strtold on typical scores and on long texts.
// Prints the throughput ratio after the usual table.

#include "core/Score.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kTypical = {
    "7", "12", "-3", "12.5", "  7 ", "1e3", "0.25", "0", "10", "3.5", "-1", "100", "42", "0.5", "2.75", "15 ",
};

const std::vector<std::string> kLong = {
    "1234567890123456789012345678901234567890",
    "-9876543210987654321098765432109876543210",
    "3.141592653589793238462643383279502884197",
    "1e4932",
    "1.1e4932",
    "2.5e-4950",
    "7e-4000",
    "12345.678e1234",
    "1e-30",
    "6.02214076e23",
};

void convertAll(benchmark::State &state, const std::vector<std::string> &corpus)
{
    for (auto _ : state)
        for (const auto &text : corpus)
            benchmark::DoNotOptimize(ScoreToNumber(text));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(corpus.size()));
}

void strtoldAll(benchmark::State &state, const std::vector<std::string> &corpus)
{
    for (auto _ : state)
        for (const auto &text : corpus)
            benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(corpus.size()));
}

void BM_ScoreToNumber_Typical(benchmark::State &s) { convertAll(s, kTypical); }
void BM_Strtold_Typical(benchmark::State &s) { strtoldAll(s, kTypical); }
void BM_ScoreToNumber_Long(benchmark::State &s) { convertAll(s, kLong); }
void BM_Strtold_Long(benchmark::State &s) { strtoldAll(s, kLong); }
BENCHMARK(BM_ScoreToNumber_Typical);
BENCHMARK(BM_Strtold_Typical);
BENCHMARK(BM_ScoreToNumber_Long);
BENCHMARK(BM_Strtold_Long);

// Keeps the time per text of every run, besides printing the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}  // plain text, easy to grep
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const auto &run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                perIteration[run.benchmark_name()] = run.GetAdjustedRealTime();  // per iteration
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perIteration;
};

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The conversion is one pass with exact shortcuts where strtold rounds
    // correctly digit by digit: on typical scores it should stay this much
    // faster. A single run moves by about a tenth either way; judge medians.
    constexpr double kTypicalThreshold = 5.0;
    auto ratio = [&](const char *label, const char *ours, const char *theirs, double threshold) {
        const auto a = reporter.perIteration.find(ours);
        const auto b = reporter.perIteration.find(theirs);
        if (a == reporter.perIteration.end() || b == reporter.perIteration.end() || a->second <= 0)
            return;
        const double r = b->second / a->second;
        std::printf("%s: ScoreToNumber is %.1f x strtold", label, r);
        if (threshold > 0)
            std::printf(" (threshold %.1f x: %s)", threshold, r >= threshold ? "met" : "missed");
        std::printf("\n");
    };
    ratio("typical scores", "BM_ScoreToNumber_Typical", "BM_Strtold_Typical", kTypicalThreshold);
    ratio("long texts", "BM_ScoreToNumber_Long", "BM_Strtold_Long", 0);
    return 0;
}
