// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// Editing a long text (TEdit::kLongText). Qt holds it with its echo off, so
// that it lays none of it out; what Qt finds in its layout (the next
// character or word) is found here in a window of the text around the caret,
// and what Qt refuses a field without echo (copying, undo) the field does
// itself. Undo keeps the field's own steps, each the characters it removed
// and inserted, never a copy of the whole text.
#include "ui/Edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

// The caret position after (or before) `from` by one character or one word,
// found as Qt's layout finds it, in the window of the text on that side: a
// word longer than the window is crossed a window at a time.
qsizetype stepFrom(const QString &text, qsizetype from, QTextLayout::CursorMode mode, bool forward)
{
    qsizetype start = forward ? from : std::max<qsizetype>(0, from - TEdit::kShownWindow);
    qsizetype end = forward ? std::min(text.size(), from + TEdit::kShownWindow) : from;
    if (start > 0 && text[start].isLowSurrogate())
        --start;
    if (end < text.size() && text[end].isLowSurrogate())
        ++end;
    const QTextLayout layout(text.mid(start, end - start));
    const int at = int(from - start);
    return start + (forward ? layout.nextCursorPosition(at, mode) : layout.previousCursorPosition(at, mode));
}

// The code point before `from`, as Backspace takes it.
qsizetype codePointBefore(const QString &text, qsizetype from)
{
    if (from >= 2 && text[from - 1].isLowSurrogate() && text[from - 2].isHighSurrogate())
        return from - 2;
    return std::max<qsizetype>(0, from - 1);
}

// Whether a key types its text, as Qt's field takes it.
bool typesText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse
        || (c.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

}  // namespace

void TEdit::setText(const QString &text)
{
    if (text.size() > kLongText)
        showAsLong(true);
    QLineEdit::setText(text);
}

void TEdit::showAsLong(bool makeLong)
{
    if (makeLong == m_long)
        return;
    m_long = makeLong;
    m_undo.clear();
    m_redo.clear();
    m_first = 0;
    m_hscroll = 0;
    // Qt marks a field without echo as hidden text for input methods; this
    // one shows all it holds.
    const Qt::InputMethodHints hints = inputMethodHints();
    setEchoMode(makeLong ? QLineEdit::NoEcho : QLineEdit::Normal);
    setInputMethodHints(hints);
}

void TEdit::splice(qsizetype from, qsizetype to, const QString &by)
{
    const QScopedValueRollback editing(m_editing, true);
    if ((to - from) + by.size() <= kLongText) {
        // Qt's own edit: nothing laid out without echo, and only what
        // changes is told to screen readers.
        setSelection(int(from), int(to - from));
        insert(by);
    } else {
        // With room for some typing, which then changes the text in place
        // rather than in a copy.
        QString next;
        next.reserve(text().size() - (to - from) + by.size() + kLongText);
        next.append(QStringView(text()).left(from)).append(by).append(QStringView(text()).mid(to));
        setText(next);
    }
    setCursorPosition(int(from + by.size()));
}

void TEdit::replace(qsizetype from, qsizetype to, const QString &by)
{
    const qsizetype size = text().size();
    from = std::clamp<qsizetype>(from, 0, size);
    to = std::clamp<qsizetype>(to, from, size);
    if (!m_long && size - (to - from) + by.size() <= kLongText) {
        // Qt's own, its undo step included.
        setSelection(int(from), int(to - from));
        insert(by);
        return;
    }
    LongStep step;
    step.at = from;
    step.removed = text().mid(from, to - from);
    step.inserted = by;
    step.selectionStart = hasSelectedText() ? selectionStart() : cursorPosition();
    step.selectionEnd = hasSelectedText() ? selectionEnd() : cursorPosition();
    step.cursor = cursorPosition();
    splice(from, to, by);
    if (m_long) {
        m_undo.append(step);
        m_redo.clear();
    }
}

void TEdit::moveLong(qsizetype to, bool mark)
{
    if (!mark) {
        setCursorPosition(int(to));
        return;
    }
    const int anchor = hasSelectedText()
        ? (cursorPosition() == selectionStart() ? selectionEnd() : selectionStart())
        : cursorPosition();
    setSelection(anchor, int(to) - anchor);
}

void TEdit::copyLong(QClipboard::Mode mode)
{
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText(), mode);
}

void TEdit::undoLong()
{
    if (m_undo.isEmpty())
        return;
    const LongStep step = m_undo.takeLast();
    splice(step.at, step.at + step.inserted.size(), step.removed);
    // The selection and the caret as they were before the step.
    const QScopedValueRollback editing(m_editing, true);
    const qsizetype start = step.selectionStart;
    const qsizetype end = step.selectionEnd;
    if (start == end)
        setCursorPosition(int(step.cursor));
    else if (step.cursor == start)
        setSelection(int(end), int(start - end));
    else
        setSelection(int(start), int(end - start));
    if (m_long)
        m_redo.append(step);
}

void TEdit::redoLong()
{
    if (m_redo.isEmpty())
        return;
    const LongStep step = m_redo.takeLast();
    splice(step.at, step.at + step.removed.size(), step.inserted);
    if (m_long)
        m_undo.append(step);
}

void TEdit::typeLong(const QString &typed)
{
    const qsizetype caret = cursorPosition();
    // Typing on from where it stopped is one step with what was typed.
    if (!hasSelectedText() && !m_undo.isEmpty() && m_undo.last().joins == Join::Typing
        && m_undo.last().at + m_undo.last().inserted.size() == caret) {
        splice(caret, caret, typed);
        m_undo.last().inserted += typed;
        m_redo.clear();
        return;
    }
    const qsizetype from = hasSelectedText() ? selectionStart() : caret;
    const qsizetype to = hasSelectedText() ? selectionEnd() : caret;
    replace(from, to, typed);
    if (m_long && !m_undo.isEmpty())
        m_undo.last().joins = Join::Typing;
}

void TEdit::eraseLong(qsizetype from, qsizetype to, Join joins)
{
    if (from == to)
        return;
    // Erasing on from where the last erasing stopped is one step with it.
    if (joins != Join::None && !m_undo.isEmpty() && m_undo.last().joins == joins
        && m_undo.last().inserted.isEmpty()) {
        LongStep &last = m_undo.last();
        if (joins == Join::Backspace && to == last.at) {
            const QString removed = text().mid(from, to - from);
            splice(from, to, {});
            last.removed.prepend(removed);
            last.at = from;
            m_redo.clear();
            return;
        }
        if (joins == Join::Delete && from == last.at) {
            const QString removed = text().mid(from, to - from);
            splice(from, to, {});
            last.removed.append(removed);
            m_redo.clear();
            return;
        }
    }
    replace(from, to, {});
    if (m_long && !m_undo.isEmpty())
        m_undo.last().joins = joins;
}

bool TEdit::longKey(QKeyEvent *event)
{
    // No copy of the text is held here: one would make Qt's edit below copy
    // the whole text rather than change it in place.
    const qsizetype size = text().size();
    const qsizetype caret = cursorPosition();
    const bool writable = !isReadOnly();
    const bool ltr = layoutDirection() == Qt::LeftToRight;
    const bool selected = hasSelectedText();
    const auto step = [&](QTextLayout::CursorMode mode, bool forward) {
        return stepFrom(text(), caret, mode, forward);
    };
    const auto before = [&](qsizetype from) { return codePointBefore(text(), from); };
    const auto eraseSelection = [&] {
        if (selected)
            eraseLong(selectionStart(), selectionEnd(), Join::None);
    };

    if (event == QKeySequence::Undo) {
        if (writable)
            undoLong();
    } else if (event == QKeySequence::Redo) {
        if (writable)
            redoLong();
    } else if (event == QKeySequence::Copy) {
        copyLong(QClipboard::Clipboard);
    } else if (event == QKeySequence::Cut) {
        if (writable && selected) {
            copyLong(QClipboard::Clipboard);
            eraseSelection();
        }
    } else if (event == QKeySequence::DeleteEndOfLine) {
        if (writable) {
            setSelection(int(caret), int(size - caret));
            copyLong(QClipboard::Clipboard);
            eraseLong(caret, size, Join::None);
        }
    } else if (event == QKeySequence::DeleteCompleteLine) {
        if (writable) {
            selectAll();
            copyLong(QClipboard::Clipboard);
            eraseLong(0, size, Join::None);
        }
    } else if (event == QKeySequence::MoveToNextChar || event == QKeySequence::MoveToPreviousChar) {
        const bool forward = (event == QKeySequence::MoveToNextChar) == ltr;
        if (selected)
            moveLong(forward ? selectionEnd() : selectionStart(), false);
        else
            moveLong(step(QTextLayout::SkipCharacters, forward), false);
    } else if (event == QKeySequence::SelectNextChar || event == QKeySequence::SelectPreviousChar) {
        moveLong(step(QTextLayout::SkipCharacters, (event == QKeySequence::SelectNextChar) == ltr), true);
    } else if (event == QKeySequence::MoveToNextWord || event == QKeySequence::MoveToPreviousWord) {
        moveLong(step(QTextLayout::SkipWords, (event == QKeySequence::MoveToNextWord) == ltr), false);
    } else if (event == QKeySequence::SelectNextWord || event == QKeySequence::SelectPreviousWord) {
        moveLong(step(QTextLayout::SkipWords, (event == QKeySequence::SelectNextWord) == ltr), true);
    } else if (event == QKeySequence::Delete) {
        if (writable) {
            if (selected)
                eraseSelection();
            else
                eraseLong(caret, step(QTextLayout::SkipCharacters, true), Join::Delete);
        }
    } else if (event == QKeySequence::DeleteEndOfWord || event == QKeySequence::DeleteStartOfWord) {
        if (writable) {
            if (selected)
                eraseSelection();
            else if (event == QKeySequence::DeleteEndOfWord)
                eraseLong(caret, step(QTextLayout::SkipWords, true), Join::None);
            else
                eraseLong(step(QTextLayout::SkipWords, false), caret, Join::None);
        }
    } else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & Qt::ControlModifier)) {
        if (writable) {
            if (selected)
                eraseSelection();
            else
                eraseLong(before(caret), caret, Join::Backspace);
        }
    } else if (typesText(event) && writable) {
        typeLong(event->text());
    } else {
        return false;
    }
    event->accept();
    return true;
}
