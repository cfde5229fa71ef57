// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// Runs the shell probe (shell_probe.cpp) in one of its modes and checks how
// it ended: of itself with 0, its output showing `mustShow` and never
// `mustNotShow`, and no sanitizer report. SHELL_PROBE is its path, set by
// the build for the tests that run it.

#include <QProcess>
#include <QString>
#include <QTest>

inline void expectProbeEnds(const QString &mode, const QString &mustShow, const QString &mustNotShow)
{
    QProcess probe;
    probe.start(SHELL_PROBE, {mode});
    QVERIFY(probe.waitForFinished(20000));
    const QString err = QString::fromLocal8Bit(probe.readAllStandardError());
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    const QString out = QString::fromLocal8Bit(probe.readAllStandardOutput());
    QVERIFY2(out.contains(mustShow), qPrintable(out));
    QVERIFY2(!out.contains(mustNotShow), qPrintable(out));
    QVERIFY2(!err.contains("Sanitizer"), qPrintable(err));
}
