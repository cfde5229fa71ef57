#pragma once
// Answers the next modal box from a timer, as a user would: waits until
// QApplication::activeModalWidget() appears, lets the test look at it, then
// the test's action dismisses it. A box the action fails to dismiss is shut
// after a few seconds, so that a fault shows as a failure and not a hang.
// What the box showed: tests/support/BoxSeen.h.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

class ModalAnswer : public QObject {
public:
    explicit ModalAnswer(std::function<void(QWidget *)> answer) : m_answer(std::move(answer))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start(10);
    }

    bool answered() const { return m_answered; }
    bool forced() const { return m_forced; }

private:
    void poll()
    {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        if (!m_answered) {
            m_answered = true;
            m_box = box;
            m_answer(box);
            return;
        }
        if (box == m_box && ++m_ticksAfter > 300) {
            m_forced = true;
            if (auto *d = qobject_cast<QDialog *>(box))
                d->done(QDialog::Rejected);
            m_poll.stop();
        }
    }

    std::function<void(QWidget *)> m_answer;
    QTimer m_poll;
    QPointer<QWidget> m_box;
    bool m_answered = false;
    bool m_forced = false;
    int m_ticksAfter = 0;
};
