// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The field itself: its size, what focus selects, its edge. How it draws a
// long text and places a click in it is in EditLongText.cpp.
#include "ui/Edit.h"

#include "ui/ControlDrawing.h"

#include <QFocusEvent>
#include <QPainter>
#include <QScopedValueRollback>

#include <limits>

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(21);
    resize(121, 21);
    setMaxLength(std::numeric_limits<int>::max());  // any length, not Qt's 32767
    connect(this, &QLineEdit::textChanged, this, [this] {
        // The undo of a long text holds the field's own steps only.
        if (!m_editing) {
            m_undo.clear();
            m_redo.clear();
        }
        showAsLong(text().size() > kLongText);
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        // A caret moved elsewhere ends the typing or erasing under way.
        if (!m_editing && !m_undo.isEmpty())
            m_undo.last().joins = Join::None;
    });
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
    if (m_long) {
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
