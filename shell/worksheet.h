// The printed worksheet, the same page from every front end: one A4 page
// with the output box's lines at the top and the current function's graph
// at the bottom, as vector drawing. Sizes are millimetres from the paper's
// top-left corner; a front end turns them into its printer's device units
// (mm x dots per inch / 25.4) and brings its fixed-pitch font and its
// picture.
//
// The font: the largest size from 10 pt down in steps of 0.5 pt, 6 pt the
// smallest, at which every line the page prints fits its row; the rows
// follow the size (1.2 times it apart, as many as fit above the picture
// with one free below them). Only at 6 pt is a longer line cut, to its
// first columns - 1 characters and "…". On A4 with 20 mm margins:
//   10 pt: 80 columns, 25 rows     9.5: 84, 26     9: 88, 28     8.5: 94, 29
//    8 pt: 100, 31     7.5: 106, 34     7: 114, 36     6.5: 123, 39
//    6 pt: 133 columns, 42 rows
//
//   Worksheet(<the defaults' 16 lines, the longest 55>)  -> 10 pt, as they stand
//   Worksheet(<1, 2, 5: 19 lines, the longest 70>)       -> 10 pt, as they stand
//   Worksheet(<59, -198, 185: 19 lines, two of 101, as
//       "        x4 = 2.67796610169492,  y4 = 77.8813559322034        E ( ... )">)
//                                                      -> 7.5 pt, 106 columns, whole
//   Worksheet(<Properties with a 300-character text for a: a header of 337>)
//                                                      -> 6 pt; the header's row is its
//                                                         first 132 characters and "…"
//   Worksheet(<30 short lines>)                       -> 10 pt: the first 24 and "…"
//   Worksheet(<30 lines, the 27th of 101 characters>) -> 10 pt: the 27th is not printed
//   Worksheet(<30 lines, the 20th of 101 characters>) -> 7.5 pt: its 34 rows hold all 30
//
//   WorksheetLayout(807, 692)      (A4, 20 mm margins, 10 pt)
//       -> text 20, 20, 170 x 257; rows 4.2333 mm apart (12 pt), 25 rows of
//          80 columns; picture 20, 131.2255, 170 x 145.7745, a pixel of it
//          0.21066 mm each way
//   WorksheetRow(u"     y = -1 x^2 + 6 x -5", 80) -> the same text
//   WorksheetRow(<100 sevens>, 80)               -> 79 sevens and "…"
//   WorksheetRows(<30 lines>, layout)            -> the first 24 rows and "…"
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quadratic {

struct TPageSize {
  double width, height;  // mm
};
inline constexpr TPageSize kA4{210, 297};

struct TPageBox {
  double left, top, width, height;  // mm
};
struct TPagePoint {
  double x, y;  // mm
};

// The font sizes tried, in points, largest first.
struct TWorksheetSizes {
  double largest, step, smallest;
};
inline constexpr TWorksheetSizes kWorksheetSizes{10, 0.5, 6};

struct TWorksheetLayout {
  TPageSize page;
  double fontPoints;
  // Where the rows go: row i's top edge lies i x rowPitch below text.top,
  // its text starting at text.left, drawn from the top of its row.
  TPageBox text;
  double rowPitch;  // mm, 1.2 times the font's size
  int rows;         // that fit above the picture with one row free below them
  int columns;      // characters of the font that fit across text.width
  // The window's picture, scaled to the text's width with its own shape,
  // standing on the bottom margin; a pixel of it is picturePixel mm across
  // and down.
  TPageBox picture;
  double picturePixel;
};

// A fixed-pitch face, so that the report's blanks line its numbers up as in
// the box and a text taken out of the page keeps every blank. Courier New is
// on every Windows; elsewhere the front end asks for it with a fixed-pitch
// hint and takes the system's stand-in.
inline constexpr std::string_view kWorksheetFontFace = "Courier New";
// The advance of every character of such a face, in ems: the widest of
// those a front end may get (Courier New, Liberation Mono, Noto Sans Mono:
// 0.6; DejaVu Sans Mono 0.602), so that no row runs into the margin.
inline constexpr double kFixedPitchAdvance = 0.602;
inline constexpr double kWorksheetMargin = 20;  // mm, every side

// The print job's name, as the printer's queue shows it (UTF-8).
inline constexpr std::string_view kWorksheetTitle = "Квадратичная функция";
// What the error box says when the page could not be printed, with the
// reason the system or the front end gives:
//   PrintFailureText("The printer name is invalid.")
//       -> "Не удалось напечатать лист: The printer name is invalid."
std::string PrintFailureText(std::string_view reason);

// The page for a picture of pictureWidth x pictureHeight pixels (the graph
// window's client size; only their ratio counts) at one font size.
TWorksheetLayout WorksheetLayout(int pictureWidth, int pictureHeight, const TPageSize& page = kA4,
                                 double margin = kWorksheetMargin, double fontPoints = kWorksheetSizes.largest);

// A pixel of the picture (from its top-left corner, y down) on the page.
TPagePoint PictureOnPage(const TWorksheetLayout& layout, double x, double y);

// A line as its row prints it: each character below U+0020 (a tab, say) as
// one blank; a line of more than `columns` characters cut to its first
// columns - 1 and "…". Characters, not UTF-16 units: no pair is split and
// each counts once. Only the first columns + 1 characters are read, so a
// line of any length costs the same.
std::u16string WorksheetRow(std::u16string_view line, int columns);

// The rows of the page for the box's lines (the empty piece after the last
// line break is no line): every line when they fit in layout.rows; more
// lines than that give the first rows - 1 and a last row "…". Only the
// first rows + 1 lines are read, so a caller need pass no more.
std::vector<std::u16string> WorksheetRows(const std::vector<std::u16string_view>& lines,
                                          const TWorksheetLayout& layout);

// The page for the box's lines, at the largest of `sizes` whose rows hold
// every line printed (at the smallest, whatever they hold), and its rows.
struct TWorksheet {
  TWorksheetLayout layout;
  std::vector<std::u16string> rows;
};
TWorksheet Worksheet(const std::vector<std::u16string_view>& lines, int pictureWidth, int pictureHeight,
                     const TPageSize& page = kA4, double margin = kWorksheetMargin,
                     const TWorksheetSizes& sizes = kWorksheetSizes);

// How many of the box's lines Worksheet reads at most (the rows at the
// smallest size and one more), so a caller need take no more from its box.
std::size_t WorksheetLinesRead(int pictureWidth, int pictureHeight, const TPageSize& page = kA4,
                               double margin = kWorksheetMargin, const TWorksheetSizes& sizes = kWorksheetSizes);

}  // namespace quadratic
