// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The program's style against the desktop style it wraps: an input field
// looks the same under both, focused or not, whatever it holds.
#include "tests/support/WindowTest.h"
#include "ui/Edit.h"
#include "ui/ProgramStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTest>

#include <memory>

// Paints one input field twice, first with a stock Qt style and then with the program's style
// built over the same stock one, and requires the two images to be equal. The data function
// crosses the base styles with a set of field states, and Qt Test runs the comparing slot once for
// each row. Every run builds its own styles, window and fields, so no row depends on another.
class tst_ProgramStyle : public WindowTest {
    Q_OBJECT
private slots:
    void fieldLooksAsUnderTheDesktopStyle_data();
    void fieldLooksAsUnderTheDesktopStyle();
};

void tst_ProgramStyle::fieldLooksAsUnderTheDesktopStyle_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("enabled");
    struct Case {
        const char *name;
        QString text;
        bool focused, selected, enabled;
    };
    const Case cases[] = {
        {"empty", {}, false, false, true},
        {"a name", "Иванов", false, false, true},
        {"a name selected", "Иванов", false, true, true},
        {"focused, empty", {}, true, false, true},
        {"focused, a name selected", "Иванов", true, true, true},
        {"a long text", QString(60, u'Щ'), false, false, true},
        {"disabled", "Иванов", false, false, false},
    };
    // Two bases by seven cases give 14 rows, named like "Fusion, a long text".
    for (const char *base : {"Fusion", "Windows"})
        for (const Case &c : cases)
            QTest::addRow("%s, %s", base, c.name)
                << QString(base) << c.text << c.focused << c.selected << c.enabled;
}

void tst_ProgramStyle::fieldLooksAsUnderTheDesktopStyle()
{
    QFETCH(QString, base);
    QFETCH(QString, text);
    QFETCH(bool, focused);
    QFETCH(bool, selected);
    QFETCH(bool, enabled);
    const std::unique_ptr<QStyle> desktop(QStyleFactory::create(base));
    QVERIFY(desktop);
    // A second instance from the same key, so the wrapped style and the reference are separate
    // objects. Both stand outside the inner block and outlive the field, as QWidget::setStyle
    // takes no ownership.
    ProgramStyle program(QStyleFactory::create(base));
    // A steady caret, so that both pictures show it alike.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    {
        // On black, as in the main window; the other field holds the focus
        // when the one compared has none.
        QWidget window;
        QPalette pal = window.palette();
        pal.setColor(QPalette::Window, Qt::black);
        window.setPalette(pal);
        window.setAutoFillBackground(true);
        window.resize(200, 70);
        auto *field = new TEdit(&window);
        auto *other = new TEdit(&window);
        field->setGeometry(10, 10, 121, 21);
        other->setGeometry(10, 40, 41, 21);
        field->setText(text);
        field->setEnabled(enabled);
        window.show();
        QVERIFY(activate(&window));
        (focused ? field : other)->setFocus(Qt::MouseFocusReason);
        // Focus arrives through events, hence the wait.
        QTRY_COMPARE(field->hasFocus(), focused);
        // Of "Иванов" this selects "ван", three characters from index 1; done once the focus has
        // settled, so that gaining it cannot alter the selection.
        if (selected)
            field->setSelection(1, 3);
        // One widget in one state for both grabs: only the style differs.
        field->setStyle(desktop.get());
        const QImage underDesktop = field->grab().toImage();
        field->setStyle(&program);
        const QImage underProgram = field->grab().toImage();
        field->setStyle(nullptr);
        QCOMPARE(underProgram, underDesktop);
    }
    QApplication::setCursorFlashTime(flashTime);
}

QTEST_MAIN(tst_ProgramStyle)
#include "tst_programstyle.moc"
