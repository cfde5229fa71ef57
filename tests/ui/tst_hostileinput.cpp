// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// Texts a hostile user types, through the main window's real commands: a
// score that the error box quotes, a name that the table and the
// congratulation show, a tournament name that becomes the caption and the
// title line, an entry fee. Each is shown character for character as plain
// text, never read as markup, and nothing it names is opened.
#include "core/Score.h"
#include "shell/boxes/MessageBoxes.h"
#include "shell/boxes/ScrollingText.h"
#include "tests/support/BoxSeen.h"
#include "tests/support/Form1Test.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/ReadingOrder.h"

#include <QApplication>
#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>

#include <sys/inotify.h>
#include <unistd.h>

#include <functional>

namespace {

QFont messageFont() { return QApplication::font("QMessageBox"); }

// Tells whether anything opened or read one file since it was set up.
class OpenWatch {
public:
    explicit OpenWatch(const QString &path)
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, path.toLocal8Bit().constData(), IN_OPEN | IN_ACCESS);
    }
    ~OpenWatch()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    bool ready() const { return m_fd >= 0 && m_watch >= 0; }
    bool opened() const
    {
        alignas(inotify_event) char buffer[4096];
        return read(m_fd, buffer, sizeof buffer) > 0;
    }

private:
    int m_fd = -1;
    int m_watch = -1;
};

// What the next modal box showed; it is answered with Enter.
BoxSeen answerNextBox(const std::function<void()> &command)
{
    BoxSeen seen;
    ModalAnswer answer([&](QWidget *box) {
        seen = lookAtBox(box);
        QTest::keyClick(box, Qt::Key_Return);
    });
    command();
    if (!answer.answered())
        seen.kind = "no box";
    return seen;
}

}  // namespace

class tst_HostileInput : public Form1Test {
    Q_OBJECT
private slots:
    void initTestCase() override;

    void typedTextIsShownAsText_data();
    void typedTextIsShownAsText();
    void typedTextCannotTurnTheProgramsWordsRound_data();
    void typedTextCannotTurnTheProgramsWordsRound();
    void longScoreScrollsInWholeCharacters_data();
    void longScoreScrollsInWholeCharacters();

private:
    // Pastes `text` over whatever the field holds, as a user pastes it: a
    // NUL byte cannot be typed, but a field takes it from the clipboard.
    void paste(TEdit *field, const QString &text)
    {
        QApplication::clipboard()->setText(text);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), text);
    }

    // Copies the names, applies the name and the fee, and plays every round
    // with the first player of each pairing winning: the box the final
    // shows, the first name field's player's congratulation.
    BoxSeen playToTheCongratulation()
    {
        for (TEdit *score : {form->Edit1, form->Edit9, form->Edit13})
            score->setText("2");
        for (TEdit *score : {form->Edit2, form->Edit3, form->Edit4, form->Edit5, form->Edit6, form->Edit7,
                             form->Edit8, form->Edit10, form->Edit11, form->Edit12, form->Edit14})
            score->setText("1");
        for (TBitBtn *button : {form->BitBtn1, form->BitBtn5, form->BitBtn6, form->BitBtn2, form->BitBtn3})
            QTest::mouseClick(button, Qt::LeftButton);
        return answerNextBox([&] { QTest::mouseClick(form->BitBtn4, Qt::LeftButton); });
    }

    QTemporaryDir m_dir;
    QString m_picture;
};

void tst_HostileInput::initTestCase()
{
    WindowTest::initTestCase();
    QVERIFY(m_dir.isValid());
    m_picture = m_dir.filePath("probe.png");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(m_picture, "PNG"));
}

void tst_HostileInput::typedTextIsShownAsText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("bold tags") << QString("<b>x</b>");
    QTest::newRow("heading") << QString("<h1>BIG</h1>");
    QTest::newRow("picture from the disk") << QString("<img src=%1>").arg(m_picture);
    QTest::newRow("huge picture") << QString("<img src=\"%1\" width=40000 height=40000>").arg(m_picture);
    QTest::newRow("entity") << QString("a&lt;b");
    QTest::newRow("coloured") << QString("<font color=red>r</font>");
    QTest::newRow("ampersand entity") << QString("&amp;");
    QTest::newRow("line break tag") << QString("<br>");
    QTest::newRow("mnemonic marker") << QString("A&B");
    QTest::newRow("NUL byte") << QString("5") + QChar(0) + QString("x");
}

void tst_HostileInput::typedTextIsShownAsText()
{
    QFETCH(QString, typed);
    OpenWatch watch(m_picture);
    QVERIFY(watch.ready());

    // The score: round one stops at it with the error box.
    paste(form->Edit1, typed);
    // As the field draws it: each character it shows as a blank is a
    // no-break space in the box, which looks the same.
    QString drawn = typed;
    for (qsizetype i = 0; i < typed.size(); ++i)
        if (form->Edit1->displayText()[i] != typed[i])
            drawn[i] = QChar(QChar::Nbsp);
    const BoxSeen error = answerNextBox([&] { QTest::mouseClick(form->BitBtn2, Qt::LeftButton); });
    QCOMPARE(error.kind, QString("ErrorBox"));
    QCOMPARE(error.text, errorBoxText("'" + drawn + "' is not a valid floating point value"));
    QCOMPARE(error.boxFormat, Qt::PlainText);
    QCOMPARE(error.labelFormat, Qt::PlainText);
    QCOMPARE(error.labelText, error.text);
    QVERIFY(activate(form.get()));

    // The same text as the first player's name, the tournament name and the
    // fee; the first player wins every round.
    paste(form->Edit15, typed);
    const QList<TEdit *> otherNames = {form->Edit16, form->Edit17, form->Edit18, form->Edit19,
                                       form->Edit20, form->Edit21, form->Edit22};
    for (int k = 0; k < otherNames.size(); ++k)
        otherNames[k]->setText(kNames[k + 1]);
    paste(form->Edit23, typed);
    paste(form->Edit24, typed);
    const BoxSeen info = playToTheCongratulation();
    QCOMPARE(info.kind, QString("InfoBox"));
    QCOMPARE(info.labelText, congratulation(drawn));
    QCOMPARE(info.labelFormat, Qt::PlainText);

    for (TLabel *label : {form->Label1, form->Label9, form->Label13, form->Label15, form->Label28}) {
        QCOMPARE(label->text(), typed);
        // As wide as the text itself, not as markup would make it.
        QCOMPARE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->shownText()));
    }
    QCOMPARE(form->Label30->text(),
             QString::fromUtf8("Взнос за участие: ") + typed + QString::fromUtf8("с одного человека"));
    QCOMPARE(form->windowTitle(), typed);

    QVERIFY2(!watch.opened(), "the picture the text names was opened");
}

void tst_HostileInput::typedTextCannotTurnTheProgramsWordsRound_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("right-to-left override") << QString::fromUtf8("Анна\u202EТурнира");
    QTest::newRow("right-to-left embedding left open") << QString::fromUtf8("\u202Bשלום, abc");
    QTest::newRow("override after a stray isolate end") << QString::fromUtf8("x\u2069\u202Eabc");
    QTest::newRow("isolate left open, then an override") << QString::fromUtf8("\u2067שלום\u202Eabc");
}

// A name or fee with right-to-left letters or direction controls reads as
// typed, inside its own place: the program's words around it in the fee
// line, the congratulation, the error box and the caption still read left
// to right, in order. The slots keep the text exactly.
void tst_HostileInput::typedTextCannotTurnTheProgramsWordsRound()
{
    QFETCH(QString, typed);
    const auto frameSizes = [](const SentenceFrame &f) {
        return std::pair{QString::fromUtf8(f.before.data(), qsizetype(f.before.size())).size(),
                         QString::fromUtf8(f.after.data(), qsizetype(f.after.size())).size()};
    };

    form->Edit1->setText(typed);
    const BoxSeen error = answerNextBox([&] { QTest::mouseClick(form->BitBtn2, Qt::LeftButton); });
    QCOMPARE(error.kind, QString("ErrorBox"));
    const auto [errorBefore, errorAfter] = frameSizes(kConvertErrorMessage);
    QVERIFY2(programWordsReadInOrder(error.labelText, messageFont(), errorBefore, errorAfter + 1),
             qPrintable(error.labelText));
    QVERIFY(activate(form.get()));

    form->Edit15->setText(typed);
    form->Edit23->setText(typed);
    form->Edit24->setText(typed);
    const BoxSeen info = playToTheCongratulation();
    QCOMPARE(info.kind, QString("InfoBox"));
    const auto [infoBefore, infoAfter] = frameSizes(kCongratulation);
    QVERIFY2(programWordsReadInOrder(info.labelText, messageFont(), infoBefore, infoAfter),
             qPrintable(info.labelText));

    const auto [feeBefore, feeAfter] = frameSizes(kFeeSentence);
    QVERIFY2(programWordsReadInOrder(form->Label30->shownText(), form->Label30->font(), feeBefore, feeAfter),
             qPrintable(form->Label30->shownText()));
    // The window system may add its own words after the caption.
    const QString addedByTheDesktop = QString::fromUtf8(" — Vantrel");
    QVERIFY2(programWordsReadInOrder(form->windowTitle() + addedByTheDesktop, form->font(), 0,
                                     addedByTheDesktop.size()),
             qPrintable(form->windowTitle()));

    // The slots and the labels that show a name alone keep it as typed.
    QCOMPARE(QString::fromStdString(form->Bracket.Champion), typed);
    QCOMPARE(QString::fromStdString(form->Bracket.WindowCaption), typed);
    QCOMPARE(QString::fromStdString(form->Bracket.FeeLine),
             QString::fromStdString(kFeeSentence.around(typed.toStdString())));
    QCOMPARE(form->Label15->text(), typed);
    QCOMPARE(form->Label28->text(), typed);
}

void tst_HostileInput::longScoreScrollsInWholeCharacters_data()
{
    QTest::addColumn<QString>("score");
    // The message starts with a quote, so the score's index 4095 is the
    // message's 4096th character, where a piece of the view is full.
    const QString digits(4094, u'7');
    const QString rest(6000, u'7');
    QTest::newRow("a letter and its breve") << digits + QString::fromUtf8("и\u0306") + rest;
    QTest::newRow("a flag") << digits.left(4093) + QString::fromUtf8("🇷🇺") + rest;
    QTest::newRow("a joined emoji") << digits.left(4092) + QString::fromUtf8("👩‍💻") + rest;
    QTest::newRow("Hebrew after the cut") << digits + QString::fromUtf8("77שלום עולם") + rest;
    QTest::newRow("an override in the last piece") << digits + rest + QChar(0x202E) + "abc";
}

// A score too long for the error box scrolls in pieces: each piece ends
// where a character as the user sees it ends, reads left to right as the
// whole message does, and the words after the score read in order.
void tst_HostileInput::longScoreScrollsInWholeCharacters()
{
    QFETCH(QString, score);
    form->Edit1->setText(score);
    int pieces = 0;
    bool readsLeftToRight = true, cutBetweenCharacters = true, wordsInOrder = false;
    QString copied;
    QString whole;
    ModalAnswer answer([&](QWidget *box) {
        if (auto *view = box->findChild<ScrollingText *>(); view && view->isVisible()) {
            whole = view->text();
            QTextBlock last;
            for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next(), ++pieces) {
                view->document()->documentLayout()->blockBoundingRect(b);  // laid out as drawn
                readsLeftToRight &= b.layout()->textOption().textDirection() == Qt::LeftToRight;
                const QString t = b.text();
                QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, t + b.next().text());
                graphemes.setPosition(t.size());
                cutBetweenCharacters &= graphemes.isAtBoundary();
                last = b;
            }
            wordsInOrder = programWordsReadInOrder(last.text(), view->font(), 0,
                                                   QString("' is not a valid floating point value.").size());
            view->selectAll();
            view->copy();
            copied = QApplication::clipboard()->text();
        }
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    QVERIFY(answer.answered());
    QVERIFY2(pieces > 1, "the score did not scroll in pieces");
    QVERIFY2(cutBetweenCharacters, "a piece ends inside a character");
    QVERIFY2(readsLeftToRight, "a piece reads right to left");
    QVERIFY2(wordsInOrder, "the words after the score are turned round");
    QCOMPARE(copied, whole);
    QVERIFY(whole.contains(score));
}

QTEST_MAIN(tst_HostileInput)
#include "tst_hostileinput.moc"
