#include "Unit2.h"

#include <GL/gl.h>

#include <QCloseEvent>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QResizeEvent>
#include <QScreen>
#include <QSurfaceFormat>

#include "event_guard.h"
#include "glyph_lists.h"
#include "plot_geometry.h"
#include "quadratic.h"

using quadratic::Quad;

namespace {

// Shared by all graph windows; every paint sets them before any use.
quadratic::TViewBounds View;

// Double-buffered RGBA with nothing else asked for. The default profile is
// a compatibility one under Mesa; a core profile would refuse every call here.
QSurfaceFormat PixelFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  format.setDepthBufferSize(0);
  format.setStencilBufferSize(0);
  // A still picture: no window should hold the one thread until a vertical blank.
  format.setSwapInterval(0);
  return format;
}

void Vertex(const quadratic::TWorldPoint& p) {
  const quadratic::TGLPoint g = quadratic::WorldToGL(View, p.x, p.y);
  glVertex2f(g.x, g.y);
}

void OpenCaptionBlock() {
  glPushMatrix();
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glListBase(TfrmGL::GlyphListBase);
}

void CloseCaptionBlock() {
  glPopAttrib();
  glPopMatrix();
}

}  // namespace

TfrmGL::TfrmGL() {
  setTitle(QString::fromUtf8("График квадратичной функции"));
  Font = QFont(QStringLiteral("MS Sans Serif"));
  Font.setPixelSize(11);
  // Glyph lists are one bit a pixel.
  Font.setStyleStrategy(QFont::NoAntialias);

  QRect client(QPoint(0, 0), QSize(807, 692));
  if (const QScreen* s = screen()) client.moveCenter(s->availableGeometry().center());
  setGeometry(client);

  FormCreate();
  show();
}

TfrmGL::~TfrmGL() { FormDestroy(); }

void TfrmGL::FormCreate() {
  setSurfaceType(QSurface::OpenGLSurface);
  setFormat(PixelFormat());
  create();

  auto* context = new QOpenGLContext;
  context->setFormat(PixelFormat());
  if (!context->create()) {
    delete context;
    return;
  }
  GLContext = context;
  if (GLContext->makeCurrent(this)) quadratic::UseFontBitmaps(Font, 0, GlyphListCount, GlyphListBase);
}

void TfrmGL::FormPaint() {
  // Before the window shows (or after its release) there is nothing to draw on.
  if (!GLContext || !isExposed() || !GLContext->makeCurrent(this)) return;
  const qreal ratio = devicePixelRatio();
  glViewport(0, 0, qRound(width() * ratio), qRound(height() * ratio));
  glClearColor(0.5f, 0.5f, 0.75f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  DrawPlot();
  GLContext->swapBuffers(this);
  GLContext->doneCurrent();
}

void TfrmGL::FormDestroy() {
  if (!GLContext) return;
  // The lists belong to this context: make it current before deleting them.
  if (handle() && GLContext->makeCurrent(this)) {
    glDeleteLists(GlyphListBase, GlyphListCount);
    GLContext->doneCurrent();
  }
  delete GLContext;
  GLContext = nullptr;
}

void TfrmGL::DrawPlot() {
  DrawCurve();
  DrawAxes();
  DrawGrid();
  DrawPoints();
}

void TfrmGL::DrawCurve() {
  glEnable(GL_POINT_SMOOTH);
  glPointSize(1.0f);
  glColor3f(1.0f, 0.0f, 0.5f);
  View = quadratic::ViewBoundsOf(Quad);
  glBegin(GL_POINTS);
  for (const quadratic::TCurveSample& s : quadratic::CurveSamples(Quad, View)) Vertex({s.x, s.y});
  glEnd();
}

void TfrmGL::DrawAxes() {
  glLineWidth(5.0f);
  glColor3f(1.0f, 1.0f, 1.0f);
  glBegin(GL_LINES);
  for (const quadratic::TSegment& s : quadratic::AxisSegments(View)) {
    Vertex(s.from);
    Vertex(s.to);
  }
  glEnd();

  OpenCaptionBlock();
  for (const quadratic::TCaption& label : quadratic::UnitLabels()) {
    // Constant texts; CaptionText stays as it is.
    CaptionChars = label.text.c_str();
    DrawCaption(label.anchor.x, label.anchor.y, 1);
  }
  CloseCaptionBlock();
}

void TfrmGL::DrawGrid() {
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, 0x0FFF);
  glLineWidth(1.0f);
  // Blue above 1 on purpose: the pipeline clamps it, the grid shows (0, 0.5, 1).
  glColor3f(0.0f, 0.5f, 5.5f);
  glBegin(GL_LINES);
  for (const quadratic::TSegment& s : quadratic::GridSegments(View)) {
    Vertex(s.from);
    Vertex(s.to);
  }
  glEnd();
  glDisable(GL_LINE_STIPPLE);
}

void TfrmGL::DrawPoints() {
  // Green clamped from 5 to 1, for the dots and the captions alike.
  glColor3f(0.0f, 5.0f, 0.0f);
  glPointSize(6.0f);
  glBegin(GL_POINTS);
  for (const quadratic::TWorldPoint& p : quadratic::MarkedPoints(Quad)) Vertex(p);
  glEnd();

  OpenCaptionBlock();
  for (quadratic::TCaption& caption : quadratic::PointCaptions(Quad, View)) {
    CaptionText = std::move(caption.text);
    CaptionChars = CaptionText.c_str();
    DrawCaption(caption.anchor.x, caption.anchor.y, static_cast<GLsizei>(CaptionText.size()));
  }
  CloseCaptionBlock();
}

void TfrmGL::DrawCaption(double x, double y, GLsizei count) {
  const quadratic::TGLPoint g = quadratic::WorldToGL(View, x, y);
  glRasterPos2f(g.x, g.y);
  glCallLists(count, GL_UNSIGNED_BYTE, CaptionChars);
}

void TfrmGL::exposeEvent(QExposeEvent*) {
  quadratic::RunHandler([this] { FormPaint(); });
}

void TfrmGL::resizeEvent(QResizeEvent*) {
  quadratic::RunHandler([this] { FormPaint(); });
}

void TfrmGL::closeEvent(QCloseEvent* event) {
  if (!event->isAccepted()) return;
  // Release while the surface still exists; Qt takes it down right after.
  FormDestroy();
  deleteLater();
}

bool TfrmGL::event(QEvent* event) {
  if (event->type() == QEvent::UpdateRequest) {
    quadratic::RunHandler([this] { FormPaint(); });
    return true;
  }
  return QWindow::event(event);
}
