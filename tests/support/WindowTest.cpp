// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "tests/support/WindowTest.h"

#include "tests/support/Installed.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

// Supplies sample tournament texts, simulated input and the checks run around each window test.
const QStringList kNames = {"Анна", "Борис", "Вера", "Глеб", "Дина", "Егор", "Жанна", "Захар"};

QString congratulation(const QString &champion)
{
    return QString::fromUtf8("Поздравляем!!! ") + champion + QString::fromUtf8(", Победитель Турнира!");
}

void typeText(QWidget *w, const QString &text)
{
    // The character travels as the event's text, so no key code has to exist for it.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QRgb rgbAt(const QImage &img, int x, int y) { return img.pixel(x, y) | 0xff000000u; }

bool activate(QWidget *w)
{
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

void verifyNothingLeftOpen()
{
    QVERIFY2(!QApplication::activeModalWidget(), "a test left a box open");
    // Only visible windows count; hidden top-level widgets may remain.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(),
                 qPrintable("a test left a window open: " + w->objectName() + " " + w->windowTitle()));
}

void WindowTest::initTestCase() { verifyProgramFacesInstalled(); }

void WindowTest::cleanup()
{
    // Has to come first, or a fixture's own window would be reported as left open.
    closeWindows();
    verifyNothingLeftOpen();
}
