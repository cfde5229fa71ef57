// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// What a caret blink costs in a focused field holding a long pasted text: the
// blink repaints the caret's rectangle, so each iteration asks for that
// repaint and lets the event loop paint it, as the blink timer does. TEdit
// against a plain QLineEdit, which lays its whole line out at every paint.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "PastedText.h"
#include "ui/Edit.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <limits>
#include <type_traits>

namespace {

template <class Field>
void blink(benchmark::State &state)
{
    QWidget window;
    auto *field = new Field(&window);
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setGeometry(8, 8, 121, 21);
    window.resize(200, 40);
    window.show();
    field->setText(pasted(state.range(0)));
    field->setFocus();
    field->end(false);
    QApplication::processEvents();
    for (auto _ : state) {
        field->update(QRect(field->width() - 12, 0, 12, field->height()));
        QApplication::processEvents();
    }
    state.SetLabel(std::is_same_v<Field, TEdit> ? "TEdit" : "QLineEdit");
}

}  // namespace

BENCHMARK(blink<TEdit>)->Arg(1000)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(blink<QLineEdit>)->Arg(1000)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
