// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The command boundary: whatever a command throws stops here and becomes the
// error box, so that no exception crosses a Qt frame.
#include "shell/commands/CommandBoundary.h"

#include "core/Score.h"
#include "shell/text/BidiText.h"
#include "shell/boxes/BoxBlocking.h"
#include "shell/boxes/MessageBoxes.h"

#include <QString>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <typeinfo>

QString describeFailure(std::exception_ptr failure, QString *kind)
{
    auto demangle = [](const char *name) {
        int status = 0;
        std::unique_ptr<char, void (*)(void *)> d(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                  std::free);
        return QString::fromUtf8(status == 0 && d ? d.get() : name);
    };
    try {
        std::rethrow_exception(failure);
    } catch (const EConvertError &e) {
        // The whole text: what() would end at a NUL byte of the score. The
        // score is set apart from the words around it, which it must not
        // turn round.
        if (kind)
            *kind = demangle(typeid(e).name());
        return withUserTextIsolated(QString::fromStdString(e.message()), kConvertErrorMessage.before,
                                    kConvertErrorMessage.after);
    } catch (const std::bad_alloc &e) {
        // A command that could not have its memory: said in the program's
        // words, and the program goes on with what it held.
        if (kind)
            *kind = demangle(typeid(e).name());
        return QStringLiteral("Не хватает памяти");
    } catch (const std::exception &e) {
        if (kind)
            *kind = demangle(typeid(e).name());
        return QString::fromUtf8(e.what());
    } catch (...) {
        const std::type_info *t = abi::__cxa_current_exception_type();
        if (kind)
            *kind = t ? demangle(t->name()) : QStringLiteral("unknown");
        return QStringLiteral("Неизвестная ошибка");
    }
}

void runCommand(const std::function<void()> &command, const std::function<void()> &show) noexcept
{
    // Keys and clicks cannot reach a window behind an open box, but a screen
    // reader's press or a queued signal can: the box answers alone.
    if (boxOpenOver())
        return;
    std::optional<QString> failure;
    try {
        command();
    } catch (...) {
        try {
            failure = describeFailure(std::current_exception());
        } catch (...) {}
    }
    if (show) {
        try {
            show();
        } catch (...) {
            try {
                if (!failure)
                    failure = describeFailure(std::current_exception());
            } catch (...) {}
        }
    }
    if (failure) {
        try {
            ShowError(*failure);
        } catch (...) {}
    }
}
