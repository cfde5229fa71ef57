// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// Start-up's checks and its failure box: no display means one line and
// code 1; a failure while starting shows "Application Error".
#include "core/Score.h"
#include "shell/lifetime/StartupChecks.h"
#include "tests/support/BoxSeen.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/WindowTest.h"

#include <QMessageBox>
#include <QTest>

namespace {

class Env {
public:
    explicit Env(std::initializer_list<std::pair<const char *, const char *>> values)
    {
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) {
            m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qunsetenv(name);
        }
        for (auto [name, value] : values)
            qputenv(name, value);
    }
    ~Env()
    {
        for (const auto &s : m_saved)
            s.set ? qputenv(s.name, s.value) : qunsetenv(s.name);
    }

private:
    struct Saved {
        const char *name;
        QByteArray value;
        bool set;
    };
    QList<Saved> m_saved;
};

}  // namespace

class tst_StartupChecks : public WindowTest {
    Q_OBJECT

private slots:
    void startupFailureBox()
    {
        BoxSeen seen;
        ModalAnswer answer([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            seen = lookAtBox(box);
            QTest::keyClick(box, Qt::Key_Return);
        });
        const int code = reportStartupFailure(
            std::make_exception_ptr(EConvertError("'abc' is not a valid floating point value")),
            "creating the main window");
        QCOMPARE(code, 1);
        QVERIFY(answer.answered());
        QCOMPARE(seen.title, QString("Application Error"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.text,
                 QString("Exception EConvertError in module %1 while creating the main window.\n"
                         "'abc' is not a valid floating point value")
                     .arg(QCoreApplication::applicationFilePath()));
    }

    void startupFailureOfAnyKind()
    {
        const QString text = startupFailureText(std::make_exception_ptr(7), "creating the about window");
        QVERIFY2(text.startsWith("Exception int in module "), qPrintable(text));
        QVERIFY(text.contains("while creating the about window."));
    }

    void displayCheck_data()
    {
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<bool>("canStart");
        QTest::newRow("nothing") << QByteArray() << QByteArray() << QByteArray() << false;
        QTest::newRow("X display") << QByteArray(":5") << QByteArray() << QByteArray() << true;
        QTest::newRow("Wayland display") << QByteArray() << QByteArray("wayland-1") << QByteArray() << true;
        QTest::newRow("xcb asked for, no display")
            << QByteArray() << QByteArray() << QByteArray("xcb") << false;
        QTest::newRow("a platform that needs none")
            << QByteArray() << QByteArray() << QByteArray("offscreen") << true;
    }
    void displayCheck()
    {
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, platform);
        QFETCH(bool, canStart);
        bool result;
        {
            Env env({{"DISPLAY", display.constData()},
                     {"WAYLAND_DISPLAY", wayland.constData()},
                     {"QT_QPA_PLATFORM", platform.constData()}});
            result = checkDisplay();
        }
        QCOMPARE(result, canStart);
    }
};

QTEST_MAIN(tst_StartupChecks)
#include "tst_startupchecks.moc"
