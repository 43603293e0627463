// A graph window's picture as vector shapes, for whatever draws it apart
// from OpenGL: the SVG writer (svg_picture.h) and both printed worksheets
// (shell/worksheet.h). The same curve samples, axes, grid, dots and
// captions as the OpenGL frame, in the frame's pixels with y down from the
// top-left corner, and each already kept to what OpenGL would draw:
// samples, dots and captions whose point lies in the clip volume, lines
// with finite ends.
// Sizes are those of the frame: the plain picture's grown by the whole
// pixel ratio.
//   VectorPicture(<defaults>, 807, 692) -> background #8080bf; 623 curve
//     samples of radius 0.5; 10 axis strokes 5 wide; "0", "1", "1"; 50 grid
//     lines 1 wide in dashes of 12 and gaps of 4; dots of radius 3 at
//     (403.5, 288.333), (336.25, 403.667), (470.75, 403.667); the formula
//     at (33.625, 14.417), then "C ( 3, 4 )", "A ( 1, 0 )", "B ( 5, 0 )"
#pragma once

#include <string>
#include <vector>

#include "graph_design.h"
#include "plot_geometry.h"

namespace quadratic {

// How the frame is drawn, as the window's paint style has it.
struct TVectorStyle {
  // Device pixels to a pixel of the plain picture.
  int pixelRatio = 1;
  // The glyph lists' metrics, to place captions as the window does; none
  // keeps every caption at its anchor.
  const TGlyphMetrics* glyphs = nullptr;
  int fontPixels = kCaptionFontPixels;
};

struct TVectorPoint {
  double x, y;
};
struct TVectorLine {
  TVectorPoint from, to;
};
// A caption: the left end of its baseline, and its Windows-1251 bytes.
struct TVectorText {
  TVectorPoint at;
  std::string text;
};

struct TVectorDots {
  TColour fill;
  double radius;
  std::vector<TVectorPoint> centres;
};
// Lines of one colour and width; a dash of {0, 0} draws them solid, any
// other in dashes and gaps of that many pixels from each line's first end.
struct TVectorStrokes {
  TColour stroke;
  double width;
  TDash dash;
  std::vector<TVectorLine> lines;
};
struct TVectorTexts {
  TColour fill;
  int fontPixels;
  std::vector<TVectorText> texts;
};

// In drawing order, later over earlier.
struct TVectorPicture {
  int width, height;
  TColour background;
  TVectorDots curve;
  TVectorStrokes axes;
  TVectorTexts unitLabels;
  TVectorStrokes grid;
  TVectorDots points;
  TVectorTexts captions;
};

// Calls draw(group) with each group of `picture` in its drawing order, so
// that every writer and painter keeps the window's order from one place.
// `draw` takes a TVectorDots, a TVectorStrokes and a TVectorTexts, e.g. a
// TOverloaded of three lambdas.
template <class Draw>
void DrawInOrder(const TVectorPicture& picture, Draw&& draw) {
  draw(picture.curve);
  draw(picture.axes);
  draw(picture.unitLabels);
  draw(picture.grid);
  draw(picture.points);
  draw(picture.captions);
}
template <class... F>
struct TOverloaded : F... {
  using F::operator()...;
};
template <class... F>
TOverloaded(F...) -> TOverloaded<F...>;

// The frame of width x height pixels that PaintFrame draws for `quad`.
TVectorPicture VectorPicture(const TQuadratic& quad, int width, int height, const TVectorStyle& style = {});

}  // namespace quadratic
