// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The buttons' pictures as the program reads them: pixel for pixel what Qt's
// own XPM reader gives, for the pictures themselves and for the forms the
// program leaves to Qt.
#include "ui/XpmImage.h"

#include <QGuiApplication>
#include <QTest>

#include <cstdio>
#include <vector>

#include "ui/pictures/bball.xpm"
#include "ui/pictures/bball@2x.xpm"
#include "ui/pictures/bbclose.xpm"
#include "ui/pictures/bbclose@2x.xpm"
#include "ui/pictures/bbignore.xpm"
#include "ui/pictures/bbignore@2x.xpm"
#include "ui/pictures/bbok.xpm"
#include "ui/pictures/bbok@2x.xpm"

// Reads each XPM picture twice, with xpmImage() and with QImage's own XPM constructor, and
// requires the same format, size and pixels. The data function supplies the compiled-in pictures
// and small hand-written ones, each as a vector of string pointers; the macro here lets such a
// vector travel through a test column to QFETCH. Only pointers are copied, which holds because the
// strings are static.
Q_DECLARE_METATYPE(std::vector<const char *>)

class tst_XpmImage : public QObject {
    Q_OBJECT
private slots:
    void sameAsQtsReader_data();
    void sameAsQtsReader();
};

void tst_XpmImage::sameAsQtsReader_data()
{
    QTest::addColumn<std::vector<const char *>>("xpm");
    // An XPM array does not carry its length, so it is worked out from the header: one header
    // line, one line per colour, one per pixel row. A header of "3 1 3 1" gives 1 + 3 + 1 = 5
    // strings.
    const auto lines = [](const char *const *xpm) {
        int width = 0, height = 0, colours = 0;
        std::sscanf(xpm[0], "%d %d %d", &width, &height, &colours);
        return std::vector<const char *>(xpm, xpm + 1 + colours + height);
    };
    QTest::newRow("OK") << lines(bbok);
    QTest::newRow("OK, twice the size") << lines(bbok_2x);
    QTest::newRow("All") << lines(bball);
    QTest::newRow("All, twice the size") << lines(bball_2x);
    QTest::newRow("Ignore") << lines(bbignore);
    QTest::newRow("Ignore, twice the size") << lines(bbignore_2x);
    QTest::newRow("Close") << lines(bbclose);
    QTest::newRow("Close, twice the size") << lines(bbclose_2x);
    // Every byte of a colour matters, and a pixel may use any character.
    QTest::newRow("each channel") << std::vector<const char *>{"3 1 3 1", "r c #FF0102", "g c #03FE04",
                                                               "~ c #0506FD", "rg~"};
    QTest::newRow("lower-case digits") << std::vector<const char *>{"1 1 1 1", "a c #abcdef", "a"};
    // Left to Qt's reader.
    QTest::newRow("transparent colour")
        << std::vector<const char *>{"2 1 2 1", "a c None", "b c #102030", "ab"};
    QTest::newRow("named colour") << std::vector<const char *>{"1 1 1 1", "a c red", "a"};
    QTest::newRow("short colour") << std::vector<const char *>{"1 1 1 1", "a c #123", "a"};
    QTest::newRow("two characters a pixel")
        << std::vector<const char *>{"2 1 2 2", "aa c #102030", "bb c #405060", "aabb"};
    QTest::newRow("a hotspot") << std::vector<const char *>{"1 1 1 1 0 0", "a c #102030", "a"};
    // The second pixel, "b", has no entry in the colour table.
    QTest::newRow("a pixel with no colour") << std::vector<const char *>{"2 1 1 1", "a c #102030", "ab"};
    // The header promises two rows of three pixels; the last has two.
    QTest::newRow("a row too short") << std::vector<const char *>{"3 2 1 1", "a c #102030", "aaa", "aa"};
}

void tst_XpmImage::sameAsQtsReader()
{
    QFETCH(std::vector<const char *>, xpm);
    // Qt's reader may choose another pixel format, so its result is brought to the one compared
    // below. A null image stays null.
    const QImage expected = QImage(xpm.data()).convertToFormat(QImage::Format_ARGB32);
    const QImage read = xpmImage(xpm.data());
    // Where Qt rejects the picture, xpmImage() must return a null image too, whose format is
    // Format_Invalid.
    QCOMPARE(read.format(), expected.isNull() ? QImage::Format_Invalid : QImage::Format_ARGB32);
    QCOMPARE(read.size(), expected.size());
    QCOMPARE(read, expected);
}

QTEST_MAIN(tst_XpmImage)
#include "tst_xpmimage.moc"
