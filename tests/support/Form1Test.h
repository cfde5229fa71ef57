#pragma once
// The fixture of the main window's tests: a fresh TForm1, shown and active,
// for every test function, and the program's main window (Form1) while it
// lives; gone again before cleanup() looks.

#include "tests/support/WindowTest.h"
#include "ui/Unit1.h"

#include <QtGlobal>

#include <memory>

// The main window's fields by the slots they feed, in slot order.
inline constexpr const char *kNameFields[] = {"Edit15", "Edit16", "Edit17", "Edit18",
                                              "Edit19", "Edit20", "Edit21", "Edit22"};  // EntryName
inline constexpr const char *kRoundOneFields[] = {"Edit1", "Edit2", "Edit3", "Edit4",
                                                  "Edit5", "Edit6", "Edit7", "Edit8"};  // RoundOneScore
inline constexpr const char *kRoundTwoFields[] = {"Edit9", "Edit10", "Edit11", "Edit12"};  // RoundTwoScore
inline constexpr const char *kFinalFields[] = {"Edit13", "Edit14"};  // FinalScore

class Form1Test : public WindowTest {
    Q_OBJECT
protected:
    // The window's control called `name`; a warning when there is none.
    template <class T>
    T *child(const char *name) const
    {
        T *w = form->findChild<T *>(name);
        if (!w)
            qWarning("no control %s", name);
        return w;
    }

    // The fields of the window named in `names`, in that order.
    template <std::size_t N>
    QList<TEdit *> fields(const char *const (&names)[N]) const
    {
        QList<TEdit *> list;
        for (const char *name : names)
            list << child<TEdit>(name);
        return list;
    }

    void closeWindows() override;

    std::unique_ptr<TForm1> form;

protected slots:
    virtual void init();
};
