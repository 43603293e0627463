// Glyph display lists from a GDI font through wglUseFontBitmapsW, one list a
// Windows-1251 code as the painter expects, with blanks that advance
// everywhere.
#pragma once

#include <GL/gl.h>
#include <windows.h>

#include "plot_geometry.h"

namespace quadratic {

// Lists listBase .. listBase + count - 1 for the codes first .. first +
// count - 1, from the font selected into dc, in the context current on dc.
// Some drivers (wine over Mesa) compile a blank glyph's glBitmap without
// bits into a list that does not move the raster position; every glyph
// without ink is therefore built again as a glBitmap that has bits to point
// at and the character's advance.
bool UseFontBitmaps(HDC dc, int first, int count, GLuint listBase);

// What UseFontBitmaps' lists of codes 0..254 measure for the font selected
// into dc, for placing captions in pixels: each code's advance is the one
// its list moves the raster position by; code 255 has no list. Needs no
// context.
TGlyphMetrics GlyphMetricsOf(HDC dc);

}  // namespace quadratic
