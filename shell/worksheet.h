// The printed worksheet, the same page from every front end: one A4 page
// with the output box's lines at the top and the current function's graph
// at the bottom, as vector drawing. Sizes are millimetres from the paper's
// top-left corner; a front end turns them into its printer's device units
// (mm x dots per inch / 25.4) and brings its fixed-pitch font and its
// picture.
//
//   WorksheetLayout(807, 692)      (A4, 20 mm margins, 10 pt)
//       -> text 20, 20, 170 x 257; rows 4.2333 mm apart (12 pt), 25 rows of
//          80 columns; picture 20, 131.2255, 170 x 145.7745
//   WorksheetRow(u"     y = -1 x^2 + 6 x -5", 80) -> the same text
//   WorksheetRow(<100 sevens>, 80)               -> 79 sevens and "…"
//   WorksheetRows(<30 lines>, layout)            -> the first 24 rows and "…"
#pragma once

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

struct TWorksheetLayout {
  TPageSize page;
  // Where the rows go: row i's top edge lies i x rowPitch below text.top,
  // its text starting at text.left, drawn from the top of its row.
  TPageBox text;
  double rowPitch;  // mm, 1.2 times the font's size
  int rows;         // that fit above the picture with one row free below them
  int columns;      // characters of the font that fit across text.width
  // The window's picture, scaled to the text's width with its own shape,
  // standing on the bottom margin.
  TPageBox picture;
};

// A fixed-pitch face, so that the report's blanks line its numbers up as in
// the box and a text taken out of the page keeps every blank. Courier New is
// on every Windows; elsewhere the front end asks for it with a fixed-pitch
// hint and takes the system's stand-in.
inline constexpr std::string_view kWorksheetFontFace = "Courier New";
inline constexpr double kWorksheetFontPoints = 10;
// The advance of every character of such a face, in ems (Courier New,
// Liberation Mono: 0.6; DejaVu Sans Mono 0.602, which 80 columns still hold).
inline constexpr double kFixedPitchAdvance = 0.6;
inline constexpr double kWorksheetMargin = 20;  // mm, every side

// The page for a picture of pictureWidth x pictureHeight pixels (the graph
// window's client size; only their ratio counts).
TWorksheetLayout WorksheetLayout(int pictureWidth, int pictureHeight, const TPageSize& page = kA4,
                                 double margin = kWorksheetMargin, double fontPoints = kWorksheetFontPoints);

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

}  // namespace quadratic
