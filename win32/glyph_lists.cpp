#include "glyph_lists.h"

#include "windows_1251.h"

namespace quadratic {

namespace {

// How wglUseFontBitmaps builds a character: its cell advance and whether it
// has ink. `known` is false when the font has no glyph outline for it.
struct TGlyphCell {
  bool known = false, blank = false;
  int advance = 0;
};

TGlyphCell CellOf(HDC dc, wchar_t ch) {
  GLYPHMETRICS metrics{};
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  const DWORD size = GetGlyphOutlineW(dc, ch, GGO_BITMAP, &metrics, 0, nullptr, &identity);
  if (size == GDI_ERROR) return {};
  return {true, size == 0, metrics.gmCellIncX};
}

wchar_t CharOfCode(int code) {
  return code >= 0 && code <= 0xFF ? static_cast<wchar_t>(Cp1251ToUnicode(static_cast<unsigned char>(code))) : L'\0';
}

// Code 0 is the font's character 0; every other code without a character
// gets a list that does not move.
bool HasCharacter(int code) { return code == 0 || CharOfCode(code) != 0; }

}  // namespace

bool UseFontBitmaps(HDC dc, int first, int count, GLuint listBase) {
  const int end = first + count;
  const auto listOf = [&](int code) { return listBase + static_cast<GLuint>(code - first); };

  bool built = true;
  // Codes below 0x80 are their own characters: one call for all of them.
  const int asciiEnd = end < 0x80 ? end : 0x80;
  if (first < asciiEnd)
    built = wglUseFontBitmapsW(dc, static_cast<DWORD>(first), static_cast<DWORD>(asciiEnd - first), listBase);
  for (int code = first > 0x80 ? first : 0x80; code < end; ++code) {
    const wchar_t ch = CharOfCode(code);
    if (ch == 0) {
      // No character: a list that draws nothing and does not move.
      glNewList(listOf(code), GL_COMPILE);
      glEndList();
      continue;
    }
    built = wglUseFontBitmapsW(dc, ch, 1, listOf(code)) && built;
  }

  static constexpr GLubyte kNoInk = 0;
  for (int code = first; code < end; ++code) {
    if (!HasCharacter(code)) continue;
    const TGlyphCell cell = CellOf(dc, CharOfCode(code));
    if (!cell.known || !cell.blank || cell.advance <= 0) continue;
    glNewList(listOf(code), GL_COMPILE);
    glBitmap(0, 0, 0, 0, static_cast<GLfloat>(cell.advance), 0, &kNoInk);
    glEndList();
  }
  return built;
}

TGlyphMetrics GlyphMetricsOf(HDC dc) {
  TGlyphMetrics glyphs;
  TEXTMETRICW text{};
  if (GetTextMetricsW(dc, &text)) {
    glyphs.ascent = text.tmAscent;
    glyphs.descent = text.tmDescent;
    glyphs.lineHeight = text.tmHeight + text.tmExternalLeading;
  }
  // Ink or not, wglUseFontBitmaps and the blanks built again above move by
  // the cell advance.
  for (int code = 0; code < 255; ++code)
    if (HasCharacter(code)) glyphs.advance[static_cast<std::size_t>(code)] = CellOf(dc, CharOfCode(code)).advance;
  return glyphs;
}

}  // namespace quadratic
