// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The words Qt itself shows in the main window, with Qt's Russian catalogue
// installed as the program installs it: the fields' context menus are
// Russian, not Qt's English defaults.
#include "shell/lifetime/QtTranslation.h"
#include "tests/support/Form1Test.h"
#include "tests/support/Installed.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <algorithm>

namespace {

const QStringList kEnglish = {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"};

// The texts of a menu's actions, separators left out, without the shortcut
// that Qt puts after a tab.
QStringList actionTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator())
            texts << a->text().section('\t', 0, 0);
    return texts;
}

// Empty when every text is Cyrillic and none is one of Qt's English words.
QString notRussian(const QStringList &texts)
{
    QStringList bad;
    for (const QString &t : texts) {
        const bool cyrillic =
            std::any_of(t.begin(), t.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
        if (!cyrillic || kEnglish.contains(t) || kEnglish.contains(QString(t).remove('&')))
            bad << t;
    }
    return bad.join(", ");
}

}  // namespace

class tst_QtTexts : public Form1Test {
    Q_OBJECT
private slots:
    void initTestCase() override
    {
        WindowTest::initTestCase();
        const QString missing = missingQtCatalogue("qtbase_ru", "qt6-translations-l10n");
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        QCOMPARE(installQtTranslation(), QtCatalogue::Installed);
    }

    // What a right click on a name field opens: the field's own menu, read
    // while it is open.
    void nameFieldMenu()
    {
        auto *edit = child<QLineEdit>("Edit15");
        QVERIFY(edit);
        edit->setText(QStringLiteral("Иванов"));
        const QPoint at(10, 10);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
        QApplication::sendEvent(edit, &click);
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        QVERIFY(menu->isVisible());
        const QStringList seen = actionTexts(menu);
        menu->close();
        QCOMPARE(seen.size(), kEnglish.size());
        QVERIFY2(notRussian(seen).isEmpty(), qPrintable("not Russian: " + notRussian(seen)));
        QVERIFY(seen.contains(QStringLiteral("Выделить всё")));
    }

    // Every field of the window gives the same Russian menu.
    void everyFieldMenu()
    {
        const auto edits = form->findChildren<QLineEdit *>();
        QCOMPARE(edits.size(), 24);
        for (QLineEdit *edit : edits) {
            std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
            const QStringList texts = actionTexts(menu.get());
            QVERIFY2(texts.size() == kEnglish.size() && notRussian(texts).isEmpty(),
                     qPrintable(edit->objectName() + ": " + texts.join(", ")));
        }
    }
};

QTEST_MAIN(tst_QtTexts)
#include "tst_qttexts.moc"
