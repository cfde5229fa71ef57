// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "ui/Controls.h"

#include "shell/KeptPalette.h"
#include "shell/Mnemonics.h"
#include "ui/ControlDrawing.h"
#include "ui/EditAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <limits>

namespace {

// The room a static text keeps on each side of its text.
constexpr int kStaticTextMargin = 2;

QColor parentColour(const QWidget *w)
{
    const QWidget *p = w->parentWidget() ? w->parentWidget() : w;
    return p->palette().color(p->backgroundRole());
}

void notifyNameChanged(QWidget *w)
{
    QAccessibleEvent event(w, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

// Screen readers hear what a label or static text shows, as static text.
class ShownTextAccessible : public QAccessibleWidget {
public:
    explicit ShownTextAccessible(TTextLine *line) : QAccessibleWidget(line, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const TTextLine *>(widget())->shownText();
        return QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if (match & QAccessible::Label)
            if (QWidget *target = static_cast<const TTextLine *>(widget())->labelFor())
                if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(target))
                    found.append({iface, QAccessible::Label});
        return found;
    }
};

// Qt asks with each class name of the object in turn, the most derived
// first, so TLabel and TStaticText both arrive here as TTextLine.
QAccessibleInterface *shownTextFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TTextLine"))
        if (auto *line = qobject_cast<TTextLine *>(object))
            return new ShownTextAccessible(line);
    return nullptr;
}

void installAccessibleFactory()
{
    static const bool installed = (QAccessible::installFactory(shownTextFactory), true);
    (void)installed;
}

}  // namespace

// ---------------------------------------------------------------- TTextLine

TTextLine::TTextLine(int margin, QWidget *parent) : QWidget(parent), m_margin(margin)
{
    installAccessibleFactory();
    setFocusPolicy(Qt::NoFocus);
    // It paints its whole rectangle, yet is not marked WA_OpaquePaintEvent:
    // Qt would then clip the parent's painting to a region with a hole for
    // each such child, and the raster engine allocates a span table of the
    // parent's height times the region's rectangles for it (a third of a
    // megabyte for the left panel, at the first paint). The parent painting
    // under the control first changes no pixel.
}

void TTextLine::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    fitToText();
    update();
    notifyNameChanged(this);
}

QString TTextLine::shownText() const { return withoutMnemonics(m_text); }

int TTextLine::shownTextWidth(const QFontMetrics &fm) const { return singleLineWidth(fm, shownText()); }

void TTextLine::fitToText() { resize(sizeHint()); }

void TTextLine::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        fitToText();
    QWidget::changeEvent(event);
}

void TTextLine::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), parentColour(this));
    paintEdge(p);
    // One line, the ampersand marking the character it underlines.
    p.setPen(textColour());
    p.setFont(font());
    p.drawText(rect().marginsRemoved(QMargins(m_margin, m_margin, m_margin, m_margin)),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic,
               reachingPart(fontMetrics(), m_text));
}

// ---------------------------------------------------------------- TLabel

TLabel::TLabel(QWidget *parent) : TTextLine(0, parent) { fitToText(); }

void TLabel::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize TLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    if (shownText().isEmpty())
        return {fm.horizontalAdvance(QLatin1Char(' ')), fm.height()};
    return {shownTextWidth(fm), fm.height()};
}

// ---------------------------------------------------------------- TEdit

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    installEditAccessible();
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(21);
    resize(121, 21);
    setMaxLength(std::numeric_limits<int>::max());  // any length, not Qt's 32767
}

void TEdit::focusInEvent(QFocusEvent *event)
{
    const QScopedValueRollback changing(m_focusChanging, true);
    QLineEdit::focusInEvent(event);
    // A return to the window, or from the menu bar or a menu, leaves the
    // selection as it was; any other focus that is not a click selects the
    // whole text.
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        break;
    case Qt::ActiveWindowFocusReason:
        if (!m_focusedBefore)
            selectAll();
        break;
    default:
        selectAll();
        break;
    }
    m_focusedBefore = true;
}

void TEdit::focusOutEvent(QFocusEvent *event)
{
    // Qt's field drops its selection here.
    const QScopedValueRollback changing(m_focusChanging, true);
    QLineEdit::focusOutEvent(event);
}

void TEdit::paintEvent(QPaintEvent *event)
{
    if (isLong()) {
        paintLong();
    } else {
        QLineEdit::paintEvent(event);
        m_paintedLength = displayText().size();
    }
    // The style outlines the field in a shade of the parent's colour, which
    // vanishes on black; the sunken edge is drawn over that outline instead.
    // The text starts further in, so the edge never covers it.
    QPainter p(this);
    const QPalette &pal = palette();
    bevel(p, rect(), pal.color(QPalette::Dark), pal.color(QPalette::Light));
    bevel(p, rect().adjusted(1, 1, -1, -1), pal.color(QPalette::Shadow), pal.color(QPalette::Midlight));
}

namespace {

// Lays `text` out on one line, left to right, as a field draws it.
void layOutLine(QTextLayout &layout, const QString &text, const QFont &font)
{
    layout.setText(text);
    layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

}  // namespace

QRect TEdit::lineRect() const
{
    // QLineEdit's own measures: the contents less the text margins, 2 pixels
    // in on each side, one line high in the middle.
    constexpr int kHorizontalMargin = 2;
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect r =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const int height = fontMetrics().height();
    return {r.x() + kHorizontalMargin, r.y() + (r.height() - height + 1) / 2,
            r.width() - 2 * kHorizontalMargin, height};
}

void TEdit::layOutWindow(QTextLayout &layout)
{
    const QString shown = displayText();
    const qsizetype caret = cursorPosition();
    const int width = lineRect().width();
    const auto layOut = [&](qsizetype first) { layOutLine(layout, shown.mid(first, kShownWindow), font()); };
    const auto x = [&](qsizetype i) { return qRound(layout.lineAt(0).cursorToX(int(i))); };

    // The window follows the caret, keeping the view where it was when the
    // two windows overlap.
    m_first = std::min(m_first, shown.size());
    layOut(m_first);
    const bool nearEdge =
        caret > m_first + kShownWindow * 3 / 4 || (m_first > 0 && caret < m_first + kShownWindow / 4);
    if (caret < m_first || nearEdge) {
        qsizetype first = std::max<qsizetype>(0, caret - kShownWindow / 2);
        if (first > 0 && first < shown.size() && shown[first].isLowSurrogate())
            --first;
        const qsizetype before = m_first;
        if (first >= before && first <= before + layout.text().size()) {
            m_hscroll -= x(first - before);
            layOut(first);
        } else {
            layOut(first);
            if (before >= first && before <= first + layout.text().size())
                m_hscroll += x(before - first);
            else  // a jump: the caret goes to the edge it came from
                m_hscroll = caret >= before ? std::numeric_limits<int>::min() / 2
                                            : std::numeric_limits<int>::max() / 2;
        }
        m_first = first;
    }
    // QLineEdit's own scrolling, within the window: the caret stays in view,
    // and the text's end, once in the window, at the right edge.
    const int cix = x(caret - m_first);
    const int widthUsed = qRound(layout.lineAt(0).naturalTextWidth()) + 1;
    const bool windowReachesEnd = m_first + layout.text().size() >= shown.size();
    if (cix - m_hscroll >= width)
        m_hscroll = cix - width + 1;
    else if (cix - m_hscroll < 0)
        m_hscroll = cix;
    else if (windowReachesEnd && widthUsed - m_hscroll < width)
        m_hscroll = widthUsed - width + 1;
    if (m_first == 0)
        m_hscroll = std::max(0, m_hscroll);
    m_paintedLength = layout.text().size();
}

void TEdit::paintLong()
{
    QPainter p(this);
    const QPalette &pal = palette();
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    const QRect r = lineRect();
    p.setClipRect(
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins()));

    QTextLayout layout;
    layOutWindow(layout);
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const qsizetype from = std::max<qsizetype>(selectionStart() - m_first, 0);
        const qsizetype to = std::min<qsizetype>(selectionEnd() - m_first, layout.text().size());
        if (to > from) {
            QTextLayout::FormatRange range;
            range.start = int(from);
            range.length = int(to - from);
            range.format.setBackground(pal.brush(QPalette::Highlight));
            range.format.setForeground(pal.brush(QPalette::HighlightedText));
            selections << range;
        }
    }
    p.setPen(pal.color(QPalette::Text));
    const QPoint topLeft = r.topLeft() - QPoint(m_hscroll, 0);
    layout.draw(&p, topLeft, selections, r);
    if (hasFocus()) {
        const int caret = int(cursorPosition() - m_first);
        layout.drawCursor(&p, topLeft, caret,
                          style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
    }
}

int TEdit::positionAt(const QPoint &point)
{
    QTextLayout layout;
    layOutLine(layout, displayText().mid(m_first, kShownWindow), font());
    const int inWindow = layout.lineAt(0).xToCursor(point.x() - lineRect().left() + m_hscroll);
    return int(std::min<qsizetype>(m_first + inWindow, text().size()));
}

void TEdit::mousePressEvent(QMouseEvent *event)
{
    if (!isLong() || event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    const int at = positionAt(event->position().toPoint());
    if (event->modifiers() & Qt::ShiftModifier) {
        const int anchor = hasSelectedText()
            ? (cursorPosition() == selectionStart() ? selectionEnd() : selectionStart())
            : cursorPosition();
        m_anchor = anchor;
        setSelection(anchor, at - anchor);
    } else {
        m_anchor = at;
        setCursorPosition(at);
    }
    event->accept();
}

void TEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (!isLong() || !(event->buttons() & Qt::LeftButton)) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    const int at = positionAt(event->position().toPoint());
    setSelection(m_anchor, at - m_anchor);
    event->accept();
}

void TEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!isLong() || event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    // The word under the pointer, found in the window in view.
    const QString window = text().mid(m_first, kShownWindow);
    const int at = positionAt(event->position().toPoint()) - int(m_first);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, window);
    words.setPosition(at);
    const qsizetype start =
        words.isAtBoundary() && (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
        ? at
        : std::max<qsizetype>(words.toPreviousBoundary(), 0);
    words.setPosition(start);
    const qsizetype end = words.toNextBoundary();
    m_anchor = int(m_first + start);
    setSelection(int(m_first + start), int((end < 0 ? window.size() : end) - start));
    event->accept();
}

// ---------------------------------------------------------------- TPanel

TPanel::TPanel(QWidget *parent) : QWidget(parent)
{
    // Paints its whole rectangle; not marked opaque, as TTextLine says why.
    setFocusPolicy(Qt::NoFocus);
    keepPalette(this, [this](QPalette &pal) {
        if (m_color.isValid())
            pal.setColor(QPalette::Window, m_color);
    });
}

QColor TPanel::color() const { return palette().color(QPalette::Window); }

void TPanel::setColor(const QColor &color)
{
    m_color = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    update();
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), color());
    bevel(p, rect(), palette().color(QPalette::Light), palette().color(QPalette::Dark));
}

// ---------------------------------------------------------------- TStaticText

TStaticText::TStaticText(QWidget *parent) : TTextLine(kStaticTextMargin, parent) { fitToText(); }

void TStaticText::setSunken(bool sunken)
{
    m_sunken = sunken;
    update();
}

QSize TStaticText::sizeHint() const
{
    const QFontMetrics fm(font());
    return {shownTextWidth(fm) + 2 * kStaticTextMargin, fm.height() + 2 * kStaticTextMargin};
}

QColor TStaticText::textColour() const { return palette().color(QPalette::WindowText); }

void TStaticText::paintEdge(QPainter &p)
{
    if (m_sunken)
        bevel(p, rect(), palette().color(QPalette::Dark), palette().color(QPalette::Light));
}

// ---------------------------------------------------------------- TImage

TImage::TImage(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void TImage::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_image);
}
