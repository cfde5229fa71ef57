// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The widget kinds on their own, each in a small fixture window.
#include "tests/support/FindPicture.h"
#include "tests/support/Installed.h"
#include "tests/support/WindowTest.h"
#include "ui/BitBtn.h"
#include "ui/Controls.h"
#include "ui/Edit.h"
#include "ui/Faces.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <set>

namespace {

// A shown, active top-level of a known colour to hold the widget under test.
std::unique_ptr<QWidget> fixture(const QColor &colour = QColor(0, 0, 128))
{
    // The window comes back hidden and owned by the caller, and its children go with it. Tests
    // that need focus or clicks pass it on to showActive(), while tests that only compare pixels
    // can leave it hidden, because QWidget::grab() renders a widget that was never shown.
    auto w = std::make_unique<QWidget>();
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    // Paints the area around and beneath the children in the colour set above, so pixel checks
    // have a known value for the places where a child leaves its parent visible.
    w->setAutoFillBackground(true);
    w->resize(300, 120);
    return w;
}

// Focus needs an active window: until the activation has arrived, hasFocus() stays false even
// after setFocus(). The wait ends with false on a timeout, so callers wrap the call in QVERIFY and
// stop there instead of failing later on a focus check.
bool showActive(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

}  // namespace

// Holds no data of its own. Tests that need a window build one on the stack or through fixture(),
// so widgets do not outlive the test that made them. A slot whose name ends in _data fills the
// table for the slot of the same name without the ending, which Qt Test then runs once for each
// row.
class tst_Controls : public WindowTest {
    Q_OBJECT
private slots:
    // The base class sets up first, then the face that the last row of
    // designFacesDrawInInstalledFaces_data() asks for by its own name is looked up. An empty
    // answer means it was found. A failure here keeps Qt Test from running the test slots at all,
    // and the message names what is lacking.
    void initTestCase() override
    {
        WindowTest::initTestCase();
        const QString missing = missingFace("DejaVu Sans", "fonts-dejavu-core");
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    void designFacesDrawInInstalledFaces_data();
    void designFacesDrawInInstalledFaces();

    void labelSizesItselfToItsText_data();
    void labelSizesItselfToItsText();
    void emptyLabelMeasuredAside();
    void labelDrawsMnemonicUnderlinedAndFillsWithParentColour();
    void labelTellsScreenReadersWhatItShows();

    void editSelectsAllOnKeyboardFocusOnly();
    void editSelectionByFocusReason_data();
    void editSelectionByFocusReason();
    void editDrawsSunkenEdge_data();
    void editDrawsSunkenEdge();
    void editPaintsOnlyWhatShowsOfALongText_data();
    void editPaintsOnlyWhatShowsOfALongText();

    void bitBtnPictures_data();
    void bitBtnPictures();
    void bitBtnCaptionAndKinds();
    void bitBtnCentresPictureAndCaption();
    void bitBtnDrawsActiveFrameFocusRectAndPressedLook();
    void bitBtnFocusRectangleIsFourPixelsIn_data();
    void bitBtnFocusRectangleIsFourPixelsIn();
    void bitBtnKeys();

    void bkOkIsTheDialogsDefault();
    void panelEdgeAndNoFocus();
    void staticTextSize();
    void imageAtOwnSizeFromTopLeft();
};

void tst_Controls::designFacesDrawInInstalledFaces_data()
{
    QTest::addColumn<QString>("design");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<int>("hint");
    // The style hint travels as a plain int, which QFETCH can read back without a metatype for the
    // enum. The design name doubles as the row's tag, so two rows for one face would be hard to
    // tell apart in the output.
    const auto row = [](const char *design, const char *installed, QFont::StyleHint hint) {
        QTest::newRow(design) << QString(design) << QString(installed) << int(hint);
    };
    row("MS Sans Serif", "Liberation Sans", QFont::SansSerif);
    row("Courier", "Liberation Mono", QFont::TypeWriter);
    row("Courier New", "Liberation Mono", QFont::TypeWriter);
    row("Times New Roman", "Liberation Serif", QFont::Serif);
    // Not a design face: asked for as it is.
    row("DejaVu Sans", "DejaVu Sans", QFont::AnyStyle);
}

void tst_Controls::designFacesDrawInInstalledFaces()
{
    QFETCH(QString, design);
    QFETCH(QString, installed);
    QFETCH(int, hint);
    // A null mapping is a valid answer: the name asked for is then also the name expected. For a
    // mapped face such as Courier the table's entry has to agree with the row, here Liberation
    // Mono, before the font itself is looked at.
    const FaceMapping *mapping = faceMapping(design);
    QCOMPARE(mapping ? QString::fromLatin1(mapping->installed) : design, installed);
    for (const bool bold : {false, true}) {
        const QFont font = controlFont(design, 13, bold);
        // The font names the installed face itself, so Qt never searches for
        // the design face, and that face is what draws.
        QCOMPARE(font.family(), installed);
        QCOMPARE(int(font.styleHint()), hint);
        // QFont repeats what was requested, whereas QFontInfo tells what the font system really
        // chose. Only the second would expose a missing face that was silently replaced, so
        // family, pixel size and weight are checked again through it.
        const QFontInfo drawn(font);
        QCOMPARE(drawn.family(), installed);
        QVERIFY(drawn.exactMatch());
        QCOMPARE(drawn.pixelSize(), 13);
        QCOMPARE(drawn.bold(), bold);
    }
}

void tst_Controls::labelSizesItselfToItsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("measured");  // what the width must equal
    QTest::newRow("empty is one blank wide") << QString() << QString(" ");
    QTest::newRow("plain") << QString("Иванов") << QString("Иванов");
    QTest::newRow("mnemonic not counted") << QString("A&B") << QString("AB");
    QTest::newRow("double ampersand is one") << QString("A&&B") << QString("A&B");
    // A lone mark has no letter to underline and leaves nothing to show, so the label must be as
    // wide as an empty one: one blank, not zero.
    QTest::newRow("only a mark") << QString("&") << QString(" ");
}

void tst_Controls::labelSizesItselfToItsText()
{
    QFETCH(QString, text);
    QFETCH(QString, measured);
    auto w = fixture();
    auto *label = new TLabel(w.get());
    label->setFont(controlFont("Courier", 13, true));
    label->move(17, 23);
    // Gives the label a large width to lose. A label that could only grow would keep this width
    // and fail the comparison below, and the position check shows that resizing leaves the top
    // left corner at 17,23.
    label->setText("a much longer text that will shrink again");
    label->setText(text);
    const QFontMetrics fm(label->font());
    QCOMPARE(label->pos(), QPoint(17, 23));
    QCOMPARE(label->width(), fm.horizontalAdvance(measured));
    QCOMPARE(label->height(), fm.height());
    // text() returns what was set, marks included. The text without its mark comes from
    // shownText(), so for "A&B" the two differ: "A&B" here, "AB" there.
    QCOMPARE(label->text(), text);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void tst_Controls::labelDrawsMnemonicUnderlinedAndFillsWithParentColour()
{
    const QColor parent(0, 0, 128);
    auto w = fixture(parent);
    auto *marked = new TLabel(w.get());
    auto *plain = new TLabel(w.get());
    for (TLabel *l : {marked, plain}) {
        l->setFont(controlFont("Courier", 13, true));
        l->setTextColour(QColor(0, 255, 0));
    }
    marked->setText("A&B");
    plain->setText("AB");
    QCOMPARE(marked->shownText(), QString("AB"));
    // The pixel loop below reads both pictures with the same coordinates, so it depends on equal
    // sizes. They are equal because the mark takes no room and the underline does not add height.
    QCOMPARE(marked->size(), plain->size());

    const QImage a = marked->grab().toImage();
    const QImage b = plain->grab().toImage();
    QCOMPARE(rgbAt(a, 0, 0), QColor(parent).rgb());
    QCOMPARE(rgbAt(a, a.width() - 1, a.height() - 1), parent.rgb());
    // Same letters; only the underline under B tells them apart: below the
    // baseline and not under A.
    const QFontMetrics fm(marked->font());
    // One pixel of tolerance: an underline may begin just left of the point where B's advance
    // starts, and that pixel should still count as being under B.
    const int bStarts = fm.horizontalAdvance("A") - 1;
    int underA = 0, underB = 0, aboveBaseline = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                (x < bStarts ? underA : underB)++;
                // Rows 0 to ascent - 1 lie above the baseline. A difference there would mean that
                // the letters themselves were drawn differently, not merely underlined.
                if (y < fm.ascent())
                    ++aboveBaseline;
            }
    QCOMPARE(underA, 0);
    QCOMPARE(aboveBaseline, 0);
    // Half the letter's advance is enough, since the thickness and exact length of the underline
    // depend on the face. With an advance of 8, at least 4 pixels must differ.
    QVERIFY(underB >= fm.horizontalAdvance("B") / 2);
}

void tst_Controls::emptyLabelMeasuredAside()
{
    // Two fonts given to the worker, of different sizes, and one not given.
    const QFont sans = controlFont("MS Sans Serif", 19, true);
    const QFont serif = controlFont("Times New Roman", 16, true);
    const QFont mono = controlFont("Courier", 13, true);
    measureEmptyLabelsAside({sans, serif});
    auto w = fixture();
    // The order mixes the cases: serif comes first and again last, so its measurement has to
    // survive the other fonts, and mono was not handed over, so it must reach the same size by
    // direct measuring. Going to a name and back to empty checks that the blank size also returns
    // after real text.
    for (const QFont &font : {serif, mono, sans, serif}) {
        const QFontMetrics fm(font);
        const QSize blank(fm.horizontalAdvance(QLatin1Char(' ')), fm.height());
        auto *label = new TLabel(w.get());
        label->setFont(font);
        QCOMPARE(label->size(), blank);
        label->setText("Вера");
        QCOMPARE(label->width(), fm.horizontalAdvance("Вера"));
        label->setText(QString());
        QCOMPARE(label->size(), blank);
    }
    // The last call counts: the fonts it does not name are measured here.
    measureEmptyLabelsAside({mono});
    // A new label is needed, as the earlier ones already have their size. sans was in the first
    // list but not in the second, and the result must still match its metrics.
    auto *label = new TLabel(w.get());
    label->setFont(sans);
    const QFontMetrics fm(sans);
    QCOMPARE(label->size(), QSize(fm.horizontalAdvance(QLatin1Char(' ')), fm.height()));
}

void tst_Controls::labelTellsScreenReadersWhatItShows()
{
    auto w = fixture();
    auto *label = new TLabel(w.get());
    label->setText("Иван&ов");
    // Qt caches the interface and owns it, so it is not deleted here. The name must be the text
    // without the mark: a screen reader should say the word as it is seen, not spell out an
    // ampersand.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(label);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    QCOMPARE(iface->text(QAccessible::Name), QString("Иванов"));
    auto *st = new TStaticText(w.get());
    st->setText("&Привет");
    iface = QAccessible::queryAccessibleInterface(st);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), QString("Привет"));
}

void tst_Controls::editSelectsAllOnKeyboardFocusOnly()
{
    auto w = fixture();
    auto *first = new TEdit(w.get());
    auto *second = new TEdit(w.get());
    first->setGeometry(10, 10, 121, 21);
    second->setGeometry(10, 40, 121, 21);
    QCOMPARE(first->height(), 21);
    // QLineEdit stops at 32767 characters unless told otherwise, so 100,000 would come back cut
    // short if the field had kept that default.
    first->setText(QString(100'000, u'x'));
    QCOMPARE(first->text().size(), 100'000);  // no length limit
    first->setText("first");
    second->setText("second player");
    // The window is not shown yet, so this only notes which field is to have the focus. The focus
    // event comes with the window's activation, which is why the check after showActive() waits
    // with QTRY_VERIFY.
    first->setFocus();
    QVERIFY(showActive(w.get()));
    QTRY_VERIFY(first->hasFocus());
    QCOMPARE(first->selectedText(), QString("first"));  // focus at start selects too

    QTest::keyClick(first, Qt::Key_Tab);
    QVERIFY(second->hasFocus());
    QCOMPARE(second->selectedText(), QString("second player"));
    QTest::keyClick(second, Qt::Key_Backtab);
    QVERIFY(first->hasFocus());
    QCOMPARE(first->selectedText(), QString("first"));
    QTest::keyClicks(first, "new");
    QCOMPARE(first->text(), QString("new"));  // typing replaced the selection

    // A click in the middle of the text: caret there, nothing selected.
    const QFontMetrics fm(second->font());
    const int x = second->width() / 2;
    // The click falls at x = 60 in a field 121 wide. The caret must end up strictly between 0 and
    // 13, the length of "second player", which rules out both a jump to either end and a
    // select-all that leaves the caret behind the text.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(x, second->height() / 2));
    QVERIFY(second->hasFocus());
    QVERIFY(!second->hasSelectedText());
    QVERIFY(second->cursorPosition() > 0);
    QVERIFY(second->cursorPosition() < second->text().size());
    w->hide();
}

void tst_Controls::editSelectionByFocusReason_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("focusedBefore");
    QTest::addColumn<bool>("selectsAll");
    QTest::newRow("Tab") << int(Qt::TabFocusReason) << false << true;
    QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << false << true;
    QTest::newRow("shortcut") << int(Qt::ShortcutFocusReason) << false << true;
    // setFocus() from the program, which Qt's field itself never selects on.
    QTest::newRow("other reason") << int(Qt::OtherFocusReason) << false << true;
    QTest::newRow("window activated, first focus") << int(Qt::ActiveWindowFocusReason) << false << true;
    // The first activation of a window selects, a later one does not: someone who switches to
    // another window and back finds the caret and selection as they were, and the next key does
    // not wipe out the text.
    QTest::newRow("window activated again") << int(Qt::ActiveWindowFocusReason) << true << false;
    QTest::newRow("click") << int(Qt::MouseFocusReason) << false << false;
    QTest::newRow("back from a menu") << int(Qt::PopupFocusReason) << false << false;
    QTest::newRow("back from the menu bar") << int(Qt::MenuBarFocusReason) << false << false;
}

void tst_Controls::editSelectionByFocusReason()
{
    QFETCH(int, reason);
    QFETCH(bool, focusedBefore);
    QFETCH(bool, selectsAll);
    auto w = fixture();
    auto *edit = new TEdit(w.get());
    auto *other = new TEdit(w.get());
    edit->setGeometry(10, 10, 121, 21);
    other->setGeometry(10, 40, 121, 21);
    edit->setText("Анна");
    other->setFocus();
    QVERIFY(showActive(w.get()));
    QTRY_VERIFY(other->hasFocus());
    // Gives the field the focus once and takes it away again, so that the setFocus() under test is
    // its second. Tab is used for this, which also selects the text; the deselect() below clears
    // that, or the rows expecting no selection would see a leftover.
    if (focusedBefore) {
        edit->setFocus(Qt::TabFocusReason);
        other->setFocus(Qt::TabFocusReason);
    }
    edit->deselect();
    edit->setCursorPosition(1);
    // The reason is handed to setFocus() directly, so the field gets a focus event carrying it
    // without a real menu, click or window switch. That keeps the rows independent of the window
    // system.
    edit->setFocus(Qt::FocusReason(reason));
    QVERIFY(edit->hasFocus());
    QCOMPARE(edit->selectedText(), selectsAll ? QString("Анна") : QString());
    w->hide();
}

void tst_Controls::editDrawsSunkenEdge_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("role");  // the palette colour that must stand there
    // The field is 121 by 21, so the outer ring lies in columns 0 and 120 and rows 0 and 20, the
    // inner ring one pixel further in, at 1 and 119 and at 1 and 19. Dark above and left with
    // light below and right is what makes the edge look sunken.
    QTest::newRow("outer top") << QPoint(60, 0) << int(QPalette::Dark);
    QTest::newRow("outer left") << QPoint(0, 10) << int(QPalette::Dark);
    QTest::newRow("outer bottom") << QPoint(60, 20) << int(QPalette::Light);
    QTest::newRow("outer right") << QPoint(120, 10) << int(QPalette::Light);
    QTest::newRow("inner top") << QPoint(60, 1) << int(QPalette::Shadow);
    QTest::newRow("inner left") << QPoint(1, 10) << int(QPalette::Shadow);
    QTest::newRow("inner bottom") << QPoint(60, 19) << int(QPalette::Midlight);
    QTest::newRow("inner right") << QPoint(119, 10) << int(QPalette::Midlight);
    QTest::newRow("inside") << QPoint(60, 10) << int(QPalette::Base);
}

void tst_Controls::editDrawsSunkenEdge()
{
    // On a black parent, as in the main window, focused or not.
    QFETCH(QPoint, at);
    QFETCH(int, role);
    auto w = fixture(Qt::black);
    auto *field = new TEdit(w.get());
    auto *other = new TEdit(w.get());
    field->setGeometry(10, 10, 121, 21);
    other->setGeometry(10, 40, 121, 21);
    const QString expected = field->palette().color(QPalette::ColorRole(role)).name();
    QVERIFY(showActive(w.get()));
    // The other field takes the focus first, so the pixel is read once without and once with focus
    // on the field under test. The field is empty, so its middle shows the plain base colour both
    // times.
    for (TEdit *focus : {other, field}) {
        focus->setFocus(Qt::TabFocusReason);
        QVERIFY(focus->hasFocus());
        QCOMPARE(QColor(rgbAt(field->grab().toImage(), at.x(), at.y())).name(), expected);
    }
    w->hide();
}

void tst_Controls::bitBtnPictures_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    QTest::newRow("bkOK") << int(bkOK) << QSize(18, 18);
    QTest::newRow("bkAll") << int(bkAll) << QSize(18, 19);
    QTest::newRow("bkIgnore") << int(bkIgnore) << QSize(18, 18);
    QTest::newRow("bkClose") << int(bkClose) << QSize(18, 18);
}

void tst_Controls::bitBtnPictures()
{
    QFETCH(int, kind);
    QFETCH(QSize, size);
    // Scale 2 must give the same picture in doubled pixels. Smooth scaling would blend neighbours
    // into new colours and half-transparent edges, which the limit of 16 colours and the check for
    // alpha 255 would catch.
    for (int scale : {1, 2}) {
        const QImage g = TBitBtn::glyph(TBitBtnKind(kind), scale);
        QCOMPARE(g.size(), size * scale);
        QCOMPARE(qAlpha(g.pixel(0, g.height() - 1)), 0);
        std::set<QRgb> colours;
        int opaque = 0, green = 0;
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x) {
                const QRgb p = g.pixel(x, y);
                // Inserted before the transparent pixels are skipped, so transparency takes up one
                // of the 16 places.
                colours.insert(p);
                if (qAlpha(p) == 0)
                    continue;
                ++opaque;
                QCOMPARE(qAlpha(p), 255);
                QVERIFY2(QColor(p) != QColor(128, 128, 0), "olive left opaque");
                if (qGreen(p) >= 128 && qRed(p) == 0 && qBlue(p) == 0)
                    ++green;
            }
        QVERIFY(colours.size() <= 16);
        // The limit grows with the area: more than 10 opaque pixels at scale 1, more than 40 at
        // scale 2. It guards against a picture that came out blank.
        QVERIFY(opaque > 10 * scale * scale);
        QVERIFY(green > 0);  // every picture has its green part
    }
}

void tst_Controls::bitBtnCaptionAndKinds()
{
    auto w = fixture();
    auto *ok = new TBitBtn(bkOK, w.get());
    auto *all = new TBitBtn(bkAll, w.get());
    auto *close = new TBitBtn(bkClose, w.get());
    QCOMPARE(ok->text(), QString("OK"));
    QCOMPARE(all->text(), QString());
    ok->setCaption("Внести в таблицу!");
    QCOMPARE(ok->text(), QString("Внести в таблицу!"));
    // An empty caption brings back the kind's own one rather than a blank button. For bkOK that is
    // "OK"; bkAll has none, so its text stays empty.
    ok->setCaption({});
    QCOMPARE(ok->text(), QString("OK"));
    QVERIFY(ok->isDefaultKind());
    QVERIFY(!all->isDefaultKind());
    QVERIFY(!close->isDefaultKind());
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(ok);
    QCOMPARE(iface->text(QAccessible::Name), QString("OK"));

    QVERIFY(showActive(w.get()));
    QSignalSpy allClicks(all, &QAbstractButton::clicked);
    QTest::mouseClick(all, Qt::LeftButton);
    QCOMPARE(allClicks.count(), 1);
    QVERIFY(w->isVisible());  // bkAll runs a command, closes nothing
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!w->isVisible());  // bkClose closes its window
}

void tst_Controls::bitBtnCentresPictureAndCaption()
{
    auto w = fixture();
    auto *bare = new TBitBtn(bkAll, w.get());
    bare->setGeometry(0, 0, 113, 25);
    auto *captioned = new TBitBtn(bkIgnore, w.get());
    captioned->setGeometry(0, 30, 217, 25);
    captioned->setCaption("Итог Турнира");

    const QImage g19 = TBitBtn::glyph(bkAll, 1);
    // Integer division rounds down: (113 - 18) / 2 is 47 and (25 - 19) / 2 is 3. The odd pixel
    // left over therefore goes to the right.
    QCOMPARE(find(bare->grab().toImage(), g19), QPoint((113 - 18) / 2, (25 - 19) / 2));

    const int textWidth = QFontMetrics(captioned->font()).horizontalAdvance("Итог Турнира");
    // Picture, a gap of 4 pixels and the caption are centred as one group. With a caption 80 wide
    // the group takes 102, and the picture starts at (217 - 102) / 2 = 57. The width is measured
    // in the button's own font, since it depends on the installed face.
    const int left = (217 - (18 + 4 + textWidth)) / 2;
    QCOMPARE(find(captioned->grab().toImage(), TBitBtn::glyph(bkIgnore, 1)), QPoint(left, (25 - 18) / 2));

    // Held down: picture and caption one pixel lower and further right.
    captioned->setDown(true);
    QCOMPARE(find(captioned->grab().toImage(), TBitBtn::glyph(bkIgnore, 1)),
             QPoint(left + 1, (25 - 18) / 2 + 1));
}

void tst_Controls::bitBtnDrawsActiveFrameFocusRectAndPressedLook()
{
    auto w = fixture();
    auto *b = new TBitBtn(bkOK, w.get());
    auto *other = new TBitBtn(bkAll, w.get());
    other->move(0, 40);
    b->setGeometry(0, 0, 75, 25);
    const QPalette &pal = b->palette();
    const QColor frame = pal.color(QPalette::Shadow);
    const QColor light = pal.color(QPalette::Light);
    const QColor dark = pal.color(QPalette::Dark);
    const QColor text = pal.color(QPalette::ButtonText);
    const QColor face = pal.color(QPalette::Button);
    // If the frame had the same colour as the light or the dark edge, the comparisons below could
    // not tell a framed button from an unframed one and would prove nothing.
    QVERIFY(light != frame);
    QVERIFY(dark != frame);

    QImage img = b->grab().toImage();
    QCOMPARE(rgbAt(img, 0, 0), QColor(light).rgb());  // raised edge, no frame
    QCOMPARE(rgbAt(img, 1, 1), QColor(pal.color(QPalette::Midlight)).rgb());
    QCOMPARE(rgbAt(img, 4, 4), QColor(face).rgb());  // no focus rectangle

    b->setActive(true);
    img = b->grab().toImage();
    QCOMPARE(rgbAt(img, 0, 0), QColor(frame).rgb());
    QCOMPARE(rgbAt(img, 74, 12), QColor(frame).rgb());
    QCOMPARE(rgbAt(img, 1, 1), QColor(light).rgb());  // the edge moved one inwards

    b->setDown(true);
    img = b->grab().toImage();
    QCOMPARE(rgbAt(img, 0, 0), QColor(frame).rgb());
    QCOMPARE(rgbAt(img, 1, 1), QColor(dark).rgb());  // flat face in a shadow border
    QCOMPARE(rgbAt(img, 2, 2), QColor(face).rgb());
    // In a button of 75 by 25, 74,24 is the frame's far corner, so 73,23 is the corner of the
    // border inside it. It is dark like 1,1, whereas a raised edge would differ between these two
    // corners.
    QCOMPARE(rgbAt(img, 73, 23), QColor(dark).rgb());
    b->setDown(false);

    QVERIFY(showActive(w.get()));
    b->setFocus(Qt::TabFocusReason);
    QVERIFY(b->hasFocus());
    // The dots stand on even offsets from the corner at 4,4: columns 4 and 6 carry the text colour
    // and 5 the face. Column 3 must still be face, which fixes the rectangle's distance from the
    // edge.
    img = b->grab().toImage();
    QCOMPARE(rgbAt(img, 4, 4), QColor(text).rgb());  // dotted, 4 pixels in
    QCOMPARE(rgbAt(img, 5, 4), QColor(face).rgb());
    QCOMPARE(rgbAt(img, 6, 4), QColor(text).rgb());
    QCOMPARE(rgbAt(img, 4, 6), QColor(text).rgb());
    QCOMPARE(rgbAt(img, 3, 4), QColor(face).rgb());
    w->hide();
}

void tst_Controls::bitBtnFocusRectangleIsFourPixelsIn_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    // The main window's buttons, odd and even sizes among them.
    QTest::newRow("Итог Турнира") << QString("Итог Турнира") << QSize(217, 25);
    QTest::newRow("Итоги 1 раунда") << QString("Итоги 1 раунда") << QSize(113, 25);
    QTest::newRow("Итоги 2 раунда") << QString("Итоги 2 раунда") << QSize(105, 25);
    QTest::newRow("OK") << QString() << QSize(75, 25);
    QTest::newRow("Выход") << QString("Выход") << QSize(145, 25);
    QTest::newRow("even height") << QString("OK") << QSize(80, 30);
}

void tst_Controls::bitBtnFocusRectangleIsFourPixelsIn()
{
    // What focus adds to the picture is the dotted rectangle alone: its
    // outermost dots leave 4 pixels to the edge on every side.
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    auto w = fixture();
    auto *b = new TBitBtn(bkAll, w.get());
    auto *other = new TBitBtn(bkAll, w.get());
    other->move(0, size.height() + 10);
    b->setCaption(caption);
    b->setGeometry(QRect(QPoint(0, 0), size));
    QVERIFY(showActive(w.get()));
    // Showing the window can hand the focus to its first child, which is the button under test.
    // Moving it to the other button makes sure the first picture is really the one without focus.
    other->setFocus(Qt::TabFocusReason);
    const QImage plain = b->grab().toImage();
    b->setFocus(Qt::TabFocusReason);
    QVERIFY(b->hasFocus());
    const QImage focused = b->grab().toImage();
    QCOMPARE(focused.size(), size);

    const QRgb text = b->palette().color(QPalette::ButtonText).rgb();
    QRect dots;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (rgbAt(focused, x, y) != rgbAt(plain, x, y)) {
                QCOMPARE(rgbAt(focused, x, y), text);
                // Uniting with an empty QRect gives the other rectangle, so dots grows from
                // nothing to the box around the pixels that changed.
                dots |= QRect(x, y, 1, 1);
            }
    QVERIFY(!dots.isEmpty());
    QCOMPARE(dots.left(), 4);
    QCOMPARE(dots.top(), 4);
    // QRect::right() is the last column inside the rectangle, not the one after it, hence the - 1.
    // At a width of 217 the last column is 216, and dots.right() has to be 212.
    QCOMPARE(size.width() - 1 - dots.right(), 4);
    QCOMPARE(size.height() - 1 - dots.bottom(), 4);
    // Dotted: every other pixel along the top and the left side, from the
    // corner (the far corners belong to the other two sides).
    for (int x = dots.left(); x < dots.right(); ++x)
        QCOMPARE(rgbAt(focused, x, dots.top()) == text, (x - dots.left()) % 2 == 0);
    for (int y = dots.top(); y < dots.bottom(); ++y)
        QCOMPARE(rgbAt(focused, dots.left(), y) == text, (y - dots.top()) % 2 == 0);
    w->hide();
}

void tst_Controls::bitBtnKeys()
{
    // Three buttons in one panel and a field outside it: arrows stay within
    // the panel and wrap round; Space presses; Enter is left to the window.
    auto w = fixture();
    auto *panel = new TPanel(w.get());
    panel->setGeometry(0, 0, 300, 60);
    auto *a = new TBitBtn(bkAll, panel);
    auto *b = new TBitBtn(bkAll, panel);
    auto *c = new TBitBtn(bkIgnore, panel);
    a->move(5, 5);
    b->move(90, 5);
    c->move(180, 5);
    auto *outside = new TEdit(w.get());
    outside->move(5, 70);
    QWidget::setTabOrder(a, b);
    QWidget::setTabOrder(b, c);
    // The field comes directly after the last button in the tab order. Arrows that simply followed
    // that order would move from c into the field, so the step from c to a shows that they stay
    // inside the panel.
    QWidget::setTabOrder(c, outside);
    QVERIFY(showActive(w.get()));
    a->setFocus(Qt::TabFocusReason);

    struct Step {
        Qt::Key key;
        TBitBtn *from;
        TBitBtn *to;
    };
    const Step steps[] = {
        {Qt::Key_Right, a, b}, {Qt::Key_Down, b, c}, {Qt::Key_Right, c, a},
        {Qt::Key_Left, a, c},  {Qt::Key_Up, c, b},   {Qt::Key_Left, b, a},
    };
    // Each step sets its own starting button, so a wrong move does not shift the steps after it.
    // The message prints the key code in hexadecimal, the way Qt's documentation lists its keys.
    for (const Step &s : steps) {
        s.from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s.from, s.key);
        QVERIFY2(s.to->hasFocus(), qPrintable(QStringLiteral("key %1").arg(int(s.key), 0, 16)));
    }

    QSignalSpy clicks(b, &QAbstractButton::clicked);
    b->setFocus(Qt::TabFocusReason);
    QTest::keyClick(b, Qt::Key_Space);
    QCOMPARE(clicks.count(), 1);
    // The fixture is a plain QWidget with no default button, so nobody turns Enter into a click
    // and the count stays at 1. bkOkIsTheDialogsDefault() shows the other side, where Enter does
    // press the button.
    QTest::keyClick(b, Qt::Key_Return);
    QTest::keyClick(b, Qt::Key_Escape);
    QCOMPARE(clicks.count(), 1);
    w->hide();
}

void tst_Controls::bkOkIsTheDialogsDefault()
{
    QDialog dialog;
    auto *ok = new TBitBtn(bkOK, &dialog);
    QVERIFY(showActive(&dialog));
    QSignalSpy clicks(ok, &QAbstractButton::clicked);
    ok->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ok, Qt::Key_Return);
    QCOMPARE(clicks.count(), 1);
    QTest::keyClick(ok, Qt::Key_Space);
    QCOMPARE(clicks.count(), 2);
    // The button is the only widget in the dialog that can take the focus, so Tab goes round and
    // ends where it began.
    QTest::keyClick(ok, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ok));
    dialog.hide();
}

void tst_Controls::panelEdgeAndNoFocus()
{
    auto w = fixture();
    auto *panel = new TPanel(w.get());
    panel->setGeometry(0, 0, 50, 30);
    panel->setColour(Qt::black);
    QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
    const QImage img = panel->grab().toImage();
    const QPalette &pal = panel->palette();
    QCOMPARE(rgbAt(img, 0, 0), QColor(pal.color(QPalette::Light)).rgb());
    QCOMPARE(rgbAt(img, 20, 0), QColor(pal.color(QPalette::Light)).rgb());
    QCOMPARE(rgbAt(img, 0, 20), QColor(pal.color(QPalette::Light)).rgb());
    QCOMPARE(rgbAt(img, 49, 29), QColor(pal.color(QPalette::Dark)).rgb());
    QCOMPARE(rgbAt(img, 20, 29), QColor(pal.color(QPalette::Dark)).rgb());
    QCOMPARE(rgbAt(img, 49, 10), QColor(pal.color(QPalette::Dark)).rgb());
    // The raised edge is a single pixel wide: in a panel of 50 by 30, the fill already begins at
    // 1,1 and still stands at 48,28, next to the dark corner at 49,29.
    QCOMPARE(rgbAt(img, 1, 1), QColor(QColor(Qt::black)).rgb());
    QCOMPARE(rgbAt(img, 48, 28), QColor(QColor(Qt::black)).rgb());

    // A label on the panel fills with the panel's colour.
    auto *label = new TLabel(panel);
    label->move(5, 5);
    label->setTextColour(Qt::green);
    QCOMPARE(rgbAt(label->grab().toImage(), 0, 0), QColor(QColor(Qt::black)).rgb());
}

void tst_Controls::staticTextSize()
{
    auto w = fixture();
    w->setFont(controlFont("MS Sans Serif", 11, false));
    auto *st = new TStaticText(w.get());
    // This lies beyond the fixture's width of 300, which does not matter: the widget is grabbed by
    // itself, and the position only has to survive the resizing that setText() causes.
    st->move(328, 32);
    st->setText("Vantrel 1.0 beta");
    const QFontMetrics fm(w->font());
    QCOMPARE(st->size(), QSize(fm.horizontalAdvance("Vantrel 1.0 beta") + 4, fm.height() + 4));
    st->setText("&Vantrel");
    QCOMPARE(st->width(), fm.horizontalAdvance("Vantrel") + 4);
    QCOMPARE(st->pos(), QPoint(328, 32));
    QCOMPARE(st->focusPolicy(), Qt::NoFocus);

    // Drawn as a label of the same font and the palette's text colour draws
    // it, 2 pixels in, on the parent's colour all round.
    auto *label = new TLabel(w.get());
    label->setTextColour(st->palette().color(QPalette::WindowText));
    // Passes on the text with its mark, "&Vantrel", so the label also draws the underline and the
    // two pictures can be compared pixel by pixel.
    label->setText(st->text());
    const QImage line = label->grab().toImage();
    const QImage framed = st->grab().toImage();
    QCOMPARE(framed.size(), line.size() + QSize(4, 4));
    const QRgb parent = QColor(w->palette().color(QPalette::Window)).rgb();
    for (int y = 0; y < framed.height(); ++y)
        for (int x = 0; x < framed.width(); ++x) {
            const bool inside = QRect(QPoint(2, 2), line.size()).contains(x, y);
            // The text area is shifted by the 2 pixel rim: 2,2 in the static text has to match 0,0
            // in the label. Outside it only the parent's colour may appear, so without setSunken()
            // no edge is drawn.
            const QRgb expected = inside ? rgbAt(line, x - 2, y - 2) : parent;
            QVERIFY2(rgbAt(framed, x, y) == expected, qPrintable(QString("at %1,%2").arg(x).arg(y)));
        }

    st->setSunken(true);
    const QImage img = st->grab().toImage();
    QCOMPARE(rgbAt(img, 0, 0), QColor(st->palette().color(QPalette::Dark)).rgb());
    QCOMPARE(rgbAt(img, img.width() - 1, img.height() - 1), st->palette().color(QPalette::Light).rgb());
}

void tst_Controls::imageAtOwnSizeFromTopLeft()
{
    const QColor beneath(0, 0, 128);
    auto w = fixture(beneath);
    auto *image = new TImage(w.get());
    image->setGeometry(10, 10, 40, 30);
    QImage red(16, 12, QImage::Format_RGB32);
    red.fill(Qt::red);
    image->setImage(red);
    QCOMPARE(image->size(), QSize(40, 30));
    QCOMPARE(image->focusPolicy(), Qt::NoFocus);
    // Grabs the window and not the image widget, because what matters is the parent showing
    // through where the picture ends. The picture is 16 by 12 at 10,10, so its last red pixel is
    // 25,21; column 26 and row 22 still belong to the widget but must show the colour beneath.
    const QImage shot = w->grab().toImage();
    QCOMPARE(rgbAt(shot, 10, 10), QColor(QColor(Qt::red)).rgb());
    QCOMPARE(rgbAt(shot, 25, 21), QColor(QColor(Qt::red)).rgb());
    QCOMPARE(rgbAt(shot, 26, 21), QColor(beneath).rgb());  // not stretched
    QCOMPARE(rgbAt(shot, 25, 22), QColor(beneath).rgb());
    QCOMPARE(rgbAt(shot, 9, 9), QColor(beneath).rgb());
}

void tst_Controls::editPaintsOnlyWhatShowsOfALongText_data()
{
    QTest::addColumn<qsizetype>("length");
    // One character over the limit, the shortest text that is longer than kLongText.
    QTest::newRow("just long") << TEdit::kLongText + 1;
    QTest::newRow("a megabyte") << qsizetype(1 << 20);
    QTest::newRow("ten megabytes") << qsizetype(10 << 20);
}

// However long the text, a paint lays out only a window of it, and what the
// field shows, where a click lands and what typing adds are as in a field
// holding only the part in view, which Qt draws itself.
void tst_Controls::editPaintsOnlyWhatShowsOfALongText()
{
    QFETCH(qsizetype, length);
    QString text;
    // The text is a run of numbers, "Ж0 1 2 Ж3 4" and so on, so no two stretches look alike and
    // painting the wrong part would show. The letter before every third number brings Cyrillic
    // into the line. The loop may overshoot by part of a word, which truncate() cuts off.
    text.reserve(length);
    for (qsizetype i = 0; text.size() < length; ++i)
        text += QString::fromUtf8(i % 3 ? "%1 " : "Ж%1 ").arg(i);
    text.truncate(length);
    constexpr qsizetype kPart = 300;  // more than the field shows, less than a long text

    auto w = fixture();
    auto *field = new TEdit(w.get());
    auto *plain = new TEdit(w.get());
    field->move(8, 8);
    plain->move(8, 40);
    // A monospaced face with whole-pixel advances: a part drawn on its own
    // then lands on exactly the pixels it has in the whole line.
    for (TEdit *e : {field, plain})
        e->setFont(controlFont("Courier", 13, false));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    field->setText(text);
    QCOMPARE(field->text().size(), length);
    // Neither shows a caret, whose blinking would differ.
    field->clearFocus();
    plain->clearFocus();
    // The end, the start, and the end again after typing there.
    const QString tail = text.right(kPart);
    const auto same = [&](const char *what) {
        // grab() makes the field paint, so paintedLength() below belongs to this very picture. A
        // failing check returns from the lambda alone: the failure is recorded, but the test goes
        // on with the next part.
        const QImage a = field->grab().toImage();
        const QImage b = plain->grab().toImage();
        QVERIFY2(a == b,
                 qPrintable(QString("%1: caret %2 and %3")
                                .arg(what)
                                .arg(field->cursorPosition())
                                .arg(plain->cursorPosition())));
        QVERIFY2(field->paintedLength() <= TEdit::kShownWindow, what);
    };
    field->end(false);
    plain->setText(tail);
    plain->end(false);
    same("at the end");

    field->home(false);
    plain->setText(text.left(kPart));
    plain->home(false);
    same("at the start");

    // A click lands on the same character as in the plain field.
    const QPoint at(60, 10);
    QTest::mouseClick(plain, Qt::LeftButton, {}, at);
    QTest::mouseClick(field, Qt::LeftButton, {}, at);
    // The plain field holds the first 300 characters of the same text, so a position in it is also
    // the position in the long one and no offset is needed.
    QCOMPARE(field->cursorPosition(), plain->cursorPosition());
    field->clearFocus();
    plain->clearFocus();

    field->end(false);
    plain->setText(tail);
    plain->end(false);
    // Focus by mouse does not select the text. With Tab or a plain setFocus() the whole text would
    // be selected, and typing "Zz" would replace it instead of adding to its end.
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(field, "Zz");
    QVERIFY(field->text().endsWith("Zz"));
    QCOMPARE(field->text().size(), length + 2);
    field->clearFocus();
    plain->setText(tail + "Zz");
    plain->end(false);
    same("after typing at the end");

    // A jump back to the middle brings the caret in at the left edge.
    field->setCursorPosition(int(length / 2));
    // The part starts 150 characters before the middle, so caret 150 in it is the same character
    // as the middle of the whole. For 1,048,576 characters the part starts at 524,138, and 524,138
    // + 150 = 524,288. The plain field goes to its end and is drawn there first, so that its
    // caret, too, comes back from the right.
    plain->setText(text.mid(length / 2 - kPart / 2, kPart));
    plain->end(false);
    (void)plain->grab();
    plain->setCursorPosition(int(kPart / 2));
    same("back in the middle");

    // A click at the end and another at the start select the text between.
    QTest::mouseClick(field, Qt::LeftButton, {}, at);
    // The position is read back rather than computed, since it depends on how far the field is
    // scrolled. It becomes the fixed end of the selection: the click with Shift at x = 2 lies to
    // its left, so the selection has to end at this position and begin before it.
    const int clicked = field->cursorPosition();
    QTest::mouseClick(field, Qt::LeftButton, Qt::ShiftModifier, QPoint(2, 10));
    QVERIFY(field->hasSelectedText());
    QCOMPARE(field->selectionEnd(), clicked);
    QVERIFY(field->selectionStart() < clicked);
}

QTEST_MAIN(tst_Controls)
#include "tst_controls.moc"
