// How a screen reader is to say the signs the reports and the graph's
// formula draw as pictures: "~" for infinity, "U" for the union of two
// intervals, "x^2" for x squared. The texts on the screen keep their signs;
// what goes to a screen reader says what they mean, with the signs its own
// dictionaries name (speech-dispatcher reads "−∞" as "минус бесконечность"
// and "∪" as "объединение") and words where they would name the wrong thing
// ("²" is "надстрочный знак 2").
//
//   "( - ~ ; 4 ]"                      -> "( −∞ ; 4 ]"
//   "[ 3; + ~ )"                       -> "[ 3; +∞ )"
//   "( - ~ ; 1 )U( 5 ; + ~ )"          -> "( −∞ ; 1 )∪( 5 ; +∞ )"
//   "y = -1 x^2 + 6 x -5"              -> "y = -1 x в квадрате + 6 x -5"
//   "Задание:", "~", "-5"              -> unchanged
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quadratic {

// Each sign as the texts draw it and as it is said, UTF-8. The drawn forms
// are ASCII and none is a part of another, so a text is read left to right
// taking the first that matches.
struct TSpokenSign {
  std::string_view drawn, said;
};
inline constexpr std::array<TSpokenSign, 4> kSpokenSigns = {{
    {"- ~", "−∞"},
    {"+ ~", "+∞"},
    {")U(", ")∪("},
    {"x^2", "x в квадрате"},
}};

// The text (UTF-8) with every drawn sign replaced by what it means.
std::string SpokenSigns(std::string_view text);

}  // namespace quadratic
