/*
 * Lays out the worksheet page in the printer's device pixels and maps the plain picture into it.
 * Vertical sizes come from dpiY and horizontal ones from dpiX, so unequal resolutions keep the
 * page's proportions. Text is placed first, up to a limit; the picture then takes the room left,
 * and OnPage and PictureScale work from the box that PrintedPage returns.
 */
#include "printed_page.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace quadratic {

namespace {

int Rounded(double value) { return static_cast<int>(std::floor(value + 0.5)); }

}  // namespace

TPrintedPage PrintedPage(const TPaper& paper, std::size_t lineCount) {
  assert(paper.width > 0 && paper.height > 0 && paper.dpiX > 0 && paper.dpiY > 0);
  const int marginX = Rounded(kWorksheetMarginMm * paper.dpiX / 25.4);
  const int marginY = Rounded(kWorksheetMarginMm * paper.dpiY / 25.4);
  const int fontPixels = std::max(1, Rounded(kPrintedFontPoints * paper.dpiY / 72.0));
  const int lineStep = std::max(1, Rounded(fontPixels * 1.25));
  // Paper smaller than its two margins still leaves an area of one pixel each way.
  const int width = std::max(1, paper.width - 2 * marginX), height = std::max(1, paper.height - 2 * marginY);

  // The lines and the empty one under them leave the picture a third at least.
  const int keep = (height + 2) / 3;
  // The minus one pays for the empty line: with height 6072 and a step of 115, keep is 2024, 4048
  // / 115 gives 35, so 34 lines. On a very low page the result is -1, which must become 0 before
  // the cast to an unsigned type.
  const std::size_t most = static_cast<std::size_t>(std::max(0, (height - keep) / lineStep - 1));
  const std::size_t lines = std::min(lineCount, most);
  const int top = marginY + (lines > 0 ? static_cast<int>(lines + 1) * lineStep : 0);
  const int room = marginY + height - top;

  // The picture's proportion on paper, whatever the two resolutions.
  const double tallness =
      static_cast<double>(kWorksheetPictureHeight) / kWorksheetPictureWidth * paper.dpiY / paper.dpiX;
  TPrintedBox picture{marginX, top, width, Rounded(width * tallness)};
  if (picture.height > room) {
    picture.height = room;
    picture.width = std::min(width, Rounded(room / tallness));
    picture.left = marginX + (width - picture.width) / 2;
  }
  return {{marginX, marginY, width, static_cast<int>(lines) * lineStep}, fontPixels, lineStep, lines, picture};
}

TVectorPoint OnPage(const TPrintedBox& picture, const TVectorPoint& at) {
  return {picture.left + at.x * picture.width / kWorksheetPictureWidth,
          picture.top + at.y * picture.height / kWorksheetPictureHeight};
}

std::string PrintFailureText(std::string_view reason) { return "Не удалось напечатать лист: " + std::string(reason); }

double PictureScale(const TPrintedBox& picture) { return static_cast<double>(picture.width) / kWorksheetPictureWidth; }

}  // namespace quadratic
