// The graph's single-byte code page, Windows-1251, as one table: the glyph
// lists draw code k with the glyph of Cp1251ToUnicode(k), and whatever tells
// the captions in words (the accessibility bus, the SVG) reads them the same
// way. 0x00..0x7F are ASCII; 0xC0..0xFF are А..я (U+0410..U+044F) in order;
// the 64 codes between hold the rest, among them Ё (0xA8 -> U+0401), ё
// (0xB8 -> U+0451) and № (0xB9 -> U+2116). Code 0x98 is unassigned and gives
// 0, as does nothing else but code 0 itself.
#pragma once

#include <array>

namespace quadratic {

namespace windows_1251 {

// 0x80 .. 0xBF.
inline constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

}  // namespace windows_1251

// The character of a Windows-1251 byte; 0 for the unassigned code 0x98.
constexpr char16_t Cp1251ToUnicode(unsigned char code) {
  if (code < 0x80) return code;
  if (code >= 0xC0) return static_cast<char16_t>(0x0410 + (code - 0xC0));
  return windows_1251::kHigh[code - 0x80];
}

static_assert(Cp1251ToUnicode(0x41) == u'A' && Cp1251ToUnicode(0xC0) == u'А' && Cp1251ToUnicode(0xFF) == u'я');
static_assert(Cp1251ToUnicode(0xA8) == u'Ё' && Cp1251ToUnicode(0xB8) == u'ё' && Cp1251ToUnicode(0x98) == 0);

}  // namespace quadratic
