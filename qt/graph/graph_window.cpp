#include "graph_window.h"

#include <QBackingStore>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QExposeEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QSurfaceFormat>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "event_guard.h"
#include "gl_painter.h"
#include "glyph_lists.h"
#include "graph_accessible.h"
#include "graph_design.h"
#include "heap_release.h"
#include "keep_inside_screen.h"
#include "picture_commands.h"
#include "quadratic.h"
#include "svg_picture.h"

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

// The font's size on the device, and the whole ratio for everything else
// (1.5 gives 17 pixels and 2).
int FontPixelsAt(qreal ratio) { return quadratic::CaptionFontPixelsAt(ratio); }
int WholeRatio(qreal ratio) { return quadratic::RoundedPixelRatio(ratio); }

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString Filter(quadratic::TPictureType type) {
  return Text(quadratic::FileTypeFilter(quadratic::kPictureFileTypes[type == quadratic::ptSvg ? 1 : 0]));
}

QKeySequence KeyOf(const quadratic::TPictureMenuEntry& entry) {
  return QKeySequence(Qt::CTRL | static_cast<Qt::Key>(entry.key));
}

// Qt's own dialog reads a typed name with a double quote in it as a list of
// quoted names, and would hand over "o.png" for q'u"o.png. Such a name is
// refused with the error box and the dialog stays open. A native dialog has
// no such edit box and hands over the name as typed.
class TSaveFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (edit && edit->text().contains(u'"')) {
      const QString name = edit->text();
      quadratic::RunParkingError([&] {
        throw std::runtime_error(QString::fromUtf8("Рисунок не сохранён: в имени файла «%1» не может быть кавычки (\")")
                                     .arg(name)
                                     .toStdString());
      });
      return;
    }
    QFileDialog::accept();
  }
};

// The reason of a failed write in the program's language. Qt leaves its few
// marked system reasons ("No such file or directory", "Permission denied",
// ...) untranslated; the rest come from the C library in its own language.
QString ReasonOf(const QFileDevice& file) {
  const QByteArray english = file.errorString().toUtf8();
  return QCoreApplication::translate("QIODevice", english.constData());
}

}  // namespace

TfrmGL::TfrmGL(quadratic::TWorksheetLines lines) : WorksheetLines(std::move(lines)) {
  quadratic::DescribeGraphWindow(*this, Drawn);
  setTitle(QString::fromUtf8(quadratic::kGraphCaption.data(), static_cast<qsizetype>(quadratic::kGraphCaption.size())));
  Font = quadratic::CaptionFont(quadratic::kCaptionFontPixels);

  // The designed size, or what of it the screen has room for: the picture
  // keeps its world rectangle over whatever client area there is.
  QRect client(QPoint(0, 0), QSize(quadratic::kGraphClientWidth, quadratic::kGraphClientHeight));
  if (const QScreen* s = screen()) {
    client.setSize(quadratic::FitInArea(client.size(), frameMargins(), s->availableGeometry()));
    client.moveCenter(s->availableGeometry().center());
  }
  setGeometry(client);
  quadratic::KeepInsideScreen(*this);

  FormCreate();
  // The lists follow the ratio at the next paint.
  connect(this, &QWindow::screenChanged, this, [this] { requestUpdate(); });
  show();
}

TfrmGL::~TfrmGL() {
  quadratic::ForgetGraphWindow(*this);
  FormDestroy();
  quadratic::ReleaseFreedHeapSoon();
}

void TfrmGL::FormCreate() {
  setSurfaceType(QSurface::OpenGLSurface);
  setFormat(PixelFormat());
  create();

  // A display without OpenGL stays so for the run: ask it once.
  static bool noOpenGL = false;
  auto context = std::make_unique<QOpenGLContext>();
  context->setFormat(PixelFormat());
  if (noOpenGL || !context->create()) {
    WithoutContext(!std::exchange(noOpenGL, true));
    return;
  }
  GLContext = std::move(context);
  if (GLContext->makeCurrent(this)) BuildGlyphLists();
}

void TfrmGL::BuildGlyphLists() {
  const qreal ratio = devicePixelRatio();
  if (GlyphFontPixels == FontPixelsAt(ratio) && PixelRatio == WholeRatio(ratio)) return;
  if (GlyphFontPixels != 0) glDeleteLists(quadratic::kGlyphListBase, quadratic::kGlyphListCount);
  quadratic::UseFontBitmaps(MeasureFont(ratio), 0, quadratic::kGlyphListCount, quadratic::kGlyphListBase);
}

QFont TfrmGL::MeasureFont(qreal ratio) {
  QFont device = Font;
  device.setPixelSize(FontPixelsAt(ratio));
  Glyphs = quadratic::GlyphMetricsOf(device);
  GlyphFontPixels = FontPixelsAt(ratio);
  PixelRatio = WholeRatio(ratio);
  return device;
}

QSize TfrmGL::DeviceSize() const {
  const qreal ratio = devicePixelRatio();
  return {quadratic::DevicePixels(width(), ratio), quadratic::DevicePixels(height(), ratio)};
}

// No OpenGL on this display: the window gets a raster surface instead and
// shows its black background; the first such window of the run says why on
// standard error. The font is still measured, for the SVG picture.
void TfrmGL::WithoutContext(bool tell) {
  if (tell) {
    const QByteArray program = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLocal8Bit();
    std::fprintf(stderr, "%s: no OpenGL context could be made on this display; graph windows stay black\n",
                 program.constData());
  }
  Drawn.drawable = false;
  destroy();
  setSurfaceType(QSurface::RasterSurface);
  create();
  Background = std::make_unique<QBackingStore>(this);
  MeasureFont(devicePixelRatio());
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
  BuildGlyphLists();
  const QSize size = DeviceSize();
  Drawn.frame = quadratic::PaintFrame(quadratic::Quad, size.width(), size.height(), quadratic::kGlyphListBase, Style());
  Drawn.record = quadratic::Quad;
  quadratic::PicturePainted(*this);
  GLContext->swapBuffers(this);
  GLContext->doneCurrent();
}

QImage TfrmGL::Picture() {
  if (!GLContext || !handle() || !GLContext->makeCurrent(this)) return {};
  BuildGlyphLists();
  QImage image;
  {
    // Drawn apart from the window's buffers, so a covered or off-screen
    // part of the window is in the picture all the same.
    QOpenGLFramebufferObject buffer(DeviceSize());
    if (buffer.isValid() && buffer.bind()) {
      quadratic::PaintFrame(quadratic::Quad, buffer.width(), buffer.height(), quadratic::kGlyphListBase, Style());
      image = buffer.toImage().convertToFormat(QImage::Format_RGB32);
      buffer.release();
    }
  }
  GLContext->doneCurrent();
  image.setDevicePixelRatio(devicePixelRatio());
  return image;
}

std::string TfrmGL::SvgText() const {
  const QSize size = DeviceSize();
  return quadratic::SvgPicture(quadratic::Quad, size.width(), size.height(), {PixelRatio, &Glyphs, GlyphFontPixels});
}

void TfrmGL::CopyPicture() {
  const QImage image = Picture();
  if (image.isNull()) throw std::runtime_error(std::string(quadratic::kNoPictureText));
  QGuiApplication::clipboard()->setImage(image);
}

void TfrmGL::SavePicture(const QString& path) {
  const bool svg = quadratic::PictureTypeOf(path.toStdString(), quadratic::ptPng) == quadratic::ptSvg;
  QByteArray bytes;
  QString reason;
  if (svg) {
    const std::string text = SvgText();
    bytes = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
  } else if (const QImage image = Picture(); image.isNull()) {
    reason = Text(quadratic::kNoPictureReason);
  } else {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
  }
  // QSaveFile writes beside the target and renames only when all of it is
  // written; on every other path its temporary file goes again.
  QSaveFile file(path);
  if (reason.isEmpty() && !file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) reason = ReasonOf(file);
  // A write cut short by a full disk reports nothing; the next one says why.
  for (qint64 done = 0; reason.isEmpty() && done < bytes.size();) {
    const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
    if (written <= 0) reason = ReasonOf(file);
    done += written;
  }
  if (reason.isEmpty() && !file.commit()) reason = ReasonOf(file);
  if (!reason.isEmpty())
    throw std::runtime_error(
        quadratic::SaveFailureText(QDir::toNativeSeparators(path).toStdString(), reason.toStdString()));
}

void TfrmGL::SaveDialog() {
  TSaveFileDialog dialog(nullptr, Text(quadratic::kSaveDialogTitle),
                         QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({Filter(quadratic::ptPng), Filter(quadratic::ptSvg)});
  dialog.selectFile(Text(quadratic::kFirstPictureName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  QString path = dialog.selectedFiles().constFirst();
  // A name without an ending takes the chosen type's.
  const quadratic::TPictureType chosen =
      dialog.selectedNameFilter() == Filter(quadratic::ptSvg) ? quadratic::ptSvg : quadratic::ptPng;
  SavePicture(QString::fromStdString(quadratic::WithPictureEnding(path.toStdString(), chosen)));
}

void TfrmGL::PrintDialog() {
  quadratic::PrintWorksheet(WorksheetLines ? WorksheetLines() : QStringList(), quadratic::Quad);
}

void TfrmGL::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    quadratic::RunParkingError([this] { CopyPicture(); });
  } else if (event->matches(QKeySequence::Save)) {
    quadratic::RunParkingError([this] { SaveDialog(); });
  } else if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
    quadratic::MovePointFocus(*this, event->key() == Qt::Key_Tab);
  } else if (event->matches(QKeySequence::Print)) {
    quadratic::RunParkingError([this] { PrintDialog(); });
  } else {
    QWindow::keyPressEvent(event);
  }
}

void TfrmGL::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) return QWindow::mousePressEvent(event);
  auto* menu = new QMenu;
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* copy = menu->addAction(Text(quadratic::kCopyPictureEntry.text));
  copy->setShortcut(KeyOf(quadratic::kCopyPictureEntry));
  QAction* save = menu->addAction(Text(quadratic::kSavePictureEntry.text));
  save->setShortcut(KeyOf(quadratic::kSavePictureEntry));
  QAction* print = menu->addAction(Text(quadratic::kPrintEntry.text));
  print->setShortcut(KeyOf(quadratic::kPrintEntry));
  // The window may close while the menu is up; the menu then does nothing.
  QPointer<TfrmGL> self(this);
  connect(copy, &QAction::triggered, menu, [self] {
    if (self) quadratic::RunParkingError([&] { self->CopyPicture(); });
  });
  connect(save, &QAction::triggered, menu, [self] {
    if (self) quadratic::RunParkingError([&] { self->SaveDialog(); });
  });
  connect(print, &QAction::triggered, menu, [self] {
    if (self) quadratic::RunParkingError([&] { self->PrintDialog(); });
  });
  menu->popup(event->globalPosition().toPoint());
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
  quadratic::RunParkingError([this] { FormPaint(); });
}

void TfrmGL::resizeEvent(QResizeEvent*) {
  quadratic::RunParkingError([this] { FormPaint(); });
}

void TfrmGL::closeEvent(QCloseEvent* event) {
  if (!event->isAccepted()) return;
  // Release while the surface still exists; Qt takes it down right after.
  FormDestroy();
  deleteLater();
}

QAccessibleInterface* TfrmGL::accessibleRoot() const {
  return quadratic::GraphAccessibleRoot(const_cast<TfrmGL&>(*this));
}

bool TfrmGL::event(QEvent* event) {
  if (event->type() == QEvent::UpdateRequest) {
    quadratic::RunParkingError([this] { FormPaint(); });
    return true;
  }
  return QWindow::event(event);
}
