#include "glyph_lists.h"

namespace quadratic {

namespace {

// True when the glyph has no ink; its advance in pixels goes to `advance`.
bool IsBlank(HDC dc, wchar_t ch, int& advance) {
  GLYPHMETRICS metrics{};
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  const DWORD size = GetGlyphOutlineW(dc, ch, GGO_BITMAP, &metrics, 0, nullptr, &identity);
  if (size == GDI_ERROR || size != 0) return false;
  // The advance wglUseFontBitmaps gives every other glyph.
  advance = metrics.gmCellIncX;
  return true;
}

}  // namespace

wchar_t Cp1251ToUnicode(unsigned char code) {
  if (code < 0x80) return code;
  if (code == 0x98) return 0;  // the system's table passes it through as a control character
  wchar_t ch = 0;
  const char byte = static_cast<char>(code);
  if (MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, &byte, 1, &ch, 1) != 1) return 0;
  return ch;
}

bool UseFontBitmaps(HDC dc, int first, int count, GLuint listBase) {
  const int end = first + count;
  const auto listOf = [&](int code) { return listBase + static_cast<GLuint>(code - first); };
  const auto charOf = [](int code) {
    return code >= 0 && code <= 0xFF ? Cp1251ToUnicode(static_cast<unsigned char>(code)) : L'\0';
  };

  bool built = true;
  // Codes below 0x80 are their own characters: one call for all of them.
  const int asciiEnd = end < 0x80 ? end : 0x80;
  if (first < asciiEnd)
    built = wglUseFontBitmapsW(dc, static_cast<DWORD>(first), static_cast<DWORD>(asciiEnd - first), listBase);
  for (int code = first > 0x80 ? first : 0x80; code < end; ++code) {
    const wchar_t ch = charOf(code);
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
    const wchar_t ch = charOf(code);
    int advance = 0;
    if ((ch == 0 && code != 0) || !IsBlank(dc, ch, advance) || advance <= 0) continue;
    glNewList(listOf(code), GL_COMPILE);
    glBitmap(0, 0, 0, 0, static_cast<GLfloat>(advance), 0, &kNoInk);
    glEndList();
  }
  return built;
}

}  // namespace quadratic
