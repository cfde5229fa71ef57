// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "shell/desktop/KeptPalette.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <utility>

namespace {

class PaletteKeeper : public QObject {
public:
    PaletteKeeper(QWidget *widget, std::function<void(QPalette &)> design)
        : QObject(widget), m_widget(widget), m_design(std::move(design))
    {
        widget->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::PaletteChange)
            apply();
        return false;
    }

private:
    void apply()
    {
        QPalette pal = m_widget->palette();
        m_design(pal);
        // Setting an equal palette sends no change, and the palette set here
        // brings one more PaletteChange, which finds it equal: no loop.
        if (pal != m_widget->palette())
            m_widget->setPalette(pal);
    }

    QWidget *m_widget;
    std::function<void(QPalette &)> m_design;
};

}  // namespace

void keepPalette(QWidget *widget, std::function<void(QPalette &)> design)
{
    new PaletteKeeper(widget, std::move(design));
}
