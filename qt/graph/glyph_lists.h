// Display lists that draw text with glBitmap, one list per single-byte
// character code, built from a Qt font: each list draws the character's
// bitmap at the current raster position and moves the raster position right
// by the character's advance.
#pragma once

#include <QtGui/qopengl.h>

#include <QFont>

#include "plot_geometry.h"

namespace quadratic {

// Compiles lists listBase .. listBase + count - 1 for the codes
// first .. first + count - 1 in the current context, code k drawing the
// Windows-1251 character k (windows_1251.h). Control codes get
// an empty bitmap that does not move the raster position.
void UseFontBitmaps(const QFont& font, int first, int count, GLuint listBase);

// The captions' face at `pixels` characters high, unsmoothed as the one-bit
// lists draw it.
QFont CaptionFont(int pixels);

// What UseFontBitmaps' lists of codes 0..254 measure, for placing captions
// in pixels; code 255 has no list and so no advance.
TGlyphMetrics GlyphMetricsOf(const QFont& font);

}  // namespace quadratic
