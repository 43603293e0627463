// The graph window as it was designed, once for every front end and the
// SVG: its caption and client size, the captions' font, and the colours,
// widths and sizes of what it draws (at 1x; a front end multiplies the
// pixel sizes by its whole pixel ratio).
#pragma once

#include <array>
#include <string_view>

namespace quadratic {

inline constexpr std::string_view kGraphCaption = "График квадратичной функции";  // UTF-8
inline constexpr int kGraphClientWidth = 807, kGraphClientHeight = 692;

// The glyph lists' font: "MS Sans Serif" with characters 11 pixels high.
inline constexpr std::string_view kCaptionFontFace = "MS Sans Serif";
inline constexpr int kCaptionFontPixels = 11;

// On a screen of `ratio` device pixels to a pixel of the design (1.5 at 144
// dpi, 2 at 192): a length of the design in device pixels, to the nearest
// pixel, halves up; the glyph lists come from the font at its device size,
// 11 times the ratio to the nearest pixel, and every other size of the
// picture (dots, lines, the grid's dashes) grows by the ratio rounded to a
// whole number, halves up.
//   DevicePixels(807, 1.25) -> 1009
//   ratio 1 -> 11 and 1; 1.25 -> 14 and 1; 1.5 -> 17 and 2; 2 -> 22 and 2
constexpr int DevicePixels(int length, double ratio) { return static_cast<int>(length * ratio + 0.5); }
constexpr int CaptionFontPixelsAt(double ratio) {
  const int pixels = static_cast<int>(kCaptionFontPixels * ratio + 0.5);
  return pixels > 1 ? pixels : 1;
}
constexpr int RoundedPixelRatio(double ratio) {
  const int whole = static_cast<int>(ratio + 0.5);
  return whole > 1 ? whole : 1;
}
static_assert(CaptionFontPixelsAt(1) == 11 && CaptionFontPixelsAt(1.25) == 14 && CaptionFontPixelsAt(1.5) == 17 &&
              CaptionFontPixelsAt(2) == 22);
static_assert(DevicePixels(807, 1.25) == 1009 && DevicePixels(807, 2) == 1614);
static_assert(RoundedPixelRatio(1) == 1 && RoundedPixelRatio(1.25) == 1 && RoundedPixelRatio(1.5) == 2 &&
              RoundedPixelRatio(2) == 2 && RoundedPixelRatio(0.5) == 1);

// A colour as the painter hands it to glColor3f; the pipeline clamps each
// component to [0, 1], so the grid's blue 5.5 and the dots' green 5 show
// as 1.
struct TColour {
  float red, green, blue;
};
inline constexpr TColour kBackgroundColour{0.5f, 0.5f, 0.75f};
inline constexpr TColour kCurveColour{1.0f, 0.0f, 0.5f};
inline constexpr TColour kAxisColour{1.0f, 1.0f, 1.0f};
inline constexpr TColour kGridColour{0.0f, 0.5f, 5.5f};
inline constexpr TColour kPointColour{0.0f, 5.0f, 0.0f};

inline constexpr float kCurvePointSize = 1.0f, kPointSize = 6.0f;
inline constexpr float kAxisWidth = 5.0f, kGridWidth = 1.0f;
// Dashes of 12 pixels and gaps of 4, read from the lowest bit.
inline constexpr unsigned short kGridStipple = 0x0FFF;

// How a colour lands in an 8-bit frame buffer: each component clamped,
// then the nearest of 256 steps (0.5 gives 0x80, 0.75 gives 0xbf); as
// levels, and as "#rrggbb".
//   kBackgroundColour -> {128, 128, 191}, "#8080bf"; kGridColour -> "#0080ff"
struct TLevels {
  int red, green, blue;
};
constexpr TLevels LevelsOf(const TColour& colour) {
  const auto level = [](float c) { return static_cast<int>((c < 0 ? 0 : c > 1 ? 1 : c) * 255 + 0.5f); };
  return {level(colour.red), level(colour.green), level(colour.blue)};
}
constexpr std::array<char, 8> HexOf(const TColour& colour) {
  std::array<char, 8> hex{'#'};
  const TLevels levels = LevelsOf(colour);
  const int components[] = {levels.red, levels.green, levels.blue};
  for (int i = 0; i < 3; ++i) {
    hex[static_cast<std::size_t>(1 + 2 * i)] = "0123456789abcdef"[components[i] / 16];
    hex[static_cast<std::size_t>(2 + 2 * i)] = "0123456789abcdef"[components[i] % 16];
  }
  return hex;  // the last character stays the terminating zero
}
static_assert(LevelsOf(kBackgroundColour).blue == 191 && LevelsOf(kPointColour).green == 255);
static_assert(std::string_view(HexOf(kBackgroundColour).data()) == "#8080bf");
static_assert(std::string_view(HexOf(kGridColour).data()) == "#0080ff");

// The stipple's dash and gap in pixels at factor 1, for a pattern of one run
// of set bits from the lowest bit up, then clear bits: 0x0FFF -> 12, 4.
struct TDash {
  int on, off;
};
constexpr TDash DashOf(unsigned short pattern) {
  int on = 0;
  while (on < 16 && ((pattern >> on) & 1u) != 0) ++on;
  return {on, 16 - on};
}
static_assert(DashOf(kGridStipple).on == 12 && DashOf(kGridStipple).off == 4);

}  // namespace quadratic
