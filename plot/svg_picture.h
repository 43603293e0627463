// A graph window's picture as SVG: the vector picture of the frame
// (vector_picture.h) as shapes and text, so it prints sharp at any size.
// No OpenGL here; the caption font is named, not drawn.
#pragma once

#include <string>

#include "vector_picture.h"

namespace quadratic {

// The captions' font-family, the design's face and a fallback: what a page
// that shows the SVG measures the captions in.
//   "MS Sans Serif, sans-serif"
std::string SvgCaptionFontFamily();

// The frame of width x height pixels that PaintFrame draws for `quad`.
std::string SvgPicture(const TQuadratic& quad, int width, int height, const TVectorStyle& style = {});

// Any vector picture as an SVG document.
std::string SvgDocument(const TVectorPicture& picture);

}  // namespace quadratic
