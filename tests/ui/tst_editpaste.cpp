// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// A paste into a field of the main window, by Ctrl+V and by the context
// menu: a short text and a long one go in whole over the selection; one that
// cannot be held, under a lowered address-space limit, is refused in the
// error box and the tournament stays as it was.
#include "tests/support/BoxSeen.h"
#include "tests/support/Form1Test.h"
#include "tests/support/ModalAnswer.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QTest>

#include <sys/resource.h>

namespace {

// The address space in use now, from /proc/self/status, in bytes.
qint64 addressSpace()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// The soft address-space limit lowered to what is in use plus `room`, and
// put back when this goes.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(qint64 room)
    {
        getrlimit(RLIMIT_AS, &m_saved);
        if (room <= 0)
            return;
        rlimit lower = m_saved;
        lower.rlim_cur = rlim_t(addressSpace() + room);
        m_set = setrlimit(RLIMIT_AS, &lower) == 0;
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &m_saved); }
    bool set() const { return m_set; }
    AddressSpaceLimit(const AddressSpaceLimit &) = delete;
    AddressSpaceLimit &operator=(const AddressSpaceLimit &) = delete;

private:
    rlimit m_saved{};
    bool m_set = false;
};

QString digits(qsizetype length)
{
    QString text(length, QLatin1Char('7'));
    text[0] = QLatin1Char('1');
    return text;
}

}  // namespace

class tst_EditPaste : public Form1Test {
    Q_OBJECT
private slots:
    void paste_data();
    void paste();
};

void tst_EditPaste::paste_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<qint64>("room");  // address space left, 0 for no limit
    QTest::addColumn<bool>("viaMenu");
    QTest::addColumn<bool>("taken");
    for (const bool viaMenu : {false, true}) {
        const char *how = viaMenu ? "context menu" : "Ctrl+V";
        QTest::addRow("%s: a short text", how) << qsizetype(12) << qint64(0) << viaMenu << true;
        QTest::addRow("%s: a long text", how) << qsizetype(1 << 20) << qint64(0) << viaMenu << true;
        // A paste costs little beyond its text: 16 MB go in with 10 bytes a
        // character of room (Qt's own took 53), and not with 4.
        QTest::addRow("%s: 16 MB in 160 MB of room", how)
            << qsizetype(16 << 20) << qint64(160) * 1024 * 1024 << viaMenu << true;
        QTest::addRow("%s: 16 MB that cannot be held", how)
            << qsizetype(16 << 20) << qint64(64) * 1024 * 1024 << viaMenu << false;
    }
}

void tst_EditPaste::paste()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer reserves more address space than any limit leaves");
#endif
    QFETCH(qsizetype, length);
    QFETCH(qint64, room);
    QFETCH(bool, viaMenu);
    QFETCH(bool, taken);
    const QList<TEdit *> names = fields(kNameFields);
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i]->setText(kNames[i]);
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    QCOMPARE(form->Label2->text(), kNames[1]);

    TEdit *field = names[1];
    field->setFocus(Qt::TabFocusReason);  // selects the whole name
    QVERIFY(field->hasSelectedText());
    QGuiApplication::clipboard()->setText(digits(length));

    QString refusal;
    ModalAnswer answer([&](QWidget *box) {
        refusal = lookAtBox(box).text;
        QTest::keyClick(box, Qt::Key_Return);
    });
    {
        AddressSpaceLimit limit(room);
        QVERIFY(room == 0 || limit.set());
        if (viaMenu) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), field->mapToGlobal(QPoint(4, 4)));
            QApplication::sendEvent(field, &event);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction *paste = TEdit::pasteAction(menu);
            QVERIFY(paste);
            menu->close();
            paste->trigger();
        } else {
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
    }
    QTRY_VERIFY(!QApplication::activeModalWidget());

    if (taken) {
        QVERIFY(!answer.answered());
        QCOMPARE(field->text().size(), length);
        QCOMPARE(field->text(), digits(length));
        QCOMPARE(field->cursorPosition(), int(length));
    } else {
        QVERIFY2(answer.answered(), "no box refused the paste");
        QCOMPARE(refusal, QString("Не хватает памяти, чтобы вставить этот текст."));
        QCOMPARE(field->text(), kNames[1]);
    }
    // The tournament is kept: the table as it was, the other fields too.
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i != 1)
            QCOMPARE(names[i]->text(), kNames[i]);
    }
    QCOMPARE(form->Label1->text(), kNames[0]);
    QCOMPARE(form->Label2->text(), kNames[1]);
    QGuiApplication::clipboard()->clear();
}

QTEST_MAIN(tst_EditPaste)
#include "tst_editpaste.moc"
