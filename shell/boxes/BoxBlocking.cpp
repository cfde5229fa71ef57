// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// A box's blocking for the accessibility interfaces. Qt's interfaces for
// buttons and fields act on the widget directly (a press clicks it, a new
// text is set), whatever modal box is open, and report it enabled. Each
// control's interface is therefore wrapped: the wrapper answers as Qt's own,
// except that behind an open box it reports the control disabled and does
// nothing that is asked of it. Disabling the widgets themselves would grey
// them out and move their focus.
#include "shell/boxes/BoxBlocking.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleInterface>
#include <QApplication>
#include <QWidget>

namespace {

class BlockedBehindBox : public QAccessibleInterface,
                         public QAccessibleActionInterface,
                         public QAccessibleEditableTextInterface {
public:
    explicit BlockedBehindBox(QAccessibleInterface *qt) : m_qt(qt) {}

    bool isValid() const override { return m_qt->isValid(); }
    QObject *object() const override { return m_qt->object(); }
    QWindow *window() const override { return m_qt->window(); }
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return m_qt->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return itemBlocked(m_qt->focusChild()); }
    QAccessibleInterface *childAt(int x, int y) const override { return itemBlocked(m_qt->childAt(x, y)); }
    QAccessibleInterface *parent() const override { return m_qt->parent(); }
    QAccessibleInterface *child(int index) const override { return itemBlocked(m_qt->child(index)); }
    int childCount() const override { return m_qt->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override { return m_qt->indexOfChild(child); }
    QString text(QAccessible::Text t) const override { return m_qt->text(t); }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (answers())
            m_qt->setText(t, text);
    }
    QRect rect() const override { return m_qt->rect(); }
    QAccessible::Role role() const override { return m_qt->role(); }
    QAccessible::State state() const override
    {
        QAccessible::State s = m_qt->state();
        if (!answers())
            s.disabled = true;
        return s;
    }
    QColor foregroundColor() const override { return m_qt->foregroundColor(); }
    QColor backgroundColor() const override { return m_qt->backgroundColor(); }
    void virtual_hook(int id, void *data) override { m_qt->virtual_hook(id, data); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface)
            return m_qt->actionInterface() ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
        if (t == QAccessible::EditableTextInterface)
            return m_qt->editableTextInterface() ? static_cast<QAccessibleEditableTextInterface *>(this)
                                                 : nullptr;
        return m_qt->interface_cast(t);
    }

    QStringList actionNames() const override { return m_qt->actionInterface()->actionNames(); }
    QString localizedActionName(const QString &name) const override
    {
        return m_qt->actionInterface()->localizedActionName(name);
    }
    QString localizedActionDescription(const QString &name) const override
    {
        return m_qt->actionInterface()->localizedActionDescription(name);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        return m_qt->actionInterface()->keyBindingsForAction(name);
    }
    void doAction(const QString &name) override
    {
        if (answers())
            m_qt->actionInterface()->doAction(name);
    }

    void deleteText(int start, int end) override
    {
        if (answers())
            m_qt->editableTextInterface()->deleteText(start, end);
    }
    void insertText(int offset, const QString &text) override
    {
        if (answers())
            m_qt->editableTextInterface()->insertText(offset, text);
    }
    void replaceText(int start, int end, const QString &text) override
    {
        if (answers())
            m_qt->editableTextInterface()->replaceText(start, end, text);
    }

private:
    bool answers() const { return !boxOpenOver(m_qt->object()); }

    // A menu's items are no widgets: Qt makes their interfaces itself, as a
    // menu's children, and finds them cached by their action afterwards. The
    // wrapper, cached after Qt's, is found from then on.
    static QAccessibleInterface *itemBlocked(QAccessibleInterface *child)
    {
        if (!child || child->role() != QAccessible::MenuItem || !child->object()
            || child->object()->isWidgetType() || dynamic_cast<BlockedBehindBox *>(child))
            return child;
        auto *wrapper = new BlockedBehindBox(child);
        QAccessible::registerAccessibleInterface(wrapper);
        return wrapper;
    }

    // Qt's own interface for the same widget. The cache owns it, and deletes
    // it with the widget as it deletes this one.
    QAccessibleInterface *m_qt;
};

bool g_makingQtInterface = false;

// A control of a window that a box can be open over: not of a box itself.
bool blockable(const QObject *object)
{
    if (!object || !object->isWidgetType())
        return false;
    const auto *w = static_cast<const QWidget *>(object);
    if (w->window()->windowModality() != Qt::NonModal)
        return false;
    return object->inherits("QAbstractButton") || object->inherits("QLineEdit")
        || object->inherits("QMenuBar") || object->inherits("QMenu");
}

QAccessibleInterface *blockingFactory(const QString &className, QObject *object)
{
    // Asked once per class of the object, the most derived first.
    if (g_makingQtInterface || !blockable(object)
        || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    // Qt's interface, made by the factories after this one and cached; the
    // wrapper, cached after it for the same object, is what is found from
    // now on.
    g_makingQtInterface = true;
    QAccessibleInterface *qt = QAccessible::queryAccessibleInterface(object);
    g_makingQtInterface = false;
    return qt ? new BlockedBehindBox(qt) : nullptr;
}

}  // namespace

QWidget *boxOpenOver(const QObject *target)
{
    QWidget *box = QApplication::activeModalWidget();
    if (!box || !target)
        return box;
    const QObject *o = target;
    while (o && !o->isWidgetType())
        o = o->parent();
    const auto *w = static_cast<const QWidget *>(o);
    if (w && (w->window() == box || box->isAncestorOf(w)))
        return nullptr;
    return box;
}

void blockAccessibilityBehindBoxes()
{
    static const bool installed = (QAccessible::installFactory(blockingFactory), true);
    (void)installed;
}
