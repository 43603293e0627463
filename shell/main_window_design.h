// The main window as it was designed, once for every front end: the form,
// each control's kind, place, start text and font, the tab order, which
// command each button runs, and the names a screen reader gives them. A
// front end lays its window out from these tables and changes nothing of it
// later. Texts are UTF-8; places and sizes are pixels of a 96 dpi screen.
//
//   kMainControls[ciEdit1]   -> edit box at 56, 96, 65 x 28, "-1", Font.Height -16
//   kMainControls[ciButton3] -> button "Выход" at 512, 360 (8 pixels below Button2), Exit
//   TabOrder()               -> Edit1, Edit2, Edit3, Button1, Button2, Button3, RichEdit1, Button4
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace quadratic {

// The window itself. Left, top, width and height are the outer frame's; the
// client area inside it is 648 x 428.
struct TFormDesign {
  std::string_view caption;
  int left, top, width, height;
  int clientWidth, clientHeight;
  std::string_view fontFace;  // every control's face, in its own height and weight
  int fontHeight;             // the form's own font, regular; no text uses it
};
inline constexpr TFormDesign kMainForm{"Квадратичная функция", 224, 251, 656, 455, 648, 428, "MS Sans Serif", -11};

enum TControlKind { ckLabel, ckEdit, ckButton, ckOutputBox };

// What a button runs.
enum TCommand { cmNone, cmSolve, cmGraph, cmExit, cmProperties };

struct TControlDesign {
  std::string_view name;
  TControlKind kind;
  int left, top, width, height;  // a label's width and height are its text's at design time
  std::string_view text;         // at start
  // The font's height as the design gives it: negative, the characters'
  // height in pixels without the internal leading.
  int fontHeight;
  bool bold;
  int tabOrder;  // -1: not in the tab order
  TCommand onClick;
  // What a screen reader calls it, when not its text; empty for a control
  // that is not on the accessibility tree by itself (the small "2", which
  // the formula's name reads).
  std::string_view accessibleName;
};

// The controls in creation order, which is also the labels' painting order
// (later over earlier): the small "2" lies over the gap Label5 leaves after
// "ax", so that the line reads y = ax² + bx + c.
enum TControlId : std::size_t {
  ciLabel1,
  ciLabel2,
  ciLabel3,
  ciLabel4,
  ciLabel5,
  ciLabel6,
  ciEdit1,
  ciEdit2,
  ciEdit3,
  ciButton1,
  ciButton2,
  ciButton3,
  ciRichEdit1,
  ciButton4,
  kControlCount
};

inline constexpr std::array<TControlDesign, kControlCount> kMainControls = {{
    {"Label1", ckLabel, 136, 16, 229, 24, "Квадратичная функция", -21, true, -1, cmNone, "Квадратичная функция"},
    {"Label2", ckLabel, 32, 96, 12, 24, "a", -21, true, -1, cmNone, "a"},
    {"Label3", ckLabel, 32, 144, 13, 24, "b", -21, true, -1, cmNone, "b"},
    {"Label4", ckLabel, 32, 192, 12, 24, "c", -21, true, -1, cmNone, "c"},
    {"Label5", ckLabel, 376, 16, 145, 24, "y = ax  + bx + c", -21, true, -1, cmNone, "y = ax² + bx + c"},
    {"Label6", ckLabel, 432, 16, 8, 13, "2", -12, true, -1, cmNone, ""},
    {"Edit1", ckEdit, 56, 96, 65, 28, "-1", -16, false, 0, cmNone, "Коэффициент a"},
    {"Edit2", ckEdit, 56, 144, 65, 28, "6", -16, false, 1, cmNone, "Коэффициент b"},
    {"Edit3", ckEdit, 56, 192, 65, 28, "-5", -16, false, 2, cmNone, "Коэффициент c"},
    {"Button1", ckButton, 24, 288, 105, 41, "Решение", -19, true, 3, cmSolve, "Решение"},
    {"Button2", ckButton, 24, 352, 105, 41, "График", -19, true, 4, cmGraph, "График"},
    {"Button3", ckButton, 512, 360, 105, 41, "Выход", -19, true, 5, cmExit, "Выход"},
    {"RichEdit1", ckOutputBox, 168, 96, 449, 233, "", -16, false, 6, cmNone, "Результат"},
    {"Button4", ckButton, 168, 352, 129, 41, "Свойства", -19, true, 7, cmProperties, "Свойства"},
}};

inline constexpr std::size_t kTabStops = 8;

// The controls that take the focus, in tab order.
constexpr std::array<TControlId, kTabStops> TabOrder() {
  std::array<TControlId, kTabStops> order{};
  for (std::size_t i = 0; i < kControlCount; ++i)
    if (kMainControls[i].tabOrder >= 0) order[static_cast<std::size_t>(kMainControls[i].tabOrder)] = TControlId{i};
  return order;
}

// Labels 1 to 5 share one title font (Font.Height -21, bold). Where the
// design's face is missing its stand-in may run wider, and then the long
// titles would run into the next label: the font is narrowed until these
// labels' texts fit their designed widths.
inline constexpr std::array<TControlId, 2> kFittedTitles = {ciLabel1, ciLabel5};

// The width setting of the title font at which every fitted title fits:
// `full` is the setting of the font's own width (100 for a stretch in per
// cent, the average character width for a width in pixels), `least` the
// narrowest allowed, width(setting, text) a text's width in pixels. One
// measurement at `full` gives the answer up to rounding; the loop only
// corrects for that, since every setting measured may load font engines,
// the dearest part of start-up.
//   a stand-in 1.25 times too wide, full 100 -> 80 (or the first below that fits)
//   the design's own font                    -> full
template <class Width>
int FittedWidthSetting(int full, int least, Width&& width) {
  int setting = full;
  for (const TControlId id : kFittedTitles) {
    const TControlDesign& title = kMainControls[id];
    const int advance = width(full, title.text);
    if (advance > title.width) setting = std::min(setting, full * title.width / advance);
  }
  setting = std::max(setting, least);
  const auto fits = [&](int candidate) {
    for (const TControlId id : kFittedTitles)
      if (width(candidate, kMainControls[id].text) > kMainControls[id].width) return false;
    return true;
  };
  while (setting > least && !fits(setting)) --setting;
  return setting;
}

}  // namespace quadratic
