/*
 * Rewrites shown text for speech and keeps the map between the two versions. SaidText records a
 * stretch for each sign it replaces, and SaidOffset and ShownOffset search those stretches through
 * one shared routine, with the two sides swapped. The announcement picks lines from a finished
 * report and puts their signs into words last, so its comparisons see the lines as shown. The
 * refusal text is found by matching the message against the coefficient texts in turn.
 */
#include "spoken_text.h"

#include <algorithm>
#include <array>
#include <utility>

#include "error_box_text.h"
#include "number_text.h"
#include "spoken_signs.h"

namespace quadratic {

namespace {

struct TSign16 {
  std::u16string drawn, said;
};

// The table is converted to UTF-16 once, on the first call, and shared by later ones.
const std::array<TSign16, kSpokenSigns.size()>& Signs16() {
  static const std::array<TSign16, kSpokenSigns.size()> signs = [] {
    std::array<TSign16, kSpokenSigns.size()> out;
    for (std::size_t i = 0; i < kSpokenSigns.size(); ++i)
      out[i] = {Utf16FromUtf8(kSpokenSigns[i].drawn), Utf16FromUtf8(kSpokenSigns[i].said)};
    return out;
  }();
  return signs;
}

// `from` and `to` pick the side of the stretches an offset is given in and
// the side it is wanted in.
std::size_t Translate(const TSaidText& said, std::size_t offset, bool towardEnd, std::size_t TSaidStretch::*from,
                      std::size_t TSaidStretch::*fromLength, std::size_t TSaidStretch::*to,
                      std::size_t TSaidStretch::*toLength) {
  // The last stretch that starts before the offset.
  const auto after = std::upper_bound(said.stretches.begin(), said.stretches.end(), offset,
                                      [&](std::size_t o, const TSaidStretch& s) { return o <= s.*from; });
  // No stretch starts before the offset, so nothing has shifted yet. An offset exactly at a
  // stretch's start does not count as inside it, and goes to the counterpart's start even with
  // `towardEnd`.
  if (after == said.stretches.begin()) return offset;
  const TSaidStretch& s = *std::prev(after);
  if (offset < s.*from + s.*fromLength) return towardEnd ? s.*to + s.*toLength : s.*to;
  // Past the stretch, the distance from its end is kept: with {2, 3, 2, 2}, shown offset 8 gives 8
  // - 5 + 4 = 7.
  return offset - (s.*from + s.*fromLength) + (s.*to + s.*toLength);
}

std::string_view Trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

// substr stops at the text's end, so a text shorter than `start` simply compares unequal.
bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

}  // namespace

TSaidText SaidText(std::u16string_view shown) {
  TSaidText said;
  said.text.reserve(shown.size());
  for (std::size_t i = 0; i < shown.size();) {
    // The search does not stop at a match: where several signs fit here, the last in the table
    // wins.
    const TSign16* sign = nullptr;
    // Every drawn sign is ASCII: only an ASCII character can start one.
    if (shown[i] < 0x80)
      for (const TSign16& s : Signs16())
        if (shown.substr(i, s.drawn.size()) == s.drawn) sign = &s;
    if (!sign) {
      said.text += shown[i++];
      continue;
    }
    // Recorded before the words are appended, while the size of said.text is still the stretch's
    // start. Going left to right keeps the stretches sorted on both sides, as the binary search in
    // Translate needs.
    said.stretches.push_back({i, sign->drawn.size(), said.text.size(), sign->said.size()});
    said.text += sign->said;
    // A drawn sign must not be empty, or the loop would never move on.
    i += sign->drawn.size();
  }
  return said;
}

std::size_t SaidOffset(const TSaidText& said, std::size_t shown, bool towardEnd) {
  return Translate(said, shown, towardEnd, &TSaidStretch::shown, &TSaidStretch::shownLength, &TSaidStretch::said,
                   &TSaidStretch::saidLength);
}

std::size_t ShownOffset(const TSaidText& said, std::size_t saidOffset, bool towardEnd) {
  return Translate(said, saidOffset, towardEnd, &TSaidStretch::said, &TSaidStretch::saidLength, &TSaidStretch::shown,
                   &TSaidStretch::shownLength);
}

std::string ResultAnnouncement(TCommand command, const std::vector<std::string>& lines) {
  std::string matters;
  if (command == cmSolve)
    for (const std::string& line : lines) {
      const std::string_view text = Trimmed(line);
      // Both roots may pass, and are then joined by " и " in the order of the report.
      if (!StartsWith(text, "x1 = ") && !StartsWith(text, "x2 = ") && text != "Уравнение не имеет корней.") continue;
      if (!matters.empty()) matters += " и ";
      matters += text;
    }
  // Properties always comes here, and Solve does when no line matched, as with a report of the
  // zero-a line alone.
  if (matters.empty())
    for (const std::string& line : lines)
      if (const std::string_view text = Trimmed(line); !text.empty()) {
        matters = text;
        break;
      }
  std::string out = command == cmProperties ? "Свойства готовы." : "Решение готово.";
  if (!matters.empty()) {
    out += ' ';
    out += SpokenSigns(matters);
  }
  return out;
}

std::string RefusalDescription(std::string_view message, const TCoefficientTexts& texts) {
  const std::pair<TControlId, std::string_view> boxes[] = {{ciEdit1, texts.a}, {ciEdit2, texts.b}, {ciEdit3, texts.c}};
  for (const auto& [box, text] : boxes)
    if (IsRejectionOf(message, text)) return std::string(kMainControls[box].accessibleName) + ": не число";
  return {};
}

}  // namespace quadratic
