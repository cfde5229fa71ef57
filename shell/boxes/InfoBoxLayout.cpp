// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The information box's measures, in units of the message font: u is the
// average letter width, v the line height, halves rounded up.
#include "shell/boxes/InfoBoxLayout.h"

#include "shell/text/Mnemonics.h"
#include "shell/boxes/ScreenPlacement.h"
#include "shell/text/TextFit.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

// n * num / den, with halves rounded up.
int scaled(int n, int num, int den) { return (n * num * 2 + den) / (den * 2); }

// The width of one line as the box draws it: markers underlined, tabs expanded.
int drawnLineWidth(const QFontMetrics &fm, const QString &line)
{
    return fm.size(kInfoTextFlags, line).width();
}

// Breaks at blanks only; a word wider than the limit keeps a line of its own.
// Stops once there are more than `maxLines` lines.
QStringList wrapAtBlanks(const QFontMetrics &fm, QString text, int maxWidth, int maxLines)
{
    text.remove(QLatin1Char('\r'));
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        const QStringList words = paragraph.split(QLatin1Char(' '));
        QString line = words.first();
        for (qsizetype i = 1; i < words.size() && lines.size() <= maxLines; ++i) {
            const QString candidate = line + QLatin1Char(' ') + words[i];
            if (drawnLineWidth(fm, candidate) <= maxWidth) {
                line = candidate;
            } else {
                lines << line;
                line = words[i];
            }
        }
        lines << line;
        if (lines.size() > maxLines)
            break;
    }
    return lines;
}

// Places the text area, the button (of the size g.button has) and the box
// for a text area of `textWidth` by `textHeight` pixels.
void placeAll(InfoBoxGeometry &g, int textWidth, int textHeight)
{
    const int buttonWidth = g.button.width();
    const int buttonHeight = g.button.height();
    const int gap = scaled(g.lineHeight, 5, 4);
    const int clientWidth = std::max(textWidth, buttonWidth) + 4 * g.averageLetterWidth;
    const int clientHeight = textHeight + gap + buttonHeight + 2 * g.lineHeight;
    g.text = QRect(2 * g.averageLetterWidth, g.lineHeight, textWidth, textHeight);
    g.button = QRect(scaled(clientWidth - buttonWidth, 1, 2), g.lineHeight + textHeight + gap, buttonWidth,
                     buttonHeight);
    const QSize client(clientWidth, clientHeight);
    const QSize outer = client.grownBy(g.frame);
    const QPoint corner = keptInside(g.available, centredPlace(g.screen, outer), outer);
    g.box = QRect(corner + QPoint(g.frame.left(), g.frame.top()), client);
}

}  // namespace

InfoBoxGeometry infoBoxGeometry(const QFontMetrics &fm, const QString &text, const QRect &screen,
                                const QRect &available, const QMargins &frame)
{
    InfoBoxGeometry g;
    g.averageLetterWidth =
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    g.lineHeight = fm.height();
    g.screen = screen;
    g.available = available;
    g.frame = frame;
    // The most the text may take: the room less the box's own measures.
    const QRect room = boxArea(available, frame);
    g.button.setSize(
        QSize(std::max(scaled(g.averageLetterWidth, 25, 2), fm.horizontalAdvance(QStringLiteral("OK")) + 8),
              scaled(g.lineHeight, 7, 4)));
    placeAll(g, 0, 0);
    g.maxText = QSize(std::max(1, room.width() - 4 * g.averageLetterWidth),
                      std::max(g.lineHeight, room.height() - g.box.height()));
    const int maxLines = g.maxText.height() / g.lineHeight;
    const int wrapWidth = screen.width() / 2;

    if (!surelyTooLarge(fm, withoutMnemonics(text), g.maxText.width(), maxLines)) {
        g.lines = wrapAtBlanks(fm, text, wrapWidth, maxLines);
        int textWidth = 0;
        for (const QString &line : g.lines)
            textWidth = std::max(textWidth, drawnLineWidth(fm, line));
        if (g.lines.size() <= maxLines && textWidth <= g.maxText.width()) {
            placeAll(g, textWidth, int(g.lines.size()) * g.lineHeight);
            return g;
        }
    }
    g.scrolls = true;
    g.lines.clear();
    placeAll(g, std::min(wrapWidth, g.maxText.width()), g.maxText.height());
    return g;
}

void setScrollingHeight(InfoBoxGeometry &g, int height)
{
    placeAll(g, g.text.width(), std::clamp(height, g.lineHeight, g.maxText.height()));
}
