#include "graph_window.h"

#include <QCloseEvent>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QResizeEvent>
#include <QScreen>
#include <QSurfaceFormat>

#include "event_guard.h"
#include "gl_painter.h"
#include "glyph_lists.h"
#include "graph_accessible.h"
#include "quadratic.h"
#include "screen_fit.h"

namespace {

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
  quadratic::KeepInsideScreen(*this);

  FormCreate();
  show();
}

TfrmGL::~TfrmGL() { FormDestroy(); }

void TfrmGL::FormCreate() {
  setSurfaceType(QSurface::OpenGLSurface);
  setFormat(PixelFormat());
  create();

  auto context = std::make_unique<QOpenGLContext>();
  context->setFormat(PixelFormat());
  if (!context->create()) return;
  GLContext = std::move(context);
  if (GLContext->makeCurrent(this))
    quadratic::UseFontBitmaps(Font, 0, quadratic::kGlyphListCount, quadratic::kGlyphListBase);
}

void TfrmGL::FormPaint() {
  // Before the window shows (or after its release) there is nothing to draw on.
  if (!GLContext || !isExposed() || !GLContext->makeCurrent(this)) return;
  const qreal ratio = devicePixelRatio();
  quadratic::TPaintedFrame frame =
      quadratic::PaintFrame(quadratic::Quad, qRound(width() * ratio), qRound(height() * ratio));
  Captions = std::move(frame.captions);
  View = frame.view;
  quadratic::PicturePainted(*this);
  GLContext->swapBuffers(this);
  GLContext->doneCurrent();
}

void TfrmGL::FormDestroy() {
  if (!GLContext) return;
  // The lists belong to this context: make it current before deleting them.
  if (handle() && GLContext->makeCurrent(this)) {
    glDeleteLists(quadratic::kGlyphListBase, quadratic::kGlyphListCount);
    GLContext->doneCurrent();
  }
  GLContext.reset();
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
