#pragma once
// Score conversion: a score text becomes an 80-bit extended value by a fixed
// sequence of x87 steps, so that every machine agrees on who advances.

#include <stdexcept>
#include <string>
#include <string_view>

// A score text that is not a number, or whose value overflows.
// message() is the whole message shown to the user, NUL bytes included;
// what() stops at the first NUL.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string &message) : std::runtime_error(message), m_message(message) {}

    const std::string &message() const noexcept { return m_message; }

private:
    std::string m_message;
};

// Converts one score text; throws EConvertError with
// "'<text>' is not a valid floating point value" when it is rejected.
long double ScoreToNumber(std::string_view text);

// The decimal separator that ScoreToNumber accepts (one byte, "." at start).
void SetDecimalSeparator(char separator);
char DecimalSeparator();
