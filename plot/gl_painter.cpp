/*
 * Paints one frame of the plot in immediate-mode OpenGL on whatever context is current. PaintFrame
 * sets the viewport, clears, derives the view bounds from the record and passes them to DrawPlot,
 * which settles the texts and then paints curve, axes, grid and points, later layers over earlier
 * ones. Each layer maps its points through WorldToGL with that one view, so they line up. Colours,
 * widths and point sizes stay in the context between layers.
 */
#include "gl_painter.h"

#include <utility>

#include "graph_design.h"

namespace quadratic {

namespace {

void Vertex(const TViewBounds& view, const TWorldPoint& p) {
  const TGLPoint g = WorldToGL(view, p.x, p.y);
  glVertex2f(g.x, g.y);
}

void Segments(const TViewBounds& view, const auto& segments) {
  glBegin(GL_LINES);
  for (const TSegment& s : segments) {
    Vertex(view, s.from);
    Vertex(view, s.to);
  }
  glEnd();
}

// Captions go through the glyph lists with every other state saved around them.
template <class Captions>
void DrawCaptions(const TViewBounds& view, const Captions& captions, GLuint listBase) {
  glPushMatrix();
  // The saved state includes the list base and the raster position, so the pop undoes both
  // glListBase and the advance of the glyphs.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glListBase(listBase);
  for (const TCaption& caption : captions) {
    const TGLPoint g = WorldToGL(view, caption.anchor.x, caption.anchor.y);
    // The raster position takes on the current colour here, so the caller has to set the caption
    // colour beforehand.
    glRasterPos2f(g.x, g.y);
    // Each byte plus listBase names a list: 65 with base 1000 calls list 1065.
    glCallLists(static_cast<GLsizei>(caption.text.size()), GL_UNSIGNED_BYTE, caption.text.data());
  }
  glPopAttrib();
  glPopMatrix();
}

// A ratio below 1 would ask for sizes OpenGL refuses.
GLint Ratio(const TPaintStyle& style) { return WholePixelRatio(style.pixelRatio); }
GLfloat Scaled(GLfloat size, const TPaintStyle& style) { return size * static_cast<GLfloat>(Ratio(style)); }
void Colour(const TColour& c) { glColor3f(c.red, c.green, c.blue); }

void DrawCurve(const TQuadratic& quad, const TViewBounds& view, const TPaintStyle& style) {
  // Stays enabled after the curve; DrawPoints relies on it for round dots.
  glEnable(GL_POINT_SMOOTH);
  glPointSize(Scaled(kCurvePointSize, style));
  Colour(kCurveColour);
  glBegin(GL_POINTS);
  for (const TCurveSample& s : CurveSamples(quad, view)) Vertex(view, {s.x, s.y});
  glEnd();
}

void DrawAxes(const TViewBounds& view, const std::array<TCaption, 3>& labels, GLuint listBase,
              const TPaintStyle& style) {
  glLineWidth(Scaled(kAxisWidth, style));
  Colour(kAxisColour);
  Segments(view, AxisSegments(view));
  DrawCaptions(view, labels, listBase);
}

void DrawGrid(const TViewBounds& view, const TPaintStyle& style) {
  glEnable(GL_LINE_STIPPLE);
  // The factor repeats each pattern bit: at 2, dashes of 12 and gaps of 4 become 24 and 8.
  glLineStipple(Ratio(style), kGridStipple);
  glLineWidth(Scaled(kGridWidth, style));
  // Blue above 1 on purpose: the pipeline clamps it, the grid shows (0, 0.5, 1).
  Colour(kGridColour);
  Segments(view, GridSegments(view));
  // Left on, it would dash the axes of the next frame.
  glDisable(GL_LINE_STIPPLE);
}

void DrawPoints(const TQuadratic& quad, const TViewBounds& view, const std::vector<TCaption>& captions, GLuint listBase,
                const TPaintStyle& style) {
  // Green clamped from 5 to 1, for the dots and the captions alike.
  Colour(kPointColour);
  glPointSize(Scaled(kPointSize, style));
  glBegin(GL_POINTS);
  for (const TWorldPoint& p : MarkedPoints(quad)) Vertex(view, p);
  glEnd();

  DrawCaptions(view, captions, listBase);
}

}  // namespace

std::vector<TCaption> DrawPlot(const TQuadratic& quad, const TViewBounds& view, GLuint listBase,
                               const TPaintStyle& style) {
  GLint viewport[4] = {0, 0, 0, 0};
  // Only pixel placement needs the viewport, which must be set by now; without glyphs the size
  // passed on is 0 x 0.
  if (style.glyphs) glGetIntegerv(GL_VIEWPORT, viewport);
  TPictureTexts texts = PictureTexts(quad, view, viewport[2], viewport[3], style.glyphs, Ratio(style));
  DrawCurve(quad, view, style);
  DrawAxes(view, texts.labels, listBase, style);
  DrawGrid(view, style);
  DrawPoints(quad, view, texts.captions, listBase, style);
  // A member of a local is not moved implicitly; without std::move the captions would be copied.
  return std::move(texts.captions);
}

TPaintedFrame PaintFrame(const TQuadratic& quad, int width, int height, GLuint listBase, const TPaintStyle& style) {
  glViewport(0, 0, width, height);
  glClearColor(kBackgroundColour.red, kBackgroundColour.green, kBackgroundColour.blue, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  TPaintedFrame frame{ViewBoundsOf(quad), {}};
  frame.captions = DrawPlot(quad, frame.view, listBase, style);
  return frame;
}

}  // namespace quadratic
