// The worksheet: one printed page with the output box's lines and, under
// them, the graph of the current function, as a teacher hands out the
// worked solution. The same page on every front end: each brings its
// printer's paper and draws what this lays out, the lines in the text font
// from their tops, then the graph's plain picture (the vector picture of
// the 807 x 692 window at 96 dpi, captions placed with its 11-pixel font)
// scaled into its box, as vector shapes.
//
// Lengths are the printer's device pixels from the paper's top-left corner:
//   - a margin of kWorksheetMarginMm on every side;
//   - the text font: kPrintedFontFace, regular, black, its characters
//     kPrintedFontPoints high (without the internal leading); a line
//     every 1.25 times that;
//   - the lines from the top margin down, each cut at the right margin;
//   - under the last line one empty line, then the picture: as wide as the
//     margins allow and as tall as its proportion asks, or less in both when
//     the page has no room below the lines, then centred across; with no
//     line it starts at the top margin;
//   - the picture keeps at least a third of the height between the
//     margins: lines that would leave it less are not printed.
//
// A4 portrait at 600 dpi (4961 x 7016 device pixels), the 16 lines of the
// defaults' solution:
//   margins 472; font 92, a line every 115, the lines' tops 472, 587, ...,
//   2197; the picture at 472, 2427, 4017 x 3445, so 4.978 device pixels to a
//   pixel of the window; at most 34 lines
// The same paper in landscape (7016 x 4961): the picture at 2305, 2427,
// 2405 x 2062, centred; at most 22 lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "vector_picture.h"

namespace quadratic {

inline constexpr int kWorksheetMarginMm = 20;
// The output box's face, at a size for paper.
inline constexpr std::string_view kPrintedFontFace = "MS Sans Serif";
inline constexpr int kPrintedFontPoints = 11;
// The print job's name, as the printer's queue shows it (UTF-8).
inline constexpr std::string_view kWorksheetTitle = "Квадратичная функция";
// What the error box says when the page could not be printed, with the
// system's reason: "Не удалось напечатать лист: <reason>".
std::string PrintFailureText(std::string_view reason);

// The paper in device pixels and its resolution.
struct TPaper {
  int width, height;
  int dpiX, dpiY;
};

struct TPrintedBox {
  int left, top, width, height;
};

struct TPrintedPage {
  TPrintedBox text;          // the lines' column; each line is cut at its right edge
  int fontPixels;         // the text font's character height
  int lineStep;           // from one line's top to the next
  std::size_t lineCount;  // how many lines are printed, from the first
  TPrintedBox picture;       // where the plain picture goes
};

// The page for a report of lineCount lines. Asserts a paper of at least
// one pixel each way and a positive resolution.
TPrintedPage PrintedPage(const TPaper& paper, std::size_t lineCount);

// The plain picture's size, in pixels of the window at 96 dpi.
inline constexpr int kWorksheetPictureWidth = kGraphClientWidth, kWorksheetPictureHeight = kGraphClientHeight;

// A point of the plain picture on the page, and how many device pixels a
// pixel of the picture takes across (for widths, radii and the font).
TVectorPoint OnPage(const TPrintedBox& picture, const TVectorPoint& at);
double PictureScale(const TPrintedBox& picture);

}  // namespace quadratic
