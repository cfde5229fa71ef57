// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "tests/support/Form1Test.h"

#include <QTest>

// Builds the window and publishes it through the global pointer, which is cleared before the
// window is destroyed.
void Form1Test::init()
{
    form = std::make_unique<TForm1>();
    Form1 = form.get();
    form->show();
    QVERIFY(activate(form.get()));
}

void Form1Test::closeWindows()
{
    Form1 = nullptr;
    form.reset();
}
