// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// Latency of the main window's commands as the user sees it: the handler,
// then the event loop's turn that follows a click in the real program, in
// which the labels' new sizes reach the window (relayout) and the changed
// region is painted into the window's backing store and flushed.
//
// Each iteration times the handler plus QApplication::processEvents(): the
// repaint Qt has scheduled is a posted event, so this paints exactly what the
// command made dirty, by the program's own path. (QWidget::repaint() would
// paint the whole window whatever changed, and grab() paints into a separate
// pixmap instead of the backing store; neither is what a click costs.)
// Preparing the fields is done outside the timed part, its own repaint
// drained before the clock starts. The counter "painted" is the share of
// iterations in which a label the command changes was really repainted: it
// must be 1, or the figure measured a command that changed nothing on screen.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
// Prints Google Benchmark's table with the mean, median and spread of
// repeated runs (its "Time" column is the timed part; its "CPU" column also
// counts the untimed preparation), then the medians once more.

#include "shell/lifetime/DecimalSeparator.h"
#include "ui/Unit1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Counts the paint events one widget receives.
class PaintCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Two sets of names and scores, used in turn, so that every command changes
// what the labels show (a label given its own text again does nothing).
const std::array<std::array<const char *, 8>, 2> kNames = {{
    {"Анна", "Борис", "Вера", "Глеб", "Дина", "Егор", "Жанна", "Захар"},
    {"Иван Петров", "Ксения", "Лев", "Мария Соколова", "Никита", "Ольга", "Пётр", "Роман"},
}};
// In the first set every first player wins, in the second every second.
const std::array<std::array<const char *, 8>, 2> kScores = {{
    {"12", "7", "3", "1", "10", "9", "5", "4"},
    {"2", "8", "6", "11", "0", "1", "3", "13"},
}};

struct Window {
    TForm1 form;
    PaintCounter paints;

    // `watched` is a label that the measured command changes.
    explicit Window(TLabel *TForm1::*watched)
    {
        form.show();
        (form.*watched)->installEventFilter(&paints);
        QApplication::processEvents();
    }

    void fillNames(int set)
    {
        const std::array<TEdit *, 8> fields = {form.Edit15, form.Edit16, form.Edit17, form.Edit18,
                                               form.Edit19, form.Edit20, form.Edit21, form.Edit22};
        for (std::size_t k = 0; k < fields.size(); ++k)
            fields[k]->setText(QString::fromUtf8(kNames[set][k]));
    }

    void fillScores(int set)
    {
        const std::array<TEdit *, 8> fields = {form.Edit1, form.Edit2, form.Edit3, form.Edit4,
                                               form.Edit5, form.Edit6, form.Edit7, form.Edit8};
        for (std::size_t k = 0; k < fields.size(); ++k)
            fields[k]->setText(QString::fromUtf8(kScores[set][k]));
    }
};

// Times `command` plus the event loop's turn after it; `prepare` runs first,
// untimed, with the iteration's number.
template <typename Prepare, typename Command>
void timeCommand(benchmark::State &state, Window &w, Prepare prepare, Command command)
{
    int iteration = 0;
    int painted = 0;
    for (auto _ : state) {
        prepare(iteration++);
        QApplication::processEvents();
        const int before = w.paints.count;
        const auto start = std::chrono::steady_clock::now();
        command();
        QApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        painted += w.paints.count > before;
    }
    state.counters["painted"] = benchmark::Counter(painted, benchmark::Counter::kAvgIterations);
}

// "Внести в таблицу!": the eight names go into the table's first column.
void BM_EnterNames(benchmark::State &state)
{
    Window w(&TForm1::Label1);
    timeCommand(
        state, w, [&](int i) { w.fillNames(i % 2); }, [&] { w.form.BitBtn1Click(); });
}

// "Итоги 1 раунда" with valid scores: the four winners of round one.
void BM_DecideRoundOne(benchmark::State &state)
{
    Window w(&TForm1::Label9);
    w.fillNames(0);
    w.form.BitBtn1Click();
    timeCommand(
        state, w, [&](int i) { w.fillScores(i % 2); }, [&] { w.form.BitBtn2Click(); });
}

// "Новый турнир" (Ctrl+N) on a tournament under way: names entered and round
// one decided; every field and label is emptied.
void BM_NewTournament(benchmark::State &state)
{
    Window w(&TForm1::Label9);
    timeCommand(
        state, w,
        [&](int i) {
            w.fillNames(i % 2);
            w.form.BitBtn1Click();
            w.fillScores(i % 2);
            w.form.BitBtn2Click();
        },
        [&] { w.form.N2Click(); });
}

void registerAll()
{
    const auto options = [](benchmark::internal::Benchmark *b) {
        // Short repetitions, since every iteration also prepares its fields.
        b->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.1)
            ->Repetitions(15)
            ->ReportAggregatesOnly(true);
    };
    options(benchmark::RegisterBenchmark("EnterNames/BitBtn1Click", BM_EnterNames));
    options(benchmark::RegisterBenchmark("DecideRoundOne/BitBtn2Click", BM_DecideRoundOne));
    options(benchmark::RegisterBenchmark("NewTournament/N2Click", BM_NewTournament));
}

// Keeps the median of every benchmark, besides printing the table.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a log stays readable.
    MedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const auto &run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians.emplace_back(run.run_name.function_name, run.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }
    std::vector<std::pair<std::string, double>> medians;
};

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    readDecimalSeparator();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerAll();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("Command latency, median of the repetitions, command plus relayout and repaint (%s):\n",
                qPrintable(QGuiApplication::platformName()));
    for (const auto &[name, micros] : reporter.medians)
        std::printf("  %-32s %8.1f us\n", name.c_str(), micros);
    return 0;
}
