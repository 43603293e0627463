#include "gl_painter.h"

#include <utility>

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
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glListBase(listBase);
  for (const TCaption& caption : captions) {
    const TGLPoint g = WorldToGL(view, caption.anchor.x, caption.anchor.y);
    glRasterPos2f(g.x, g.y);
    glCallLists(static_cast<GLsizei>(caption.text.size()), GL_UNSIGNED_BYTE, caption.text.data());
  }
  glPopAttrib();
  glPopMatrix();
}

// A ratio below 1 would ask for sizes OpenGL refuses.
GLint Ratio(const TPaintStyle& style) { return WholePixelRatio(style.pixelRatio); }
GLfloat Scaled(GLfloat size, const TPaintStyle& style) { return size * static_cast<GLfloat>(Ratio(style)); }

void DrawCurve(const TQuadratic& quad, const TViewBounds& view, const TPaintStyle& style) {
  glEnable(GL_POINT_SMOOTH);
  glPointSize(Scaled(1.0f, style));
  glColor3f(1.0f, 0.0f, 0.5f);
  glBegin(GL_POINTS);
  for (const TCurveSample& s : CurveSamples(quad, view)) Vertex(view, {s.x, s.y});
  glEnd();
}

void DrawAxes(const TViewBounds& view, const std::array<TCaption, 3>& labels, GLuint listBase,
              const TPaintStyle& style) {
  glLineWidth(Scaled(5.0f, style));
  glColor3f(1.0f, 1.0f, 1.0f);
  Segments(view, AxisSegments(view));
  DrawCaptions(view, labels, listBase);
}

void DrawGrid(const TViewBounds& view, const TPaintStyle& style) {
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(Ratio(style), 0x0FFF);
  glLineWidth(Scaled(1.0f, style));
  // Blue above 1 on purpose: the pipeline clamps it, the grid shows (0, 0.5, 1).
  glColor3f(0.0f, 0.5f, 5.5f);
  Segments(view, GridSegments(view));
  glDisable(GL_LINE_STIPPLE);
}

void DrawPoints(const TQuadratic& quad, const TViewBounds& view, const std::vector<TCaption>& captions, GLuint listBase,
                const TPaintStyle& style) {
  // Green clamped from 5 to 1, for the dots and the captions alike.
  glColor3f(0.0f, 5.0f, 0.0f);
  glPointSize(Scaled(6.0f, style));
  glBegin(GL_POINTS);
  for (const TWorldPoint& p : MarkedPoints(quad)) Vertex(view, p);
  glEnd();

  DrawCaptions(view, captions, listBase);
}

}  // namespace

std::vector<TCaption> DrawPlot(const TQuadratic& quad, const TViewBounds& view, GLuint listBase,
                               const TPaintStyle& style) {
  GLint viewport[4] = {0, 0, 0, 0};
  if (style.glyphs) glGetIntegerv(GL_VIEWPORT, viewport);
  TPictureTexts texts = PictureTexts(quad, view, viewport[2], viewport[3], style.glyphs, Ratio(style));
  DrawCurve(quad, view, style);
  DrawAxes(view, texts.labels, listBase, style);
  DrawGrid(view, style);
  DrawPoints(quad, view, texts.captions, listBase, style);
  return std::move(texts.captions);
}

TPaintedFrame PaintFrame(const TQuadratic& quad, int width, int height, GLuint listBase, const TPaintStyle& style) {
  glViewport(0, 0, width, height);
  glClearColor(0.5f, 0.5f, 0.75f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  TPaintedFrame frame{ViewBoundsOf(quad), {}};
  frame.captions = DrawPlot(quad, frame.view, listBase, style);
  return frame;
}

}  // namespace quadratic
