// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "ui/ProgramStyle.h"

#include "ui/Edit.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

namespace {

// A style icon fetched from the style the first time it is needed.
class DeferredStyleIcon : public QIconEngine {
public:
    DeferredStyleIcon(const QStyle *style, QStyle::StandardPixmap which, const QWidget *widget)
        : m_style(style), m_which(which), m_widget(widget)
    {}

    void paint(QPainter *p, const QRect &r, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(p, r, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    // A copy made before the first use fetches the icon for itself; one made later shares the icon
    // already held.
    QIconEngine *clone() const override { return new DeferredStyleIcon(*this); }

private:
    const QIcon &icon()
    {
        if (!m_loaded) {
            // A flag of its own rather than a test for a null icon: a style that has no such
            // picture is asked once, not at every paint.
            m_loaded = true;
            m_icon = m_style->standardIcon(m_which, nullptr, m_widget);
        }
        return m_icon;
    }

    const QStyle *m_style;
    QStyle::StandardPixmap m_which;
    // The widget may be destroyed before the icon is first drawn; the pointer is then null and the
    // style is asked without a widget.
    QPointer<const QWidget> m_widget;
    QIcon m_icon;
    bool m_loaded = false;
};

}  // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap which, const QStyleOption *option,
                                 const QWidget *widget) const
{
    // An option lives only as long as the call, so a request that carries one is answered at once.
    // The engine asks the base style: asking this one would come back here and yield another
    // deferred icon without end. The QIcon owns the engine.
    if (which == SP_ToolBarHorizontalExtensionButton && !option)
        return QIcon(new DeferredStyleIcon(baseStyle(), which, widget));
    return QProxyStyle::standardIcon(which, option, widget);
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    // A null widget fails the cast, so it goes to the style like a focused field or another
    // class's line edit.
    if (element == PE_PanelLineEdit && !(option->state & State_HasFocus)
        && qobject_cast<const TEdit *>(widget)) {
        painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
