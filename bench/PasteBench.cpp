// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// What a paste into a field costs: the memory the program grows by beyond
// the pasted text, and the time until the field has painted it. The text is
// put on the clipboard first, so that the clipboard's own copy is not
// counted; the field's copy of the text (two bytes a character) is.
//
//   paste_bench [MEGABYTES...]     (default: 1 16)
//
// One paste per run of the program, each in a fresh child of this one, so
// that one paste's peak does not hide the next. Offscreen unless
// QT_QPA_PLATFORM says otherwise.

#include "PastedText.h"
#include "ui/Edit.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QWidget>

#include <cstdio>
#include <utility>

namespace {

// Resident and peak resident memory of this process, in bytes.
struct Memory {
    qint64 rss = 0;
    qint64 peak = 0;
};

Memory memory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    Memory m;
    if (!status.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray &line : status.readAll().split('\n')) {
        const auto kib = [&] { return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024; };
        if (line.startsWith("VmRSS:"))
            m.rss = kib();
        else if (line.startsWith("VmHWM:"))
            m.peak = kib();
    }
    return m;
}

int pasteOnce(qsizetype length)
{
    QWidget window;
    auto *field = new TEdit(&window);
    field->setGeometry(8, 8, 121, 21);
    window.resize(200, 40);
    window.show();
    field->setFocus();
    QApplication::processEvents();
    QApplication::clipboard()->setText(pasted(length));
    QApplication::processEvents();
    const Memory before = memory();

    QElapsedTimer timer;
    timer.start();
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(field, &paste);
    field->repaint();
    QApplication::processEvents();
    const qint64 ms = timer.elapsed();
    const Memory after = memory();

    // A key in the middle of the text and Backspace after it, each painted.
    field->setCursorPosition(int(length / 2));
    field->repaint();
    timer.restart();
    for (const auto &[key, text] :
         {std::pair(Qt::Key_X, QStringLiteral("x")), std::pair(Qt::Key_Backspace, QString())}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(field, &press);
        field->repaint();
    }
    QApplication::processEvents();
    const qint64 keysMs = timer.elapsed();
    const Memory afterKeys = memory();

    if (field->text().size() != length || field->cursorPosition() != length / 2) {
        std::fprintf(stderr, "paste_bench: the field holds %lld characters, not %lld\n",
                     static_cast<long long>(field->text().size()), static_cast<long long>(length));
        return 1;
    }
    const auto perChar = [&](qint64 bytes) { return double(bytes - 2 * length) / double(length); };
    std::printf("%6.1f MB pasted: %6lld ms; grew %7.1f MB (peak %7.1f MB), %5.1f B/char beyond the text "
                "(peak %5.1f)\n",
                double(length) / (1 << 20), static_cast<long long>(ms),
                double(after.rss - before.rss) / (1 << 20), double(after.peak - before.rss) / (1 << 20),
                perChar(after.rss - before.rss), perChar(after.peak - before.rss));
    std::printf("%6.1f MB text: a key and Backspace in its middle %4lld ms, peak %+7.1f MB\n",
                double(length) / (1 << 20), static_cast<long long>(keysMs),
                double(afterKeys.peak - after.peak) / (1 << 20));
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && QByteArray(argv[1]) == "--once") {
        QApplication app(argc, argv);
        return pasteOnce(QByteArray(argv[2]).toLongLong());
    }
    QStringList sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]);
    if (sizes.isEmpty())
        sizes = {QStringLiteral("1"), QStringLiteral("16")};
    int failed = 0;
    for (const QString &megabytes : sizes) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QString::fromLocal8Bit(argv[0]),
                    {QStringLiteral("--once"), QString::number(qint64(megabytes.toDouble() * (1 << 20)))});
        child.waitForFinished(-1);
        failed |= child.exitCode();
    }
    return failed;
}
