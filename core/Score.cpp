// Placeholder until the conversion lands; every call fails loudly.
#include "core/Score.h"

static char g_separator = '.';
void SetDecimalSeparator(char separator) { g_separator = separator; }
char DecimalSeparator() { return g_separator; }
long double ScoreToNumber(std::string_view) { throw std::logic_error("ScoreToNumber is not built yet"); }
