#pragma once
// What a modal box showed, read while it is open and before it is answered:
// the error box (a QMessageBox) and the information box alike.

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

struct BoxSeen {
    QString kind;  // the box's objectName: ErrorBox, InfoBox, ApplicationError
    QString title;
    // The text as the box holds it: QMessageBox::text(), or the information
    // box's label, "&" markers still in.
    QString text;
    QString spokenText;  // what a screen reader hears of the label
    QString labelText;  // the label that shows the text
    Qt::TextFormat boxFormat = Qt::AutoText;  // a message box's own setting
    Qt::TextFormat labelFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> standardButtons;
    QRect geometry;  // the client area, on the screen
    QRect frame;
    QRect textPlace;  // the label, in the box
    QImage textPicture;
    QColor textColour;
    int buttons = 0;
    QRect button;  // the first button, in the box
    QString buttonText;
    bool buttonHasFocus = false;
    bool buttonIsDefault = false;
    Qt::WindowModality modality = Qt::NonModal;
    QWindow *transientParent = nullptr;
    int cursorShape = -1;  // of the override cursor, -1 for none
};

inline BoxSeen lookAtBox(QWidget *box)
{
    BoxSeen s;
    s.kind = box->objectName();
    s.title = box->windowTitle();
    s.geometry = box->geometry();
    s.frame = box->frameGeometry();
    s.modality = box->windowModality();
    s.transientParent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
    if (QApplication::overrideCursor())
        s.cursorShape = QApplication::overrideCursor()->shape();
    auto *message = qobject_cast<QMessageBox *>(box);
    if (message) {
        s.text = message->text();
        s.boxFormat = message->textFormat();
        s.icon = message->icon();
        for (QAbstractButton *b : message->buttons())
            s.standardButtons << message->standardButton(b);
    }
    const auto buttons = box->findChildren<QPushButton *>();
    s.buttons = int(buttons.size());
    if (!buttons.isEmpty()) {
        s.button = buttons[0]->geometry();
        s.buttonText = buttons[0]->text();
        s.buttonHasFocus = QApplication::focusWidget() == buttons[0] || box->focusWidget() == buttons[0];
        s.buttonIsDefault = buttons[0]->isDefault();
    }
    if (auto *label = box->findChild<QLabel *>(message ? "qt_msgbox_label" : "InfoText")) {
        s.labelText = label->text();
        s.labelFormat = label->textFormat();
        if (!message)
            s.text = label->text();
        s.textPlace = label->geometry();
        if (QAccessibleInterface *a = QAccessible::queryAccessibleInterface(label))
            s.spokenText = a->text(QAccessible::Name);
        s.textPicture = label->grab().toImage();
        s.textColour = label->palette().color(QPalette::WindowText);
    }
    return s;
}
