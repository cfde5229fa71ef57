// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// Time from a command to its box on the screen, for long texts: the error
// box of "Итоги 1 раунда" with a score of 1 KB, 100 KB and 1 MB, and the
// congratulation box of "Итог Турнира" with a champion's name of those
// sizes, each in three shapes (one long word, many short words, many lines),
// and one letter with 60,000 or 1,000,000 accents (117 KB, 1 MB), against the
// same box with a one-line text.
//
// Each run starts the clock, runs the window's real command (the handler,
// which converts the scores or decides the final and opens the modal box),
// and stops it once the box has painted itself for the first time; the box
// is then dismissed, outside the timed part. The main window's own repaint of
// the long label (the champion's name) is part of the command.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
// Prints Google Benchmark's table (median of the repetitions), then the
// medians once more with their ratio to the one-line box.

#include "shell/lifetime/DecimalSeparator.h"
#include "ui/Unit1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Stops the clock at the first paint of a modal box, then dismisses it once
// that paint is done.
class BoxWatch : public QObject {
public:
    Clock::time_point painted;
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || seen)
            return false;
        auto *box = qobject_cast<QDialog *>(watched);
        if (!box || box != QApplication::activeModalWidget())
            return false;
        seen = true;
        // Queued: it runs once this paint and its children's have ended.
        QMetaObject::invokeMethod(
            box,
            [this, box] {
                painted = Clock::now();
                box->done(QDialog::Accepted);
            },
            Qt::QueuedConnection);
        return false;
    }
};

enum Shape { OneLine, LongWord, ShortWords, ManyLines, Accents };
const char *const kShapeNames[] = {"one line", "one long word", "many short words", "many lines",
                                   "one letter and accents"};

// `bytes` of text in a shape; the one-line text is short whatever `bytes`.
std::string textOf(Shape shape, std::size_t bytes, const char *oneLine)
{
    if (shape == OneLine)
        return oneLine;
    // U+0301, two bytes: accents that take no room, piled on one letter.
    const std::string unit = shape == LongWord ? "a"
        : shape == ShortWords                  ? "ab "
        : shape == Accents                     ? "\xcc\x81"
                                               : "line of text\n";
    std::string text = shape == Accents ? "a" : "";
    text.reserve(bytes + unit.size());
    while (text.size() < bytes)
        text += unit;
    text.resize(shape == Accents ? bytes - bytes % 2 + 1 : bytes);
    return text;
}

struct Window {
    TForm1 form;
    BoxWatch watch;

    Window()
    {
        Form1 = &form;
        form.show();
        qApp->installEventFilter(&watch);
        QApplication::processEvents();
    }
    ~Window()
    {
        qApp->removeEventFilter(&watch);
        Form1 = nullptr;
    }
};

// Times one command that opens a box; `prepare` runs first, untimed.
template <typename Prepare, typename Command>
void timeBox(benchmark::State &state, Window &w, Prepare prepare, Command command)
{
    for (auto _ : state) {
        prepare();
        QApplication::processEvents();
        w.watch.seen = false;
        const auto start = Clock::now();
        command();
        if (!w.watch.seen) {
            state.SkipWithError("no box was painted");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(w.watch.painted - start).count());
    }
}

// "Итоги 1 раунда" with the first score rejected: the error box.
void BM_ErrorBox(benchmark::State &state, Shape shape, std::size_t bytes)
{
    Window w;
    const QString score = QString::fromStdString(textOf(shape, bytes, "abc"));
    timeBox(
        state, w, [&] { w.form.Edit1->setText(score); }, [&] { w.form.BitBtn2Click(); });
}

// "Итог Турнира" won by the first finalist: the congratulation box.
void BM_InfoBox(benchmark::State &state, Shape shape, std::size_t bytes)
{
    Window w;
    const std::string name = textOf(shape, bytes, "Анна");
    timeBox(
        state, w,
        [&] {
            w.form.Bracket.Finalist = {name, "Борис"};
            w.form.Edit13->setText("2");
            w.form.Edit14->setText("1");
        },
        [&] { w.form.BitBtn4Click(); });
}

struct Case {
    std::string box;
    Shape shape;
    std::size_t bytes;
};

std::string caseName(const Case &c)
{
    std::string size = c.shape == OneLine ? "one line"
        : c.bytes >= 1 << 20              ? std::to_string(c.bytes >> 20) + " MB"
                                          : std::to_string(c.bytes >> 10) + " KB";
    return c.box + "/" + (c.shape == OneLine ? std::string() : std::string(kShapeNames[c.shape]) + "/")
        + size;
}

std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (const char *box : {"ErrorBox", "InfoBox"}) {
        cases.push_back({box, OneLine, 0});
        for (Shape shape : {LongWord, ShortWords, ManyLines})
            for (std::size_t bytes : {std::size_t(1) << 10, std::size_t(100) << 10, std::size_t(1) << 20})
                cases.push_back({box, shape, bytes});
        // What fits no room yet has to be shaped: 60,000 and 1,000,000 accents.
        for (std::size_t bytes : {std::size_t(120'000), std::size_t(2'000'000)})
            cases.push_back({box, Accents, bytes});
    }
    return cases;
}

// Keeps the median of every benchmark, besides printing the table.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const auto &run : runs) {
            // The median of the repetitions, or the one run there was.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    readDecimalSeparator();

    // Seven repetitions unless the command line asks for another number.
    std::vector<char *> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=7";
    if (std::none_of(args.begin(), args.end(),
                     [](const char *a) { return std::string(a).rfind("--benchmark_repetitions", 0) == 0; }))
        args.insert(args.begin() + 1, repetitions.data());
    argc = int(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const std::vector<Case> cases = allCases();
    for (const Case &c : cases) {
        auto *b = benchmark::RegisterBenchmark(
            caseName(c).c_str(), c.box == "ErrorBox" ? BM_ErrorBox : BM_InfoBox, c.shape, c.bytes);
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->ReportAggregatesOnly(true);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("From the command to the box painted, median of the repetitions (%s):\n",
                qPrintable(QGuiApplication::platformName()));
    for (const Case &c : cases) {
        const auto it = reporter.medians.find(caseName(c));
        const auto base = reporter.medians.find(caseName({c.box, OneLine, 0}));
        if (it == reporter.medians.end())
            continue;
        if (base == reporter.medians.end() || c.shape == OneLine)
            std::printf("  %-36s %9.2f ms\n", caseName(c).c_str(), it->second);
        else
            std::printf("  %-36s %9.2f ms  %8.1f x one line\n", caseName(c).c_str(), it->second,
                        it->second / base->second);
    }
    return 0;
}
