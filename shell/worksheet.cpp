/*
 * Lays out one printed page. The picture is scaled to the text width and stood on the bottom
 * margin, and the height left above it decides how many rows of text a font size gives. The size
 * search measures each line once, in characters, and compares those lengths with the columns of
 * each size from the largest down. The lines are then turned into rows with the layout it settled
 * on. Nothing is kept between calls: results travel in the returned structs, in millimetres.
 */
#include "worksheet.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace quadratic {

namespace {

constexpr double kMillimetresPerPoint = 25.4 / 72;
constexpr double kRowPitchPerPoint = 1.2;
constexpr char16_t kEllipsis = u'…';

bool StartsPair(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool EndsPair(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The characters of a line as WorksheetRow counts them, up to `most`.
std::size_t CharactersUpTo(std::u16string_view line, std::size_t most) {
  std::size_t count = 0;
  // A surrogate pair advances two units and counts once; an unpaired surrogate advances one and
  // counts too. WorksheetRow steps the same way, so a length measured here agrees with the cut
  // made there.
  for (std::size_t at = 0; at < line.size() && count < most; ++count)
    at += StartsPair(line[at]) && at + 1 < line.size() && EndsPair(line[at + 1]) ? 2 : 1;
  return count;
}

// How many of `lines` the rows show, the "…" row apart.
std::size_t LinesShown(std::size_t lines, int rows) {
  const std::size_t most = static_cast<std::size_t>(rows);
  // Too many lines cost one row for the ellipsis: 30 lines in 25 rows show 24. Zero rows is tested
  // first because most - 1 would wrap around in size_t.
  return lines <= most ? lines : most == 0 ? 0 : most - 1;
}

}  // namespace

std::string PrintFailureText(std::string_view reason) { return "Не удалось напечатать лист: " + std::string(reason); }

TWorksheetLayout WorksheetLayout(int pictureWidth, int pictureHeight, const TPageSize& page, double margin,
                                 double fontPoints) {
  assert(pictureWidth > 0 && pictureHeight > 0 && fontPoints > 0);
  assert(page.width > 2 * margin && page.height > 2 * margin);
  TWorksheetLayout layout{};
  layout.page = page;
  layout.fontPoints = fontPoints;
  layout.text = {margin, margin, page.width - 2 * margin, page.height - 2 * margin};
  layout.rowPitch = fontPoints * kRowPitchPerPoint * kMillimetresPerPoint;
  const double advance = fontPoints * kFixedPitchAdvance * kMillimetresPerPoint;
  layout.columns = std::max(1, static_cast<int>(std::floor(layout.text.width / advance)));

  layout.picturePixel = layout.text.width / pictureWidth;
  const double pictureHeightMm = layout.picturePixel * pictureHeight;
  layout.picture = {layout.text.left, layout.text.top + layout.text.height - pictureHeightMm, layout.text.width,
                    pictureHeightMm};
  const double above = layout.picture.top - layout.text.top;
  // With 111.2255 mm above the picture and a pitch of 4.2333 mm, 26.27 pitches fit: 26, less the
  // free row, is 25. A tall picture can make `above` negative, which the clamp turns into no rows.
  layout.rows = std::max(0, static_cast<int>(std::floor(above / layout.rowPitch)) - 1);
  return layout;
}

TPagePoint PictureOnPage(const TWorksheetLayout& layout, double x, double y) {
  return {layout.picture.left + x * layout.picturePixel, layout.picture.top + y * layout.picturePixel};
}

std::u16string WorksheetRow(std::u16string_view line, int columns) {
  assert(columns > 0);
  std::u16string row;
  std::size_t at = 0;
  int shown = 0;
  std::size_t cut = 0;  // where the first columns - 1 characters end
  // Reads one character beyond `columns`, which tells a line that just fits from one that is too
  // long. With 3 columns, "abcde" is read as far as "abcd", then resized to "ab" and given the
  // ellipsis. `cut` counts units of `row`, not characters, so a pair is kept or dropped whole.
  while (at < line.size() && shown <= columns) {
    if (shown == columns - 1) cut = row.size();
    const char16_t unit = line[at++];
    row += unit < 0x20 ? u' ' : unit;
    if (StartsPair(unit) && at < line.size() && EndsPair(line[at])) row += line[at++];
    ++shown;
  }
  if (shown > columns) {
    row.resize(cut);
    row += kEllipsis;
  }
  return row;
}

std::vector<std::u16string> WorksheetRows(const std::vector<std::u16string_view>& lines,
                                          const TWorksheetLayout& layout) {
  const std::size_t shown = LinesShown(lines.size(), layout.rows);
  const bool fits = shown == lines.size();
  std::vector<std::u16string> out;
  out.reserve(fits ? shown : static_cast<std::size_t>(layout.rows));
  for (std::size_t i = 0; i < shown; ++i) out.push_back(WorksheetRow(lines[i], layout.columns));
  if (!fits && layout.rows > 0) out.emplace_back(1, kEllipsis);
  return out;
}

TWorksheet Worksheet(const std::vector<std::u16string_view>& lines, int pictureWidth, int pictureHeight,
                     const TPageSize& page, double margin, const TWorksheetSizes& sizes) {
  assert(sizes.step > 0 && sizes.smallest > 0 && sizes.largest >= sizes.smallest);
  const TWorksheetLayout smallest = WorksheetLayout(pictureWidth, pictureHeight, page, margin, sizes.smallest);
  // Each line's length once, no further than the widest rows can hold.
  const std::size_t read = LinesShown(lines.size(), smallest.rows);
  // Clipped at one more than the widest column count, a length is still enough to fail every size.
  std::vector<std::size_t> lengths(read);
  for (std::size_t i = 0; i < read; ++i)
    lengths[i] = CharactersUpTo(lines[i], static_cast<std::size_t>(smallest.columns) + 1);

  // Counted from the largest, so that no step drifts.
  const int steps = static_cast<int>(std::floor((sizes.largest - sizes.smallest) / sizes.step + 1e-9));
  TWorksheetLayout layout = smallest;
  // With the default sizes (10 - 6) / 0.5 is 8, so nine sizes are tried. The 1e-9 keeps a quotient
  // that lands just under a whole number from losing its last step. If none fits, `layout` stays
  // at the smallest.
  for (int k = 0; k <= steps; ++k) {
    const TWorksheetLayout tried =
        WorksheetLayout(pictureWidth, pictureHeight, page, margin, sizes.largest - k * sizes.step);
    // A larger font has no more rows than the smallest, so `shown` stays within `lengths`.
    const std::size_t shown = LinesShown(lines.size(), tried.rows);
    const auto end = lengths.begin() + static_cast<std::ptrdiff_t>(shown);
    if (std::all_of(lengths.begin(), end,
                    [&](std::size_t n) { return n <= static_cast<std::size_t>(tried.columns); })) {
      layout = tried;
      break;
    }
  }
  return {layout, WorksheetRows(lines, layout)};
}

std::size_t WorksheetLinesRead(int pictureWidth, int pictureHeight, const TPageSize& page, double margin,
                               const TWorksheetSizes& sizes) {
  // The extra line is what shows that some were left over and the ellipsis row is due.
  return static_cast<std::size_t>(WorksheetLayout(pictureWidth, pictureHeight, page, margin, sizes.smallest).rows) + 1;
}

}  // namespace quadratic
