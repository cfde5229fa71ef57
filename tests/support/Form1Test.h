#pragma once
// The fixture of the main window's tests: a fresh TForm1, shown and active,
// for every test function, and the program's main window (Form1) while it
// lives; gone again before cleanup() looks.

#include "tests/support/WindowTest.h"
#include "ui/Unit1.h"

#include <QtGlobal>

#include <memory>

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

    void closeWindows() override;

    std::unique_ptr<TForm1> form;

protected slots:
    virtual void init();
};
