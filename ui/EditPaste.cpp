// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// A paste into a field. Qt's own paste keeps an undo step for every
// character (about 18 bytes each) and, with the line laid out whole, grew
// the program by 53 bytes a character: 873 MB for 16 MB of text, and an
// abort where that could not be had. A long text is put in as one
// replacement instead, and a text whose paste cannot be held is refused
// before the field changes.
#include "ui/Edit.h"

#include "shell/commands/CommandBoundary.h"

#include <QAction>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <cstdlib>
#include <new>
#include <stdexcept>

namespace {

const char kPasteRefused[] = "Не хватает памяти, чтобы вставить этот текст";

// What a field takes a character at the peak of a long paste, with room to
// spare: Qt lays the whole line out, about 35 bytes a character, beside the
// old and the new text (paste_bench).
constexpr std::size_t kPeakBytesPerCharacter = 64;

// Whether the peak of a paste that leaves `length` characters can be had
// now: asked for and given back at once, untouched.
bool roomFor(qsizetype length)
{
    void *room = std::malloc(std::size_t(length) * kPeakBytesPerCharacter);
    std::free(room);
    return room != nullptr;
}

}  // namespace

QAction *TEdit::pasteAction(const QMenu *menu)
{
    // Qt 6.4 names none of the menu's actions: its paste is found by the
    // words Qt gives it, translated as Qt translates them, before the tab
    // that leads to its shortcut.
    const QString words = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction *a : menu->actions())
        if (a->text().section(QLatin1Char('\t'), 0, 0) == words)
            return a;
    return nullptr;
}

void TEdit::pasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    runCommand([this, mode] {
        try {
            const QString pasted = QGuiApplication::clipboard()->text(mode);
            const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
            const qsizetype end = hasSelectedText() ? selectionEnd() : start;
            const qsizetype length = text().size() - (end - start) + pasted.size();
            if (!roomFor(length))
                throw std::bad_alloc();
            if (length <= kLongText) {
                // Qt's own, its undo step included.
                insert(pasted);
                return;
            }
            QString next;
            next.reserve(length);
            next.append(QStringView(text()).left(start)).append(pasted).append(QStringView(text()).mid(end));
            setText(next);
            setCursorPosition(int(start + pasted.size()));
        } catch (const std::bad_alloc &) {
            throw std::runtime_error(kPasteRefused);
        }
    });
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Paste) {
        pasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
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
}

void TEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // Qt's menu, its words included; only its paste is the field's own.
    QMenu *menu = createStandardContextMenu();
    if (QAction *paste = pasteAction(menu)) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
