// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "ui/Controls.h"

#include "shell/desktop/KeptPalette.h"
#include "shell/text/Mnemonics.h"
#include "ui/ControlDrawing.h"
#include "ui/TextCut.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>

#include <thread>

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

QSize emptyLabelSize(const QFontMetrics &fm) { return {fm.horizontalAdvance(QLatin1Char(' ')), fm.height()}; }

// The empty labels' sizes measured on the worker, for the fonts it was given.
struct MeasuredAside {
    QList<QFont> fonts;
    std::thread worker;
    QList<QSize> sizes;  // the worker's, read once it has ended

    ~MeasuredAside() { collect(); }

    // Waits for the worker, if it is still measuring.
    void collect()
    {
        if (!worker.joinable())
            return;
        worker.join();
        if (sizes.size() != fonts.size())  // the worker failed: measure here
            fonts.clear();
    }
};

MeasuredAside &measuredAside()
{
    static MeasuredAside aside;
    return aside;
}

QSize emptyLabelSize(const QFont &font)
{
    MeasuredAside &aside = measuredAside();
    if (aside.fonts.contains(font)) {
        aside.collect();
        if (const qsizetype i = aside.fonts.indexOf(font); i >= 0)
            return aside.sizes[i];
    }
    return emptyLabelSize(QFontMetrics(font));
}

}  // namespace

void measureEmptyLabelsAside(const QList<QFont> &fonts)
{
    MeasuredAside &aside = measuredAside();
    aside.collect();
    aside.fonts.clear();
    aside.sizes.clear();
    try {
        aside.worker = std::thread([fonts, &sizes = aside.sizes] {
            try {
                for (const QFont &font : fonts)
                    sizes.append(emptyLabelSize(QFontMetrics(font)));
            } catch (...) {
                sizes.clear();
            }
        });
    } catch (...) {
        return;  // no thread: the labels measure on this one
    }
    aside.fonts = fonts;
    static const bool once = [] {
        // The worker ends before the application's fonts do.
        qAddPostRoutine([] { measuredAside().collect(); });
        // A change of the installed fonts may change the sizes.
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] {
            measuredAside().collect();
            measuredAside().fonts.clear();
        });
        return true;
    }();
    (void)once;
}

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
    // Nothing to draw: an empty line asks nothing of its font.
    if (m_text.isEmpty())
        return;
    // One line, the ampersand marking the character it underlines.
    p.setPen(textColour());
    p.setFont(font());
    p.drawText(rect().marginsRemoved(QMargins(m_margin, m_margin, m_margin, m_margin)),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic,
               reachingPart(fontMetrics(), m_text));
}

// ---------------------------------------------------------------- TLabel

TLabel::TLabel(QWidget *parent) : TTextLine(0, parent) { fitToText(); }

void TLabel::setTextColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

QSize TLabel::sizeHint() const
{
    if (shownText().isEmpty())
        return emptyLabelSize(font());
    const QFontMetrics fm(font());
    return {shownTextWidth(fm), fm.height()};
}

// ---------------------------------------------------------------- TPanel

TPanel::TPanel(QWidget *parent) : QWidget(parent)
{
    // Paints its whole rectangle; not marked opaque, as TTextLine says why.
    setFocusPolicy(Qt::NoFocus);
    keepPalette(this, [this](QPalette &pal) {
        if (m_colour.isValid())
            pal.setColor(QPalette::Window, m_colour);
    });
}

QColor TPanel::colour() const { return palette().color(QPalette::Window); }

void TPanel::setColour(const QColor &colour)
{
    m_colour = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
    update();
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), colour());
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
