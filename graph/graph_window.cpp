#include "graph_window.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QExposeEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QSurfaceFormat>
#include <cstdio>
#include <utility>

#include "event_guard.h"
#include "gl_painter.h"
#include "glyph_lists.h"
#include "quadratic.h"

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

  FormCreate();
  show();
}

TfrmGL::~TfrmGL() { FormDestroy(); }

void TfrmGL::FormCreate() {
  setSurfaceType(QSurface::OpenGLSurface);
  setFormat(PixelFormat());
  create();

  // A display without OpenGL stays so for the run: ask it once.
  static bool noOpenGL = false;
  auto context = std::make_unique<QOpenGLContext>();
  context->setFormat(PixelFormat());
  if (noOpenGL || !context->create()) {
    noOpenGL = true;
    WithoutContext();
    return;
  }
  GLContext = std::move(context);
  if (GLContext->makeCurrent(this))
    quadratic::UseFontBitmaps(Font, 0, quadratic::kGlyphListCount, quadratic::kGlyphListBase);
}

// No OpenGL on this display: the window gets a raster surface instead and
// shows its black background, and standard error says why there is no
// picture, once a run.
void TfrmGL::WithoutContext() {
  static bool told = false;
  if (!std::exchange(told, true)) {
    const QByteArray program = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLocal8Bit();
    std::fprintf(stderr, "%s: no OpenGL context could be made on this display; graph windows stay black\n",
                 program.constData());
  }
  destroy();
  setSurfaceType(QSurface::RasterSurface);
  create();
  Background = std::make_unique<QBackingStore>(this);
}

void TfrmGL::FormPaint() {
  if (Background && isExposed()) {
    const QRect area(QPoint(0, 0), size());
    Background->resize(size());
    Background->beginPaint(area);
    QPainter(Background->paintDevice()).fillRect(area, Qt::black);
    Background->endPaint();
    Background->flush(area);
  }
  // Before the window shows (or after its release) there is nothing to draw on.
  if (!GLContext || !isExposed() || !GLContext->makeCurrent(this)) return;
  const qreal ratio = devicePixelRatio();
  Captions = quadratic::PaintFrame(quadratic::Quad, qRound(width() * ratio), qRound(height() * ratio)).captions;
  GLContext->swapBuffers(this);
  GLContext->doneCurrent();
}

void TfrmGL::FormDestroy() {
  Background.reset();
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
