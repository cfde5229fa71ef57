// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The score decimal separator: the locale's decimal point when it is one
// ASCII character, read at start and again when the locale changes.
#include "core/Score.h"
#include "shell/lifetime/DecimalSeparator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QProcess>
#include <QTest>

// Checks the separator at three levels: the mapping from a given QLocale, a separate probe process
// started under a chosen LANG, and the value this process holds as its default locale changes. The
// last works on process-wide state, so it needs the call made in initTestCase and restores the
// default locale afterwards.
class tst_DecimalSeparator : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { followLocaleChanges(); }

    void decimalSeparator_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<char>("separator");
        QTest::newRow("Russian") << "ru_RU" << ',';
        QTest::newRow("German") << "de_DE" << ',';
        QTest::newRow("American English") << "en_US" << '.';
        QTest::newRow("C") << "C" << '.';
        // Persian's decimal point is U+066B, outside ASCII, so it cannot fit the single char and
        // '.' is expected instead.
        QTest::newRow("Persian: one character, not one byte") << "fa_IR" << '.';
    }
    void decimalSeparator()
    {
        QFETCH(QString, locale);
        QFETCH(char, separator);
        QCOMPARE(decimalSeparatorFor(QLocale(locale)), separator);
    }

    void separatorFromTheEnvironment_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("separator");
        QTest::newRow("ru_RU.UTF-8") << "ru_RU.UTF-8"
                                     << ",\n";
        QTest::newRow("C.UTF-8") << "C.UTF-8"
                                 << ".\n";
    }
    void separatorFromTheEnvironment()
    {
        QFETCH(QString, lang);
        QFETCH(QString, separator);
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL and LC_NUMERIC take precedence over LANG, so either one inherited from the caller
        // would hide the row's value.
        env.remove("LC_ALL");
        env.remove("LC_NUMERIC");
        env.insert("LANG", lang);
        probe.setProcessEnvironment(env);
        probe.start(SHELL_PROBE, {"separator"});
        QVERIFY(probe.waitForFinished(20000));
        QCOMPARE(probe.exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(probe.readAllStandardOutput()), separator);
    }

    void separatorFollowsLocaleChange()
    {
        const QLocale before;
        QLocale::setDefault(QLocale("ru_RU"));
        QEvent change(QEvent::LocaleChange);
        // setDefault sends no event itself; sendEvent delivers this one before returning, so the
        // separator can be read on the next line.
        QCoreApplication::sendEvent(qApp, &change);
        const char afterRussian = DecimalSeparator();
        QLocale::setDefault(QLocale("en_US"));
        QCoreApplication::sendEvent(qApp, &change);
        const char afterEnglish = DecimalSeparator();
        // Restored before the comparisons, because a failing QCOMPARE returns at once and would
        // leave en_US as the default.
        QLocale::setDefault(before);
        readDecimalSeparator();
        QCOMPARE(afterRussian, ',');
        QCOMPARE(afterEnglish, '.');
    }
};

QTEST_MAIN(tst_DecimalSeparator)
#include "tst_decimalseparator.moc"
