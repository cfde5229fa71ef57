// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "ui/EditAccessible.h"

#include "ui/Edit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

namespace {

// Each answer is the one Qt's own line edit gives, through the field's
// public interface, but for attributes().
class EditAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit EditAccessible(TEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    // Qt drops an event whose interface is not valid, and nothing else asks
    // while the focus moves: the events of a focus change go nowhere.
    bool isValid() const override { return QAccessibleWidget::isValid() && !field()->focusChanging(); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        QString s;
        if (t == QAccessible::Value && shown())
            s = edit()->text();
        return s.isEmpty() ? QAccessibleWidget::text(t) : s;
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value && !edit()->isReadOnly())
            field()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (edit()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        s.passwordEdit = !shown();
        s.selectableText = true;
        return s;
    }

    // ---- text
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        // No attributes, the same over the whole text.
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0)
            return;
        // -1, -1 when nothing is selected.
        *startOffset = edit()->selectionStart();
        *endOffset = *startOffset + int(edit()->selectedText().size());
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }

    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset || !shown())
            return {};
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(edit()->text().size()); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override
    {
        if (!shown()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        return QAccessibleTextInterface::textBeforeOffset(caretFor(offset), type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override
    {
        if (!shown()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        return QAccessibleTextInterface::textAfterOffset(caretFor(offset), type, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override
    {
        if (!shown()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        // Qt 6.4 never returns from the word, sentence or paragraph at the
        // end of a text (the caret after the last word): that is the word
        // the end touches, the last one.
        int at = caretFor(offset);
        if (at == characterCount() && at > 0 && type != QAccessible::CharBoundary
            && type != QAccessible::LineBoundary && type != QAccessible::NoBoundary)
            --at;
        return QAccessibleTextInterface::textAtOffset(at, type, startOffset, endOffset);
    }

    QRect characterRect(int offset) const override
    {
        const QString ch = text(offset, offset + 1);
        if (ch.isEmpty())
            return {};
        // Where the character stands in the line as laid out from its
        // start, as Qt's own line edit tells it; in a long text, from the
        // start of the part in view, and nothing out of it.
        const qsizetype from = field()->isLong() ? field()->shownFrom() : 0;
        if (offset < from || offset - from > TEdit::kShownWindow)
            return {};
        const QFontMetrics fm(edit()->font());
        const QRect r(fm.horizontalAdvance(edit()->text().mid(from, offset - from)),
                      edit()->textMargins().top(), fm.horizontalAdvance(ch), fm.height());
        return r.translated(edit()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return field()->positionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }

    // ---- editable text
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (startOffset <= endOffset && !edit()->isReadOnly())
            field()->replace(startOffset, endOffset, text);
    }

private:
    TEdit *field() const { return static_cast<TEdit *>(widget()); }
    QLineEdit *edit() const { return field(); }
    // A long text is held without Qt's echo, and shown all the same.
    bool shown() const { return field()->isLong() || edit()->echoMode() == QLineEdit::Normal; }
    // -2 asks at the caret.
    int caretFor(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

QAccessibleInterface *editFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TEdit"))
        if (auto *edit = qobject_cast<TEdit *>(object))
            return new EditAccessible(edit);
    return nullptr;
}

}  // namespace

void installEditAccessible()
{
    static const bool installed = (QAccessible::installFactory(editFactory), true);
    (void)installed;
}
