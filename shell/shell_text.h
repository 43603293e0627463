// The shell's plain text rules, the same for every front end: the
// application title and the decimal mark. Each front end brings what only
// its platform knows (file names, lower case, the locale).
#pragma once

#include <string>
#include <string_view>

namespace quadratic {

// Lower case as the platform has it, for a whole text.
using TLowerCase = std::u16string (*)(std::u16string_view text);

// The executable's file name (without its directory) cut before its first
// full stop, every character after the first turned to lower case by
// `lower`; the first keeps its case: "SOLVER.V2.EXE" gives "Solver".
std::u16string TitleFromFileName(std::u16string_view fileName, TLowerCase lower);

// The first character of the locale's decimal point, "." when there is none
// or it is not an ASCII character (the number texts take one byte).
char DecimalMarkFrom(std::u16string_view decimalPoint);

}  // namespace quadratic
