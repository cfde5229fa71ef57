// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// Where a window's commands run: nothing they throw escapes into Qt.

#include <QString>

#include <exception>
#include <functional>

// Runs one command of a window. Whatever escapes it is caught here; `show`
// runs either way, so the window shows what the command wrote before it
// failed, and then a failure goes to the error box. Nothing escapes into Qt.
// While a modal box is open no command runs: neither step does.
void runCommand(const std::function<void()> &command, const std::function<void()> &show = {}) noexcept;

// The message a failure carries; `kind`, when given, receives the name of
// its type ("EConvertError").
QString describeFailure(std::exception_ptr failure, QString *kind = nullptr);
