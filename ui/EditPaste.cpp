// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// A paste into a field, and the field's other ways in and out of the
// clipboard: its keys, its context menu, a drop. Qt's own paste keeps an
// undo step for every character (about 16 bytes each) and lays the line out
// whole: it grew the program by 53 bytes a character, 873 MB for 16 MB of
// text, and aborted where that could not be had. A paste that makes a long
// text is one replacement instead, and a text whose paste cannot be held is
// refused before the field changes.
#include "ui/Edit.h"

#include "shell/commands/CommandBoundary.h"

#include <QAction>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>

namespace {

const char kPasteRefused[] = "Не хватает памяти, чтобы вставить этот текст";

// What a field takes a character at the peak of a long paste, with room to
// spare: the new text, two bytes, beside the old one, and what the bridge to
// screen readers makes of the change, the text in UTF-8 (paste_bench: about
// 2 bytes a character without screen readers).
constexpr std::size_t kPeakBytesPerCharacter = 8;

// Whether the peak of a paste that leaves `length` characters can be had
// now: asked for and given back at once, untouched.
bool roomFor(qsizetype length)
{
    void *room = std::malloc(std::size_t(length) * kPeakBytesPerCharacter);
    std::free(room);
    return room != nullptr;
}

}  // namespace

namespace {

// Qt 6.4 names none of a field's menu's actions: each is found by the words
// Qt gives it, translated as Qt translates them, before the tab that leads
// to its shortcut.
QAction *menuAction(const QMenu *menu, const char *qtWords)
{
    const QString words = QCoreApplication::translate("QLineEdit", qtWords);
    for (QAction *a : menu->actions())
        if (a->text().section(QLatin1Char('\t'), 0, 0) == words)
            return a;
    return nullptr;
}

// Runs a paste or a drop as a command: a text the program cannot hold is
// refused in its own words.
void runPaste(const std::function<void()> &paste)
{
    runCommand([&paste] {
        try {
            paste();
        } catch (const std::bad_alloc &) {
            throw std::runtime_error(kPasteRefused);
        }
    });
}

// The action's own handling replaced by `handler`, and enabled as `enabled`.
template <typename Handler>
void takeOver(QAction *action, bool enabled, QObject *context, Handler handler)
{
    if (!action)
        return;
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    QObject::connect(action, &QAction::triggered, context, handler);
    action->setEnabled(enabled);
}

}  // namespace

QAction *TEdit::pasteAction(const QMenu *menu) { return menuAction(menu, "&Paste"); }

void TEdit::pasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    runPaste([this, mode] {
        const QString pasted = QGuiApplication::clipboard()->text(mode);
        const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
        pasteAt(start, hasSelectedText() ? selectionEnd() : start, pasted);
    });
}

void TEdit::pasteAt(qsizetype from, qsizetype to, const QString &pasted)
{
    if (!roomFor(text().size() - (to - from) + pasted.size()))
        throw std::bad_alloc();
    replace(from, to, pasted);
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Paste) {
        pasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    if (!m_long || !longKey(event))
        QLineEdit::keyPressEvent(event);
    // Qt offers what a key selected to the X11 selection, but not from a
    // field without echo.
    if (m_long && event->isAccepted() && QGuiApplication::clipboard()->supportsSelection())
        copyLong(QClipboard::Selection);
}

void TEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // A middle click pastes the selection at the caret, where the platform
    // has one, as QLineEdit does.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()
        && !isReadOnly()) {
        deselect();
        pasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    if (m_long && event->button() == Qt::LeftButton && QGuiApplication::clipboard()->supportsSelection())
        copyLong(QClipboard::Selection);
}

void TEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // Qt's menu, its words included; only its paste is the field's own.
    QMenu *menu = createStandardContextMenu();
    if (QAction *paste = pasteAction(menu)) {
        const bool enabled = paste->isEnabled();
        takeOver(paste, enabled, this, [this] { pasteFrom(QClipboard::Clipboard); });
    }
    // Without echo Qt neither copies nor undoes: a long text does it itself.
    if (m_long) {
        const bool writable = !isReadOnly();
        takeOver(menuAction(menu, "&Undo"), writable && !m_undo.isEmpty(), this, [this] { undoLong(); });
        takeOver(menuAction(menu, "&Redo"), writable && !m_redo.isEmpty(), this, [this] { redoLong(); });
        takeOver(menuAction(menu, "Cu&t"), writable && hasSelectedText(), this, [this] {
            copyLong(QClipboard::Clipboard);
            eraseLong(selectionStart(), selectionEnd(), Join::None);
        });
        takeOver(menuAction(menu, "&Copy"), hasSelectedText(), this,
                 [this] { copyLong(QClipboard::Clipboard); });
        takeOver(menuAction(menu, "Delete"), writable && hasSelectedText(), this,
                 [this] { eraseLong(selectionStart(), selectionEnd(), Join::None); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TEdit::dropEvent(QDropEvent *event)
{
    // A dropped text that leaves the field long goes in as a paste does,
    // where it is dropped; any other drop is Qt's.
    const QString dropped = event->mimeData()->hasText() ? event->mimeData()->text() : QString();
    const bool fromHere = event->source() == this;
    if (isReadOnly() || dropped.isEmpty() || fromHere
        || (!m_long && text().size() + dropped.size() <= kLongText)) {
        QLineEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    const int at = positionAt(event->position().toPoint());
    setFocus(Qt::MouseFocusReason);
    runPaste([this, at, dropped] { pasteAt(at, at, dropped); });
}
