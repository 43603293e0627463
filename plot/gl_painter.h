// The paint frame of a graph window in fixed-function OpenGL, apart from any
// window system: viewport, background, the curve, DrawAxes, DrawGrid,
// DrawPoints and the captions, each emitting only what plot_geometry.h
// computes. The caller brings a current context, its glyph lists (one
// glBitmap list per Windows-1251 code, from listBase on) and the swap.
#pragma once

#include <GL/gl.h>

#include <vector>

#include "plot_geometry.h"

namespace quadratic {

// Where the glyph lists of a graph window live: codes 0..254 at 1000..1254.
inline constexpr GLuint kGlyphListBase = 1000;
inline constexpr GLsizei kGlyphListCount = 255;

// How a front end's screen wants the picture drawn. The defaults give the
// plain picture of a 1x screen with every caption at its anchor.
struct TPaintStyle {
  // Device pixels to a pixel of the plain picture, a whole number: point
  // sizes, line widths and the grid's dashes grow by it.
  int pixelRatio = 1;
  // The glyph lists' font, for labels and captions placed in pixels
  // (PlaceCaptions); without them every text stays at its anchor.
  const TGlyphMetrics* glyphs = nullptr;
};

// What one paint drew, for whoever must tell it in words.
struct TPaintedFrame {
  TViewBounds view;
  std::vector<TCaption> captions;  // the formula, then each marked point's caption
};

// The whole frame but the swap, on a viewport of width x height pixels.
TPaintedFrame PaintFrame(const TQuadratic& quad, int width, int height, GLuint listBase = kGlyphListBase,
                         const TPaintStyle& style = {});

// Step 4 of the frame alone, on the viewport already set: curve, axes, grid,
// points and captions in view.
std::vector<TCaption> DrawPlot(const TQuadratic& quad, const TViewBounds& view, GLuint listBase = kGlyphListBase,
                               const TPaintStyle& style = {});

}  // namespace quadratic
