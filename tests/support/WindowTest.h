// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// What the window and shell tests share: typing as a user would, reading a
// pixel, the names of a tournament and its congratulation, and a fixture
// base whose cleanup() fails when a test left a window or a box open.

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

// Eight Cyrillic names, in the order of the name fields.
extern const QStringList kNames;

// The information box's text when `champion` has won the final.
QString congratulation(const QString &champion);

// Types any text, Cyrillic too, one key event per character.
void typeText(QWidget *w, const QString &text);

// A pixel of a grabbed picture, opaque whatever the grab's alpha.
QRgb rgbAt(const QImage &img, int x, int y);

// Makes `w` the active window, as a window manager would after a box has
// closed (offscreen, nobody hands activation back). False on a time-out.
bool activate(QWidget *w);

// For a cleanup(): fails when a test left a box or a window open.
void verifyNothingLeftOpen();

class WindowTest : public QObject {
    Q_OBJECT
protected:
    // What a test built, closed and destroyed before cleanup() looks.
    virtual void closeWindows() {}

protected slots:
    // Fails the whole file when a face the windows draw with is missing; a
    // test's own initTestCase() calls it first.
    virtual void initTestCase();
    virtual void cleanup();
};
