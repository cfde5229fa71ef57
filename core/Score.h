#pragma once
// Score conversion: a score text becomes an 80-bit extended value by a fixed
// sequence of x87 steps, so that every machine agrees on who advances.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// A score text that is not a number, or whose value overflows.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(std::string message)
        : std::runtime_error(message), m_message(std::make_shared<const std::string>(std::move(message)))
    {}

    // The whole message shown to the user, every byte of the text in it.
    // what() is the same as a C string, so it ends at a NUL of the text.
    const std::string &message() const noexcept { return *m_message; }

private:
    // Shared, so that copying the error cannot throw.
    std::shared_ptr<const std::string> m_message;
};
static_assert(std::is_nothrow_copy_constructible_v<EConvertError>);

// Converts one score text; throws EConvertError with
// "'<text>' is not a valid floating point value" when it is rejected.
long double ScoreToNumber(std::string_view text);

// The decimal separator that ScoreToNumber accepts (one byte, "." at start).
// It is process-wide rather than an argument: ScoreToNumber takes the text
// alone, and the separator is the user's locale's, one for the whole
// program, which the shell sets at start and again when the locale changes
// (shell/DecimalSeparator.h). Only the one user-interface thread touches it.
void SetDecimalSeparator(char separator);
char DecimalSeparator();
