// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// Qt's Russian catalogue: installed from Qt's folder it turns Qt's own words
// Russian and leaves the boxes' "OK" as the program has it; missing, the
// program goes on in English after one line on stderr; there but unreadable,
// one line says why.
#include "shell/boxes/MessageBoxes.h"
#include "shell/lifetime/QtTranslation.h"
#include "tests/support/Installed.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/StderrOf.h"
#include "tests/support/WindowTest.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// What installQtTranslation answered and wrote on stderr.
struct Installed {
    QtCatalogue result = QtCatalogue::Missing;
    QStringList stderrLines;
};

Installed install(const QString &folder)
{
    Installed result;
    result.stderrLines = stderrOf([&] { result.result = installQtTranslation(folder); });
    return result;
}

bool hasCyrillic(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

}  // namespace

class tst_QtTranslation : public WindowTest {
    Q_OBJECT
private slots:
    void initTestCase() override
    {
        WindowTest::initTestCase();
        const QString missing = missingQtCatalogue("qtbase_ru", "qt6-translations-l10n");
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    void cleanup() override
    {
        // A translator removes itself from the application when deleted.
        qDeleteAll(qApp->findChildren<QTranslator *>());
        WindowTest::cleanup();
    }

    void installs_data()
    {
        QTest::addColumn<int>("kind");  // 0 Qt's folder, 1 a folder without it, 2 one where it is no file
        QTest::addColumn<QtCatalogue>("result");
        QTest::addColumn<QString>("says");  // a part of the one line on stderr
        QTest::newRow("from Qt's own folder") << 0 << QtCatalogue::Installed << QString();
        QTest::newRow("from a folder without the catalogue")
            << 1 << QtCatalogue::Missing << QString("not in");
        // Not a missing catalogue: the cause is told, as for one that
        // cannot be opened for want of a file descriptor.
        QTest::newRow("from a folder where it cannot be read")
            << 2 << QtCatalogue::Unreadable << QString::fromLocal8Bit(std::strerror(EISDIR));
    }

    void installs()
    {
        QFETCH(int, kind);
        QFETCH(QtCatalogue, result);
        QFETCH(QString, says);
        QTemporaryDir folder;
        if (kind == 2)
            QVERIFY(QDir(folder.path()).mkdir("qtbase_ru.qm"));
        const Installed r = install(kind == 0 ? QString() : folder.path());
        QCOMPARE(r.result, result);
        const bool present = result == QtCatalogue::Installed;
        if (present) {
            QVERIFY2(r.stderrLines.isEmpty(), qPrintable(r.stderrLines.join('\n')));
        } else {
            QCOMPARE(r.stderrLines.size(), 1);
            QVERIFY2(r.stderrLines.first().contains("qtbase_ru"), qPrintable(r.stderrLines.first()));
            QVERIFY2(r.stderrLines.first().contains(says), qPrintable(r.stderrLines.first()));
        }
        // A word of a field's context menu, and a key name.
        const QString selectAll = QCoreApplication::translate("QLineEdit", "Select All");
        const QString space = QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText);
        if (present) {
            QCOMPARE(selectAll, QString("Выделить всё"));
            QCOMPARE(space, QString("Пробел"));
        } else {
            QCOMPARE(selectAll, QString("Select All"));
            QCOMPARE(space, QString("Space"));
        }
    }

    // The catalogue has words of its own for Qt's standard buttons; the
    // error box's button must still read "OK", as the program draws it.
    void errorBoxKeepsItsOk()
    {
        QCOMPARE(install({}).result, QtCatalogue::Installed);
        QVERIFY(hasCyrillic(QCoreApplication::translate("QPlatformTheme", "Cancel")));
        QString buttonText;
        ModalAnswer answer([&](QWidget *box) {
            if (auto *b = box->findChild<QPushButton *>())
                buttonText = b->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        ShowError(QStringLiteral("'x' is not a valid floating point value"));
        QVERIFY(answer.answered());
        QCOMPARE(buttonText, QString("OK"));
    }
};

QTEST_MAIN(tst_QtTranslation)
#include "tst_qttranslation.moc"
