#include "ui/Controls.h"

#include "shell/Mnemonics.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <limits>

// The button pictures, compiled in: read straight from the arrays, they
// need neither a resource lookup nor Qt's image-format detection, which
// loads every image plug-in on first use.
#include "ui/pictures/bbok.xpm"
#include "ui/pictures/bbok@2x.xpm"
#include "ui/pictures/bball.xpm"
#include "ui/pictures/bball@2x.xpm"
#include "ui/pictures/bbignore.xpm"
#include "ui/pictures/bbignore@2x.xpm"
#include "ui/pictures/bbclose.xpm"
#include "ui/pictures/bbclose@2x.xpm"

namespace {

// No window is wider than X11's 32767 pixels, so a line never shows more
// than the characters that reach that far. A pasted megabyte is measured
// and drawn only that far: laying it all out took a tenth of a second at
// every repaint.
QString reachingPart(const QFontMetrics &fm, const QString &line)
{
    constexpr int kWidestWindow = 32767;
    for (qsizetype n = 1024; n < line.size(); n *= 2) {
        const qsizetype cut = line[n - 1].isHighSurrogate() ? n + 1 : n;
        const QString part = line.left(cut);
        if (fm.horizontalAdvance(part) >= kWidestWindow)
            return part;
    }
    return line;
}

// The width of a text drawn on a single line, its mnemonic marks already
// removed: line breaks count as blanks, as Qt::TextSingleLine draws them.
int singleLineWidth(const QFontMetrics &fm, QString shown)
{
    shown.replace(u'\n', u' ').replace(u'\r', u' ');
    return fm.horizontalAdvance(reachingPart(fm, shown));
}

// The room a static text keeps on each side of its text.
constexpr int kStaticTextMargin = 2;

QColor parentColour(const QWidget *w)
{
    const QWidget *p = w->parentWidget() ? w->parentWidget() : w;
    return p->palette().color(p->backgroundRole());
}

// A one-pixel line drawn as a filled rectangle, so that it stays exactly one
// logical pixel wide at any device pixel ratio.
void edge(QPainter &p, int x, int y, int w, int h, const QColor &c)
{
    if (w > 0 && h > 0)
        p.fillRect(QRect(x, y, w, h), c);
}

void bevel(QPainter &p, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    edge(p, r.left(), r.top(), r.width() - 1, 1, topLeft);
    edge(p, r.left(), r.top(), 1, r.height() - 1, topLeft);
    edge(p, r.left(), r.bottom(), r.width(), 1, bottomRight);
    edge(p, r.right(), r.top(), 1, r.height(), bottomRight);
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

DefaultFontScope::DefaultFontScope(const QFont &font) : m_saved(QGuiApplication::font())
{
    // QGuiApplication's, not QApplication's: no widget is told, and none
    // needs to be, since every widget made meanwhile takes its parent's font.
    QGuiApplication::setFont(font);
}

DefaultFontScope::~DefaultFontScope() { QGuiApplication::setFont(m_saved); }

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(21);
    resize(121, 21);
    setMaxLength(std::numeric_limits<int>::max());  // any length, not Qt's 32767
}

void TEdit::focusInEvent(QFocusEvent *event)
{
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

// ---------------------------------------------------------------- TBitBtn

TBitBtn::TBitBtn(TBitBtnKind kind, QWidget *parent) : QPushButton(parent), m_kind(kind)
{
    setFocusPolicy(Qt::StrongFocus);
    // Enter is routed by the window (the main window presses its first
    // active button); the button itself never clicks on Enter. A bkOK button
    // is its dialog's default, so that Enter in a QDialog presses it.
    setAutoDefault(false);
    setDefault(kind == bkOK);
    resize(75, 25);
    setCaption({});
    if (kind == bkClose) {
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (QWidget *w = window())
                w->close();
        });
    }
}

void TBitBtn::setCaption(const QString &caption)
{
    setText(caption.isEmpty() && m_kind == bkOK ? QStringLiteral("OK") : caption);
}

void TBitBtn::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    update();
}

QSize TBitBtn::sizeHint() const { return {75, 25}; }

QImage TBitBtn::glyph(TBitBtnKind kind, int scale)
{
    static std::array<std::array<QImage, 2>, 4> cache;
    const int s = scale >= 2 ? 1 : 0;
    QImage &img = cache[kind][s];
    if (img.isNull()) {
        static const char *const *const pictures[4][2] = {
            {bbok, bbok_2x}, {bball, bball_2x}, {bbignore, bbignore_2x}, {bbclose, bbclose_2x}};
        img = QImage(pictures[kind][s]).convertToFormat(QImage::Format_ARGB32);
        if (!img.isNull()) {
            // The bottom-left pixel's colour is the picture's background.
            const QRgb background = img.pixel(0, img.height() - 1);
            for (int y = 0; y < img.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
                for (int x = 0; x < img.width(); ++x)
                    if (line[x] == background)
                        line[x] = 0;
            }
        }
    }
    return img;
}

void TBitBtn::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    QRect r = rect();
    if (m_active) {
        bevel(p, r, pal.color(QPalette::Shadow), pal.color(QPalette::Shadow));
        r.adjust(1, 1, -1, -1);
    }
    const bool down = isDown();
    p.fillRect(r, pal.color(QPalette::Button));
    if (down) {
        bevel(p, r, pal.color(QPalette::Dark), pal.color(QPalette::Dark));
    } else {
        bevel(p, r, pal.color(QPalette::Light), pal.color(QPalette::Shadow));
        bevel(p, r.adjusted(1, 1, -1, -1), pal.color(QPalette::Midlight), pal.color(QPalette::Dark));
    }

    // The picture and the caption are centred together, 4 pixels apart.
    const qreal dpr = p.device()->devicePixelRatioF();
    QImage picture = glyph(m_kind, dpr >= 1.5 ? 2 : 1);
    const QSize pictureSize = picture.size() / (dpr >= 1.5 ? 2 : 1);
    const QFontMetrics fm(font());
    const QString caption = text();
    const int captionWidth = singleLineWidth(fm, withoutMnemonics(caption));
    const int spacing = caption.isEmpty() || picture.isNull() ? 0 : 4;
    const int total = pictureSize.width() + spacing + captionWidth;
    const int shift = down ? 1 : 0;
    int x = (width() - total) / 2 + shift;
    if (!picture.isNull()) {
        picture.setDevicePixelRatio(dpr >= 1.5 ? 2 : 1);
        const int y = (height() - pictureSize.height()) / 2 + shift;
        if (!isEnabled())
            p.setOpacity(0.4);  // greyed; no button here is ever disabled
        p.drawImage(QPoint(x, y), picture);
        p.setOpacity(1);
        x += pictureSize.width() + spacing;
    }
    if (!caption.isEmpty()) {
        p.setPen(pal.color(isEnabled() ? QPalette::ButtonText : QPalette::Dark));
        p.setFont(font());
        const QRect textRect(x, shift, captionWidth, height());
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, caption);
    }

    if (hasFocus()) {
        // A dotted rectangle 4 pixels inside the edge on every side, every
        // other pixel.
        const QRect f = rect().adjusted(4, 4, -4, -4);
        const QColor c = pal.color(QPalette::ButtonText);
        for (int i = f.left(); i <= f.right(); i += 2) {
            edge(p, i, f.top(), 1, 1, c);
            edge(p, i, f.bottom(), 1, 1, c);
        }
        for (int j = f.top(); j <= f.bottom(); j += 2) {
            edge(p, f.left(), j, 1, 1, c);
            edge(p, f.right(), j, 1, 1, c);
        }
    }
}

void TBitBtn::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->ignore();  // the window presses its first active button
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
        if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
            event->ignore();
            return;
        }
        // Arrows walk the tab order of the button's own parent, wrapping
        // round within it.
        const bool forward = event->key() == Qt::Key_Right || event->key() == Qt::Key_Down;
        QWidget *w = this;
        for (;;) {
            w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
            if (!w || w == this)
                break;
            if (w->parentWidget() == parentWidget() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
                && !w->isHidden()) {
                w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                break;
            }
        }
        event->accept();
        return;
    }
    default:
        QPushButton::keyPressEvent(event);
    }
}

// ---------------------------------------------------------------- TPanel

TPanel::TPanel(QWidget *parent) : QWidget(parent)
{
    // Paints its whole rectangle; not marked opaque, as TTextLine says why.
    setFocusPolicy(Qt::NoFocus);
}

QColor TPanel::color() const { return palette().color(QPalette::Window); }

void TPanel::setColor(const QColor &color)
{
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
