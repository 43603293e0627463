// A graph window's picture as SVG: the same curve samples, axes, grid, dots
// and captions as the OpenGL frame, as vector shapes and text, so it prints
// sharp at any size. No OpenGL here; the caption font is named, not drawn.
#pragma once

#include <string>

#include "graph_design.h"
#include "plot_geometry.h"

namespace quadratic {

struct TSvgStyle {
  // As the window's paint style: device pixels to a plain pixel.
  int pixelRatio = 1;
  // The glyph lists' metrics, to place captions as the window does; none
  // keeps every caption at its anchor.
  const TGlyphMetrics* glyphs = nullptr;
  int fontPixels = kCaptionFontPixels;
};

// The captions' font-family, the design's face and a fallback: what a page
// that shows the SVG measures the captions in.
//   "MS Sans Serif, sans-serif"
std::string SvgCaptionFontFamily();

// The frame of width x height pixels that PaintFrame draws for `quad`.
std::string SvgPicture(const TQuadratic& quad, int width, int height, const TSvgStyle& style = {});

}  // namespace quadratic
