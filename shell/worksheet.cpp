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

}  // namespace

TWorksheetLayout WorksheetLayout(int pictureWidth, int pictureHeight, const TPageSize& page, double margin,
                                 double fontPoints) {
  assert(pictureWidth > 0 && pictureHeight > 0 && fontPoints > 0);
  assert(page.width > 2 * margin && page.height > 2 * margin);
  TWorksheetLayout layout{};
  layout.page = page;
  layout.text = {margin, margin, page.width - 2 * margin, page.height - 2 * margin};
  layout.rowPitch = fontPoints * kRowPitchPerPoint * kMillimetresPerPoint;
  const double advance = fontPoints * kFixedPitchAdvance * kMillimetresPerPoint;
  layout.columns = static_cast<int>(std::floor(layout.text.width / advance));

  const double pictureHeightMm = layout.text.width * pictureHeight / pictureWidth;
  layout.picture = {layout.text.left, layout.text.top + layout.text.height - pictureHeightMm, layout.text.width,
                    pictureHeightMm};
  const double above = layout.picture.top - layout.text.top;
  layout.rows = std::max(0, static_cast<int>(std::floor(above / layout.rowPitch)) - 1);
  return layout;
}

std::u16string WorksheetRow(std::u16string_view line, int columns) {
  assert(columns > 0);
  std::u16string row;
  std::size_t at = 0;
  int shown = 0;
  std::size_t cut = 0;  // where the first columns - 1 characters end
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
  const std::size_t rows = static_cast<std::size_t>(layout.rows);
  const bool fits = lines.size() <= rows;
  const std::size_t shown = fits ? lines.size() : rows == 0 ? 0 : rows - 1;
  std::vector<std::u16string> out;
  out.reserve(fits ? shown : rows);
  for (std::size_t i = 0; i < shown; ++i) out.push_back(WorksheetRow(lines[i], layout.columns));
  if (!fits && rows > 0) out.emplace_back(1, kEllipsis);
  return out;
}

}  // namespace quadratic
