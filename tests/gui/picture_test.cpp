// Captions placed in pixels, and the picture out of a graph window: the
// clipboard, the save dialog, the right-click menu, failed saves and the SVG
// document as rsvg-convert draws it.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "application.h"
#include "gl_painter.h"
#include "graph_window.h"
#include "picture_regions.h"
#include "plot_geometry.h"
#include "quadratic.h"
#include "same_picture.h"

namespace {

using namespace testsupport;
using quadratic::Quad;

struct Glyph {
  float x, y;
  bool white;
};

// The glyphs of one plot on a 807 x 692 viewport, through feedback, in the
// order drawn; the unit labels' white ones first.
std::vector<Glyph> Glyphs(TfrmGL& window, const quadratic::TPaintStyle& style) {
  std::vector<GLfloat> buffer(1 << 18);
  EXPECT_TRUE(window.Context()->makeCurrent(&window));
  glViewport(0, 0, 807, 692);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  quadratic::DrawPlot(Quad, quadratic::ViewBoundsOf(Quad), quadratic::kGlyphListBase, style);
  const GLint size = glRenderMode(GL_RENDER);
  window.Context()->doneCurrent();
  EXPECT_GT(size, 0) << "feedback buffer overflowed";
  std::vector<Glyph> glyphs;
  for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(size, 0));) {
    const auto token = static_cast<GLint>(buffer[i++]);
    if (token == GL_BITMAP_TOKEN) glyphs.push_back({buffer[i], buffer[i + 1], buffer[i + 4] == 1});
    i += token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN ? 14 : 7;
  }
  return glyphs;
}

void Solve(const char* a, const char* b, const char* c) {
  Quad = {};
  quadratic::SolveQuadratic(Quad, a, b, c);
}

QImage Screen(TfrmGL& window) {
  QCoreApplication::processEvents();
  return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The window's picture on the screen once its frame is up: the whole
// client, the curve's dots drawn.
QImage ScreenOnceDrawn(TfrmGL& window) {
  QImage image;
  const bool drawn = QTest::qWaitFor([&] {
    image = Screen(window);
    return image.size() == QSize(807, 692) && ColourCount(image, image.rect(), kGreen) > 100;
  });
  EXPECT_TRUE(drawn) << "the window's frame never came up on the screen";
  return image;
}

class Picture : public testing::Test {
 protected:
  void SetUp() override { Quad = {}; }
  void TearDown() override { Quad = {}; }
  static void Show(TfrmGL& window) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_NE(window.Context(), nullptr);
  }
};

// The first glyph of each caption, by the captions' lengths; glyphs[from]
// is the formula's first.
std::vector<Glyph> CaptionStarts(const std::vector<Glyph>& glyphs, std::size_t from,
                                 const std::vector<quadratic::TCaption>& captions) {
  std::vector<Glyph> starts;
  for (const auto& caption : captions) {
    if (from >= glyphs.size()) break;
    starts.push_back(glyphs[from]);
    from += caption.text.size();
  }
  return starts;
}

TEST_F(Picture, DefaultsKeepEveryAnchorWithTheWindowsMetrics) {
  for (const auto& coefficients : {std::array{"-1", "6", "-5"}, std::array{"1", "-4", "3"}}) {
    Solve(coefficients[0], coefficients[1], coefficients[2]);
    TfrmGL window;
    Show(window);
    const std::vector<Glyph> plain = Glyphs(window, {}), placed = Glyphs(window, window.Style());
    ASSERT_EQ(plain.size(), placed.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
      EXPECT_EQ(plain[i].x, placed[i].x) << i;
      EXPECT_EQ(plain[i].y, placed[i].y) << i;
    }
  }
}

TEST_F(Picture, TheFormulaOf1_30_300SitsWholeBelowTheTopEdge) {
  Solve("1", "30", "300");
  TfrmGL window;
  Show(window);
  const quadratic::TGlyphMetrics& metrics = *window.Style().glyphs;
  const std::vector<Glyph> glyphs = Glyphs(window, window.Style());
  // White "0", "1" and "10" (the y grid steps by 10), then the formula, its
  // baseline in the middle of the row ascent + 2 below the top.
  ASSERT_GT(glyphs.size(), 5u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(glyphs[i].white) << i;
  EXPECT_FALSE(glyphs[4].white);
  EXPECT_NEAR(glyphs[4].x, 16.14, 1e-3);  // (-24, ...)
  EXPECT_NEAR(glyphs[4].y, 692 - metrics.ascent - 2 + 0.5, 1e-3);
  // "10" stands left of the y axis at y = 10, anchored at (-0.5, 9.95)
  // but moved left to clear the axis (columns 401 to 406).
  const quadratic::TGLPoint ten = quadratic::WorldToGL(quadratic::ViewBoundsOf(Quad), -0.5, 9.95);
  EXPECT_NEAR(glyphs[2].x, 401 - quadratic::TextAdvance(metrics, "10"), 1e-3);
  EXPECT_NEAR(glyphs[2].y, (ten.y + 1) * 692 / 2, 1e-3);

  // On the screen: two free rows over the formula, its glyphs below them.
  QImage image;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    image = Screen(window);
    return image.size() == QSize(807, 692) && ColourCount(image, QRect(0, 600, 400, 92), kGreen) > 100;
  }));
  // QRect's top() is the lowest row here, y growing upward.
  const QRect formula = ColourBox(image, QRect(0, 600, 400, 92), kGreen);
  EXPECT_LE(formula.bottom(), 689) << "the top rows 690 and 691 stay free";
  EXPECT_GE(formula.bottom(), 692 - metrics.ascent - 2) << "the glyphs reach up near the ascent";
  EXPECT_GE(formula.top(), 692 - metrics.ascent - 2 - metrics.descent);
}

TEST_F(Picture, CoincidingCaptionsStandALineApart) {
  Solve("1", "2", "5");
  TfrmGL window;
  Show(window);
  const quadratic::TGlyphMetrics& metrics = *window.Style().glyphs;
  QTest::qWait(20);
  const std::vector<quadratic::TCaption> captions = window.DrawnCaptions();
  ASSERT_EQ(captions.size(), 5u);
  ASSERT_EQ(captions[2].text, "D ( 0, 5 )");
  ASSERT_EQ(captions[3].text, "E ( 0, 5 )");
  const std::vector<Glyph> starts = CaptionStarts(Glyphs(window, window.Style()), 3, captions);
  ASSERT_EQ(starts.size(), 5u);
  EXPECT_EQ(starts[3].x, starts[2].x);
  EXPECT_NEAR(starts[3].y, starts[2].y - static_cast<float>(metrics.lineHeight), 1e-3);

  // Before any solve: A, D, E and F, all at (0.3, 0.3), and C below them,
  // in boxes that no two share.
  Quad = {};
  window.requestUpdate();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.DrawnCaptions().size() == 6; }));
  const std::vector<quadratic::TCaption> zero = window.DrawnCaptions();
  const std::vector<Glyph> at = CaptionStarts(Glyphs(window, window.Style()), 3, zero);
  ASSERT_EQ(at.size(), 6u);
  for (std::size_t i = 1; i < at.size(); ++i)
    for (std::size_t j = 1; j < i; ++j) {
      SCOPED_TRACE(zero[i].text + " after " + zero[j].text);
      const auto ascent = static_cast<float>(metrics.ascent), descent = static_cast<float>(metrics.descent);
      const bool apart = at[i].y + ascent <= at[j].y - descent || at[j].y + ascent <= at[i].y - descent;
      EXPECT_TRUE(apart);
    }
}

// The run of axis pixels (white, or the grid's blue over the axis) through
// window pixel (x, y), across the axis: rows when `rows`, else columns.
std::pair<int, int> AxisRun(const QImage& image, int x, int y, bool rows) {
  const auto axis = [&](int at) {
    const QRgb p = rows ? PixelAt(image, x, at) : PixelAt(image, at, y);
    return SameColour(p, kWhite) || SameColour(p, kGridBlue);
  };
  const int limit = rows ? image.height() : image.width();
  int from = rows ? y : x, to = from;
  while (from > 0 && axis(from - 1)) --from;
  while (to + 1 < limit && axis(to + 1)) ++to;
  return {from, to};
}

// The 8-connected run of greenish pixels (a smoothed dot's rim included)
// from window pixel `at`, as a box.
QRect GreenPatch(const QImage& image, QPoint at) {
  const auto greenish = [&](QPoint p) {
    if (p.x() < 0 || p.y() < 0 || p.x() >= image.width() || p.y() >= image.height()) return false;
    const QRgb c = PixelAt(image, p.x(), p.y());
    return qGreen(c) - std::max(qRed(c), qBlue(c)) > 60;
  };
  QRect box(at, at);
  std::vector<QPoint> todo{at};
  std::vector<bool> seen(static_cast<std::size_t>(image.width() * image.height()), false);
  while (!todo.empty()) {
    const QPoint p = todo.back();
    todo.pop_back();
    if (!greenish(p)) continue;
    const auto index = static_cast<std::size_t>(p.y() * image.width() + p.x());
    if (seen[index]) continue;
    seen[index] = true;
    box |= QRect(p, p);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) todo.push_back(p + QPoint(dx, dy));
  }
  return box;
}

// Before any solve the "1" lay inside C ( 0, 0 ) and D on the x axis; with
// 1, 30, 300 the "0", "2" and "10" lay half under the axes and the E dot
// on C's "(". On the screen now: no green on an axis but its dots, no
// label's white joining an axis's, every dot alone, and the "1" and C apart.
TEST_F(Picture, NoTextOnAnotherADotOrAnAxisOnTheScreen) {
  const struct {
    const char* name;
    std::array<const char*, 3> coefficients;
    double xAcross, yAcross;  // where to measure the axes, off the grid and the texts
  } rows[] = {
      {"before any solve", {nullptr, nullptr, nullptr}, 5.5, 5.5},
      {"1, 30, 300", {"1", "30", "300"}, 15, 155},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Quad = {};
    if (row.coefficients[0]) Solve(row.coefficients[0], row.coefficients[1], row.coefficients[2]);
    TfrmGL window;
    Show(window);
    const QImage image = ScreenOnceDrawn(window);
    ASSERT_EQ(image.size(), QSize(807, 692));
    if (const char* keep = getenv("KEEP_PICTURES")) image.save(QString(keep) + "/legible_" + row.name + ".png");
    const quadratic::TPaintStyle style = window.Style();
    const quadratic::TViewBounds view = window.DrawnView();
    const auto pixel = [&](double x, double y) {
      const quadratic::TGLPoint g = quadratic::WorldToGL(view, x, y);
      return QPointF((g.x + 1.0) * 807 / 2, (g.y + 1.0) * 692 / 2);
    };
    const QPointF origin = pixel(0, 0);
    const auto [xFrom, xTo] = AxisRun(image, static_cast<int>(pixel(row.xAcross, 0).x()), int(origin.y()), true);
    const auto [yFrom, yTo] = AxisRun(image, int(origin.x()), static_cast<int>(pixel(0, row.yAcross).y()), false);
    EXPECT_EQ(xTo - xFrom + 1, 5);
    EXPECT_EQ(yTo - yFrom + 1, 5);

    // Green on an axis only at its dots; every dot stands alone.
    std::vector<QRect> dots;
    for (const quadratic::TWorldPoint& p : quadratic::MarkedPoints(Quad)) {
      const QPointF at = pixel(p.x, p.y);
      if (!quadratic::InClipVolume(quadratic::WorldToGL(view, p.x, p.y))) continue;
      const QRect patch = GreenPatch(image, at.toPoint());
      EXPECT_LE(patch.width(), 6 * style.pixelRatio + 1) << "dot at " << p.x << ", " << p.y;
      EXPECT_LE(patch.height(), 6 * style.pixelRatio + 1) << "dot at " << p.x << ", " << p.y;
      dots.push_back(patch);
    }
    const auto onADot = [&](int x, int y) {
      return std::any_of(dots.begin(), dots.end(), [&](const QRect& d) { return d.contains(x, y); });
    };
    for (int y = xFrom; y <= xTo; ++y)
      for (int x = 0; x < 807; ++x)
        EXPECT_TRUE(!SameColour(PixelAt(image, x, y), kGreen) || onADot(x, y)) << "green on the x axis at " << x;
    for (int x = yFrom; x <= yTo; ++x)
      for (int y = 0; y < 692; ++y)
        EXPECT_TRUE(!SameColour(PixelAt(image, x, y), kGreen) || onADot(x, y)) << "green on the y axis at " << y;

    // Each label's white stands apart from the axes: the pixels just beside
    // an axis are not white along the label, and the label has ink.
    const quadratic::TPictureTexts texts =
        quadratic::PictureTexts(Quad, view, 807, 692, style.glyphs, style.pixelRatio);
    for (const quadratic::TCaption& label : texts.labels) {
      SCOPED_TRACE("label " + label.text);
      const QPointF at = pixel(label.anchor.x, label.anchor.y);
      const QRect box(QPoint(static_cast<int>(at.x()), static_cast<int>(at.y()) - style.glyphs->descent),
                      QPoint(static_cast<int>(at.x()) + quadratic::TextAdvance(*style.glyphs, label.text) - 1,
                             static_cast<int>(at.y()) + style.glyphs->ascent - 1));
      EXPECT_GT(ColourCount(image, box, kWhite), 5);
      for (int x = box.left(); x <= box.right(); ++x) {
        EXPECT_FALSE(SameColour(PixelAt(image, x, xFrom - 1), kWhite)) << "under the x axis at " << x;
        EXPECT_FALSE(SameColour(PixelAt(image, x, xTo + 1), kWhite)) << "over the x axis at " << x;
      }
      for (int y = box.top(); y <= box.bottom(); ++y) {
        EXPECT_FALSE(SameColour(PixelAt(image, yFrom - 1, y), kWhite)) << "left of the y axis at " << y;
        EXPECT_FALSE(SameColour(PixelAt(image, yTo + 1, y), kWhite)) << "right of the y axis at " << y;
      }
    }
  }

  // The "1" under the x axis and the caption C below it, each by its own
  // colour, in the quarter right of and under the origin.
  Quad = {};
  TfrmGL window;
  Show(window);
  const QImage image = ScreenOnceDrawn(window);
  ASSERT_EQ(image.size(), QSize(807, 692));
  const QRect quarter(QPoint(407, 266), QPoint(480, 342));
  const QRect one = ColourBox(image, quarter, kWhite), c = ColourBox(image, quarter, kGreen);
  ASSERT_FALSE(one.isEmpty());
  ASSERT_FALSE(c.isEmpty());
  EXPECT_FALSE(one.intersects(c));
}

// Runs `action`; a modal widget of type Modal that comes up meanwhile is
// handed to `handle` (which must close it).
template <class Modal>
bool HandleModalDuring(const std::function<void(Modal*)>& handle, const std::function<void()>& action) {
  bool seen = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
    if (!modal || !modal->isVisible()) return;
    poll.stop();
    seen = true;
    handle(modal);
  });
  poll.start();
  action();
  QTest::qWait(20);
  return seen;
}

TEST_F(Picture, CtrlCPutsTheScreensPictureOnTheClipboard) {
  Solve("-1", "6", "-5");
  TfrmGL window;
  Show(window);
  QImage screen;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    screen = Screen(window);
    return screen.size() == QSize(807, 692) && SameColour(PixelAt(screen, 403, 403), kGreen);
  }));
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
  const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(copied.size(), QSize(807, 692)) << "device pixels of the window";
  EXPECT_EQ(copied, screen);
}

TEST_F(Picture, TheRightClickMenuCopiesAndSaves) {
  Solve("-1", "6", "-5");
  TfrmGL window;
  Show(window);
  QGuiApplication::clipboard()->clear();
  QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(100, 100));
  QMenu* menu = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), 3);
  EXPECT_EQ(actions[0]->text().toStdString(), "Копировать рисунок");
  EXPECT_EQ(actions[1]->text().toStdString(), "Сохранить рисунок…");
  EXPECT_EQ(actions[0]->shortcut(), QKeySequence(QKeySequence::Copy));
  EXPECT_EQ(actions[1]->shortcut(), QKeySequence(QKeySequence::Save));
  QPointer<QMenu> open(menu);
  actions[0]->trigger();
  if (open) open->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return open.isNull(); })) << "the menu goes when it closes";
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(807, 692));

  // The second entry opens the save dialog, and the menu goes.
  QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(100, 100));
  ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
  open = menu;
  EXPECT_TRUE(HandleModalDuring<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); },
                                             [&] { menu->actions()[1]->trigger(); }));
  if (open) open->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return open.isNull(); }));
}

TEST_F(Picture, CtrlSSavesPngOrSvgByTheChosenType) {
  Solve("-1", "6", "-5");
  TfrmGL window;
  Show(window);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const struct {
    const char* name;
    bool svg;
    const char* file;
  } rows[] = {
      {"graph", false, "graph.png"},
      {"graph", true, "graph.svg"},
      {"picture.svg", false, "picture.svg"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.file);
    QStringList filters;
    const bool seen = HandleModalDuring<QFileDialog>(
        [&](QFileDialog* dialog) {
          filters = dialog->nameFilters();
          EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
          dialog->setDirectory(folder.path());
          dialog->selectNameFilter(filters.value(r.svg ? 1 : 0));
          dialog->selectFile(folder.filePath(QString::fromUtf8(r.name)));
          static_cast<QDialog*>(dialog)->accept();
        },
        [&] { QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier); });
    ASSERT_TRUE(seen);
    EXPECT_EQ(filters,
              QStringList({QString::fromUtf8("Рисунок PNG (*.png)"), QString::fromUtf8("Рисунок SVG (*.svg)")}));
    QFile file(folder.filePath(QString::fromUtf8(r.file)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(8);
    if (QString::fromUtf8(r.file).endsWith(".svg"))
      EXPECT_EQ(head, QByteArray("<?xml ve"));
    else
      EXPECT_EQ(head, QByteArray("\x89PNG\r\n\x1a\n"));
  }
  QImage png(folder.filePath("graph.png"));
  EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), window.Picture());
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no temporary files left";
}

// The message the error box showed while `action` ran, or empty.
QString ErrorBoxDuring(const std::function<void()>& action) {
  QString text;
  HandleModalDuring<QMessageBox>(
      [&](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), static_cast<quadratic::TApplication*>(qApp)->Title());
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        text = box->text();
        box->accept();
      },
      action);
  return text;
}

TEST_F(Picture, AFailedSaveTellsWhyAndLeavesNoFile) {
  Solve("-1", "6", "-5");
  TfrmGL window;
  Show(window);
  QTemporaryDir temporary;
  ASSERT_TRUE(temporary.isValid());
  // The name the dialog hands over, links resolved.
  const QDir folder(QFileInfo(temporary.path()).canonicalFilePath());
  QFile plain(folder.filePath("plain"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();

  const struct {
    const char* name;
    QString path;
    const char* reason;
    rlim_t sizeLimit;
  } rows[] = {
      // Qt's reason, in Russian as the rest of the box; the next two are the C library's.
      {"no such folder", "missing/graph.png", "Файл или каталог не существует", RLIM_INFINITY},
      {"a file for a folder", "plain/graph.svg", "Not a directory", RLIM_INFINITY},
      // A size limit stands in for a full disk: the write fails part way.
      {"disk full", "graph.png", "File too large", 512},
      {"disk full, SVG", "graph.svg", "File too large", 512},
  };
  signal(SIGXFSZ, SIG_IGN);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    limit.rlim_cur = r.sizeLimit;
    setrlimit(RLIMIT_FSIZE, &limit);
    // Through the dialog, as a user would: the box comes after it closes.
    const QString text = ErrorBoxDuring([&] {
      HandleModalDuring<QFileDialog>(
          [&](QFileDialog* dialog) {
            dialog->setDirectory(folder);
            dialog->selectFile(r.path);
            static_cast<QDialog*>(dialog)->accept();
          },
          [&] { QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier); });
    });
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(text.toStdString(),
              "Не удалось сохранить рисунок в файл " + folder.filePath(r.path).toStdString() + ": " + r.reason + ".");
    EXPECT_FALSE(QFile::exists(folder.filePath(r.path)));
  }
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"plain"}));
}

// Qt's dialog would take q'u"o.png for the quoted name o.png: such a name is
// refused with the error box, the dialog stays open, and nothing is written.
// Any other name is saved exactly as typed.
TEST_F(Picture, TheSaveDialogSavesTheTypedNameOrRefusesIt) {
  Solve("-1", "6", "-5");
  TfrmGL window;
  Show(window);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const struct {
    const char* typed;
    const char* refusal;  // the error box's text, or null when the name is saved
  } rows[] = {
      {"it's a graph.png", nullptr},
      {"q'u\"o.png", "Рисунок не сохранён: в имени файла «q'u\"o.png» не может быть кавычки (\")"},
      {"\"o.png\"", "Рисунок не сохранён: в имени файла «\"o.png\"» не может быть кавычки (\")"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.typed);
    QString boxText;
    bool openAfterwards = false;
    const bool seen = HandleModalDuring<QFileDialog>(
        [&](QFileDialog* dialog) {
          EXPECT_EQ(dialog->labelText(QFileDialog::Accept).toStdString(), "&Сохранить") << "Qt's texts in Russian";
          EXPECT_EQ(dialog->labelText(QFileDialog::Reject).toStdString(), "Отмена");
          dialog->setDirectory(folder.path());
          auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
          ASSERT_NE(edit, nullptr);
          // Typed as a user types, into the focused box of the active dialog.
          dialog->activateWindow();
          ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
          edit->setFocus();
          edit->clear();
          QTest::keyClicks(edit, QString::fromUtf8(r.typed));
          boxText = ErrorBoxDuring([&] { QTest::keyClick(edit, Qt::Key_Return); });
          openAfterwards = dialog->isVisible();
          if (openAfterwards) dialog->reject();
        },
        [&] { QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier); });
    ASSERT_TRUE(seen);
    const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    if (r.refusal) {
      EXPECT_EQ(boxText.toStdString(), r.refusal);
      EXPECT_TRUE(openAfterwards) << "the dialog stays for another name";
      EXPECT_EQ(files, QStringList()) << "nothing written";
    } else {
      EXPECT_EQ(boxText, QString());
      EXPECT_FALSE(openAfterwards);
      EXPECT_EQ(files, QStringList({QString::fromUtf8(r.typed)}));
      QDir(folder.path()).remove(QString::fromUtf8(r.typed));
    }
  }
}

TEST_F(Picture, TheSvgDrawsLikeTheWindowAtDotsAxesAndBackground) {
  const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
  ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert (librsvg2-bin) is needed; scripts/setup installs it";
  QTemporaryDir folder;
  for (const TPictureSamples& row : kPictureSamples) {
    const auto& coefficients = row.coefficients;
    SCOPED_TRACE(coefficients[0] + std::string(" ") + coefficients[1] + " " + coefficients[2]);
    Solve(coefficients[0], coefficients[1], coefficients[2]);
    TfrmGL window;
    Show(window);
    window.SavePicture(folder.filePath("graph.svg"));
    ASSERT_EQ(QProcess::execute(rsvg, {"-o", folder.filePath("graph.png"), folder.filePath("graph.svg")}), 0);
    const QImage svg = QImage(folder.filePath("graph.png")).convertToFormat(QImage::Format_RGB32);
    const QImage gl = window.Picture();
    if (const char* keep = getenv("KEEP_PICTURES")) {
      gl.save(QString(keep) + "/gl_" + coefficients[2] + ".png");
      QFile::copy(folder.filePath("graph.png"), QString(keep) + "/svg_" + coefficients[2] + ".png");
      QFile::copy(folder.filePath("graph.svg"), QString(keep) + "/svg_" + coefficients[2] + ".svg");
    }
    ASSERT_EQ(svg.size(), gl.size());

    ExpectSameAtSamples(gl, svg, "in the SVG", Quad, row, [&](QPoint at) {
      // Dots of the same size: SVG's smoothed rim aside, as wide and as high.
      const QSize glDot = ColourBox(gl, QRect(at - QPoint(5, 5), QSize(11, 11)), kGreen).size();
      const QSize svgDot = ColourBox(svg, QRect(at - QPoint(5, 5), QSize(11, 11)), kGreen).size();
      EXPECT_GE(svgDot.width(), glDot.width() - 2);
      EXPECT_LE(svgDot.width(), glDot.width());
      EXPECT_GE(svgDot.height(), glDot.height() - 2);
      EXPECT_LE(svgDot.height(), glDot.height());
    });
  }
}

}  // namespace
