// The main window's four commands, apart from any window system: each
// takes what the front end read from its controls and gives what the front
// end must show. A front end calls them from its buttons and only moves text
// in and out of its controls:
//
//   Solve       lines = SolveCommand(Quad, {Edit1, Edit2, Edit3});
//               clear the output box, add the lines. A text that does not
//               convert throws EConvertError first: the box stays as it was
//               and the error goes on to the error box.
//   Properties  lines = PropertiesCommand(Quad, {Edit1, Edit2, Edit3}); the same.
//   Graph       place = NextGraphPlace(client width, client height); a new
//               graph window, its outer frame's top-left corner there, shown
//               in front.
//   Exit        close the main window, which ends the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quadratic.h"

namespace quadratic {

// The three coefficient texts exactly as typed (UTF-8, untrimmed).
struct TCoefficientTexts {
  std::string_view a, b, c;
};

// Solves into `quad` and gives the solution report's lines; "Ошибка! а = 0"
// alone for a zero a. Throws EConvertError for a text that does not
// convert, having written only what the solver wrote before it.
//   {"-1", "6", "-5"} -> the 16 lines from "Задание:" to the empty line
//   {"0", "x", ""}    -> {"Ошибка! а = 0"}
//   {"2", "abc", "1"} -> throws "'abc' is not a valid floating point value"
std::vector<std::string> SolveCommand(TQuadratic& quad, const TCoefficientTexts& texts);

// The properties report of the record as the last Solve left it, under a
// header with the texts as they stand now; converts nothing, never fails.
std::vector<std::string> PropertiesCommand(const TQuadratic& quad, const TCoefficientTexts& texts);

// The same two as the output box's whole text, every line followed by
// "\n", written over `text`; its room is kept, so a front end that keeps one
// text for its box makes no garbage. A refused text throws before `text` is
// touched.
//   SolveCommand(Quad, {"-1", "6", "-5"}, text) -> text "Задание:\n ... С ( 3, 4 )\n\n"
void SolveCommand(TQuadratic& quad, const TCoefficientTexts& texts, std::string& text);
void PropertiesCommand(const TQuadratic& quad, const TCoefficientTexts& texts, std::string& text);

// Where the next graph window's outer frame goes, in screen pixels: its top
// edge drawn first, from the main window's client width, then its left edge
// from the client height, each RandomBelow(size / 2 rounded half to even).
// The first four presses of a run at a client of 648 x 428 give (left, top)
// (6, 0), (43, 278), (143, 88), (34, 103); at 648 x 421 (6, 0), (42, 278),
// (141, 88), (33, 103).
struct TScreenPoint {
  int left, top;
};
TScreenPoint NextGraphPlace(std::uint32_t clientWidth, std::uint32_t clientHeight);

}  // namespace quadratic
