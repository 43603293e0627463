// What the main window gives a screen reader beyond its controls' own
// texts, the same for every front end: the output box's text with its
// picture-signs said in words (kSpokenSigns), the words that tell a command
// has filled the box, and what went wrong when a coefficient was refused.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "main_window_design.h"

namespace quadratic {

// A text as said, and where each replaced stretch lies in the shown text
// and in the said one (UTF-16 units), in order, so that the offsets of a
// caret or a selection go both ways.
struct TSaidStretch {
  std::size_t shown, shownLength, said, saidLength;
};
struct TSaidText {
  std::u16string text;
  std::vector<TSaidStretch> stretches;
};

//   u"( - ~ ; 4 ]"   -> u"( −∞ ; 4 ]",  one stretch {2, 3, 2, 2}
//   u"1 x^2\n"       -> u"1 x в квадрате\n", one stretch {2, 3, 2, 12}
//   u"Задание:"      -> unchanged, no stretch
TSaidText SaidText(std::u16string_view shown);

// An offset of one text in the other. Outside the stretches the texts are
// the same, shifted; an offset inside a stretch goes to the start of its
// counterpart, or to its end when `towardEnd` (the end of a selection).
//   SaidOffset(said of u"( - ~ ; 4 ]", 5)  -> 4   (the blank after "~")
//   SaidOffset(same, 3)                    -> 2,  towardEnd -> 4
//   ShownOffset(same, 3)                   -> 2,  towardEnd -> 5
std::size_t SaidOffset(const TSaidText& said, std::size_t shown, bool towardEnd = false);
std::size_t ShownOffset(const TSaidText& said, std::size_t saidOffset, bool towardEnd = false);

// What a screen reader says, without the focus moving, when Solve or
// Properties has filled the output box with `lines`: that the result is
// ready and its first line that matters, signs in words. For Solve that is
// the roots (or that there are none, or the zero-a line of a one-line
// report), for Properties the first line that is not empty.
//   cmSolve, the defaults' 16 lines  -> "Решение готово. x1 = 1 и x2 = 5"
//   cmSolve, 1, -2, 1                -> "Решение готово. x1 = 1"
//   cmSolve, 1, 2, 5                 -> "Решение готово. Уравнение не имеет корней."
//   cmSolve, {"Ошибка! а = 0"}       -> "Решение готово. Ошибка! а = 0"
//   cmProperties, the defaults       -> "Свойства готовы. Свойства функции  y = -1 x в квадрате + 6 x -5 :"
std::string ResultAnnouncement(TCommand command, const std::vector<std::string>& lines);

// The error box's description, in words, of what went wrong: for the
// conversion error of a coefficient text, that box's name and "не число";
// "" for any other message. The solver reads a, then b, then c and stops at
// the first that does not convert, so the first box whose text the message
// names is the one that failed.
//   ("'abc' is not a valid floating point value", {"abc", "6", "-5"}) -> "Коэффициент a: не число"
//   ("'abc' is not a valid floating point value", {"2", "abc", "abc"}) -> "Коэффициент b: не число"
//   ("Не удалось сохранить рисунок ...", any texts)                    -> ""
std::string RefusalDescription(std::string_view message, const TCoefficientTexts& texts);

}  // namespace quadratic
