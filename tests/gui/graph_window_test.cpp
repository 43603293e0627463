// Graph windows in real contexts: what they send to OpenGL, read back
// through feedback mode, and what they put on the screen.
#include "graph_window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "gl_painter.h"
#include "plot_geometry.h"
#include "quadratic.h"
#include "resident_memory.h"

namespace {

using quadratic::Quad;

struct Vertex {
  float x, y, r, g, b;
};

// The tokens of one plot, by kind, in the order they were emitted, and the
// state the plot left behind (what feedback cannot show: stipple, dot size).
struct Feedback {
  std::vector<Vertex> points;
  std::vector<std::pair<Vertex, Vertex>> lines;
  std::vector<Vertex> bitmaps;
  GLint stipplePattern = 0;
  GLfloat pointSize = 0;
};

// Window coordinates for a 807 x 692 viewport.
constexpr float kWidth = 807, kHeight = 692;

// Room for the densest plot's tokens: about 2000 samples, 110 lines and a
// few hundred glyphs, 7 floats a vertex.
constexpr std::size_t kFeedbackFloats = std::size_t{1} << 18;

Feedback PlotFeedback(TfrmGL& window) {
  std::vector<GLfloat> buffer(kFeedbackFloats);
  Feedback feedback;
  EXPECT_TRUE(window.Context()->makeCurrent(&window));
  glViewport(0, 0, static_cast<GLsizei>(kWidth), static_cast<GLsizei>(kHeight));
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  quadratic::DrawPlot(Quad, quadratic::ViewBoundsOf(Quad));
  const GLint used = glRenderMode(GL_RENDER);
  // The grid sets the pattern and the dots the size last; the caption
  // blocks restore both.
  glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &feedback.stipplePattern);
  glGetFloatv(GL_POINT_SIZE, &feedback.pointSize);
  window.Context()->doneCurrent();
  EXPECT_GT(used, 0) << "feedback buffer overflowed";
  const auto size = static_cast<std::size_t>(std::max(used, 0));

  const auto vertex = [&](std::size_t at) {
    return Vertex{buffer[at], buffer[at + 1], buffer[at + 3], buffer[at + 4], buffer[at + 5]};
  };
  constexpr std::size_t kVertexSize = 7;  // x, y, z, r, g, b, a
  for (std::size_t i = 0; i < size;) {
    const auto token = static_cast<GLint>(buffer[i++]);
    switch (token) {
      case GL_POINT_TOKEN:
        feedback.points.push_back(vertex(i));
        i += kVertexSize;
        break;
      case GL_LINE_TOKEN:
      case GL_LINE_RESET_TOKEN:
        feedback.lines.emplace_back(vertex(i), vertex(i + kVertexSize));
        i += 2 * kVertexSize;
        break;
      case GL_BITMAP_TOKEN:
        feedback.bitmaps.push_back(vertex(i));
        i += kVertexSize;
        break;
      default:
        ADD_FAILURE() << "unexpected feedback token " << token;
        return feedback;
    }
  }
  return feedback;
}

bool Green(const Vertex& v) { return v.r == 0 && v.g > 0.99f && v.b == 0; }
bool White(const Vertex& v) { return v.r == 1 && v.g == 1 && v.b == 1; }

// Where a world point lands in window coordinates under `view`.
QPointF Mapped(const quadratic::TViewBounds& view, double x, double y) {
  const quadratic::TGLPoint g = quadratic::WorldToGL(view, x, y);
  return {(g.x + 1.0) * kWidth / 2, (g.y + 1.0) * kHeight / 2};
}

constexpr double kTolerance = 1e-3;  // pixels

void ExpectAt(const Vertex& v, double x, double y) {
  EXPECT_NEAR(v.x, x, kTolerance);
  EXPECT_NEAR(v.y, y, kTolerance);
}

void Solve(const char* a, const char* b, const char* c) {
  Quad = {};
  quadratic::SolveQuadratic(Quad, a, b, c);
}

// Captions' first glyphs at their anchors; every further character, blanks
// included, one advance further right on the same baseline.

void ExpectCaptionsAt(const std::vector<Vertex>& bitmaps, std::size_t from,
                      const std::vector<std::pair<const char*, QPointF>>& captions) {
  std::size_t at = from;
  for (const auto& [text, anchor] : captions) {
    const std::size_t length = std::strlen(text);
    SCOPED_TRACE(text);
    ASSERT_LE(at + length, bitmaps.size());
    ExpectAt(bitmaps[at], anchor.x(), anchor.y());
    for (std::size_t k = at + 1; k < at + length; ++k) {
      EXPECT_EQ(bitmaps[k].y, bitmaps[at].y);
      EXPECT_GT(bitmaps[k].x, bitmaps[k - 1].x);
    }
    at += length;
  }
  EXPECT_EQ(at, bitmaps.size());
}

class GraphWindow : public testing::Test {
 protected:
  void SetUp() override { Quad = {}; }
  void TearDown() override { Quad = {}; }

  static void Show(TfrmGL& window) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_NE(window.Context(), nullptr);
  }

  // The window's picture as the screen shows it, bottom row last.
  static QImage Screen(TfrmGL& window) {
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  }
};

// A pixel at window coordinates (origin bottom left) near (x, y) has `colour`.
bool ColourNear(const QImage& image, QPointF at, QRgb colour, int reach = 1) {
  const int cx = static_cast<int>(at.x()), cy = image.height() - 1 - static_cast<int>(at.y());
  for (int y = cy - reach; y <= cy + reach; ++y)
    for (int x = cx - reach; x <= cx + reach; ++x) {
      if (!image.valid(x, y)) continue;
      const QRgb p = image.pixel(x, y);
      if (std::abs(qRed(p) - qRed(colour)) <= 1 && std::abs(qGreen(p) - qGreen(colour)) <= 1 &&
          std::abs(qBlue(p) - qBlue(colour)) <= 1)
        return true;
    }
  return false;
}

TEST_F(GraphWindow, OwnContextDoubleBufferedWithTheGlyphListsAndNoneLeftCurrent) {
  TfrmGL window;
  Show(window);
  EXPECT_EQ(window.title().toStdString(), "График квадратичной функции");
  EXPECT_EQ(window.size(), QSize(807, 692));
  const QRect screen = window.screen()->availableGeometry();
  EXPECT_EQ(window.geometry().center(), QRect(screen.topLeft(), QSize(807, 692))
                                            .translated((screen.width() - 807) / 2, (screen.height() - 692) / 2)
                                            .center());
  QTest::qWait(50);
  EXPECT_EQ(QOpenGLContext::currentContext(), nullptr) << "a paint leaves no context current";

  const QSurfaceFormat format = window.Context()->format();
  EXPECT_EQ(format.swapBehavior(), QSurfaceFormat::DoubleBuffer);
  EXPECT_EQ(format.depthBufferSize(), 0);
  EXPECT_NE(format.profile(), QSurfaceFormat::CoreProfile);
  EXPECT_EQ(window.Context()->shareContext(), nullptr);

  ASSERT_TRUE(window.Context()->makeCurrent(&window));
  EXPECT_FALSE(glIsList(999));
  EXPECT_TRUE(glIsList(1000));
  EXPECT_TRUE(glIsList(1254));
  EXPECT_FALSE(glIsList(1255)) << "byte 255 has no glyph";
  window.Context()->doneCurrent();
}

TEST_F(GraphWindow, BeforeAnySolveAllSamplesLieOnTheXAxis) {
  TfrmGL window;
  Show(window);
  const Feedback f = PlotFeedback(window);
  // 2001 pink samples evenly from edge to edge, then the five dots at the
  // origin.
  ASSERT_EQ(f.points.size(), 2006u);
  for (std::size_t i = 0; i < 2001; ++i) {
    SCOPED_TRACE(i);
    ExpectAt(f.points[i], 0.4035 * static_cast<double>(i), 346);
    EXPECT_EQ(f.points[i].r, 1);
    EXPECT_EQ(f.points[i].g, 0);
    EXPECT_EQ(f.points[i].b, 0.5f);
  }
  for (std::size_t i = 2001; i < 2006; ++i) {
    ExpectAt(f.points[i], 403.5, 346);
    EXPECT_TRUE(Green(f.points[i]));
  }
  // 10 axis strokes and 21 + 21 grid lines.
  EXPECT_EQ(f.lines.size(), 52u);
}

TEST_F(GraphWindow, DefaultsExactGeometryThroughFeedback) {
  Solve("-1", "6", "-5");
  TfrmGL window;
  Show(window);
  const Feedback f = PlotFeedback(window);
  const quadratic::TViewBounds view{-9, 15, -10, 14};

  // The curve: only the samples with y in [-10, 14] reach the window.
  std::vector<Vertex> curve, dots;
  for (const Vertex& v : f.points) (Green(v) ? dots : curve).push_back(v);
  ASSERT_EQ(curve.size(), 623u);
  const auto samples = quadratic::CurveSamples(Quad, view);
  for (std::size_t k = 0; k < curve.size(); ++k) {
    const auto& s = samples[689 + k];
    const QPointF p = Mapped(view, s.x, s.y);
    ExpectAt(curve[k], p.x(), p.y());
  }
  ExpectAt(curve[311], 403.5, 403.666667);  // the vertex sample, i = 1000

  ASSERT_EQ(dots.size(), 3u);
  ExpectAt(dots[0], 403.5, 403.666667);
  ExpectAt(dots[1], 336.25, 288.333333);
  ExpectAt(dots[2], 470.75, 288.333333);

  // Axes first, then the grid, each segment from its first point to its second.
  ASSERT_EQ(f.lines.size(), 60u);
  const auto axes = quadratic::AxisSegments(view);
  for (std::size_t k = 0; k < axes.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(White(f.lines[k].first));
    const QPointF from = Mapped(view, axes[k].from.x, axes[k].from.y), to = Mapped(view, axes[k].to.x, axes[k].to.y);
    ExpectAt(f.lines[k].first, from.x(), from.y());
    ExpectAt(f.lines[k].second, to.x(), to.y());
  }
  ExpectAt(f.lines[0].first, 0, 288.333333);
  ExpectAt(f.lines[0].second, 807, 288.333333);
  ExpectAt(f.lines[1].first, 302.625, 0);
  ExpectAt(f.lines[1].second, 302.625, 692);

  const auto grid = quadratic::GridSegments(view);
  ASSERT_EQ(grid.size(), 50u);
  for (std::size_t k = 0; k < grid.size(); ++k) {
    SCOPED_TRACE(k);
    const auto& [from, to] = f.lines[10 + k];
    EXPECT_EQ(from.r, 0);
    EXPECT_EQ(from.g, 0.5f);
    EXPECT_GE(from.b, 1);  // 5.5, clamped by this Mesa even in feedback
    const QPointF a = Mapped(view, grid[k].from.x, grid[k].from.y), b = Mapped(view, grid[k].to.x, grid[k].to.y);
    ExpectAt(from, a.x(), a.y());
    ExpectAt(to, b.x(), b.y());
  }
  ExpectAt(f.lines[10].first, 0, 0);  // x = -9, the left edge
  ExpectAt(f.lines[10].second, 0, 692);
  ExpectAt(f.lines[11].first, 0, 0);  // y = -10, the bottom edge
  ExpectAt(f.lines[11].second, 807, 0);
  ExpectAt(f.lines[59].first, 0, 692);  // y = 14, the top edge
  ExpectAt(f.lines[59].second, 807, 692);

  // The three white unit labels, then the green formula and point captions.
  ASSERT_EQ(f.bitmaps.size(), 52u);
  ExpectAt(f.bitmaps[0], 292.5375, 273.916667);
  ExpectAt(f.bitmaps[1], 334.56875, 273.916667);
  ExpectAt(f.bitmaps[2], 285.8125, 315.725);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_TRUE(White(f.bitmaps[k]));
  for (std::size_t k = 3; k < f.bitmaps.size(); ++k) EXPECT_TRUE(Green(f.bitmaps[k]));
  ExpectCaptionsAt(f.bitmaps, 3,
                   {{"y = -1 x^2 + 6 x -5", {33.625, 677.583333}},
                    {"C ( 3, 4 )", {413.5875, 412.316667}},
                    {"A ( 1, 0 )", {346.3375, 296.983333}},
                    {"B ( 5, 0 )", {480.8375, 296.983333}}});
  ASSERT_EQ(window.DrawnCaptions().size(), 4u);
  EXPECT_EQ(window.DrawnCaptions().back().text, "B ( 5, 0 )");

  EXPECT_EQ(f.stipplePattern, 0x0FFF) << "grid dashes of 12 pixels, gaps of 4";
  EXPECT_EQ(f.pointSize, 6.0f) << "marked points 6 pixels across";
}

TEST_F(GraphWindow, CaptionsAnchoredOutsideAreNotDrawnAtAll) {
  // A record whose x extent leaves out the vertex: C, E and F lie left of
  // [-10, 10] x [-10, 310]; D and the formula inside.
  Solve("1", "30", "300");
  Quad.xMax = 0;
  Quad.xMin = -0.0;
  TfrmGL window;
  Show(window);
  Feedback f = PlotFeedback(window);
  // The y grid steps by 10 here, so the labels read "0", "1" and "10".
  ExpectCaptionsAt(f.bitmaps, 4,
                   {{"y = 1 x^2 + 30 x + 300", {40.35, 690.91875}},  // at (-9, 309.5)
                    {"D ( 0, 3E002 )", {415.605, 671.02375}}});      // at (0.3, 300.3)

  // Roots 14 and 16, vertex (15, -1): the origin is outside [4, 26] x [-11, 10],
  // so are the y axis, its arrowhead, the letter Y and all three unit labels.
  Solve("1", "-30", "224");
  f = PlotFeedback(window);
  std::size_t white = 0;
  for (const auto& line : f.lines) white += White(line.first);
  EXPECT_EQ(white, 5u) << "x axis, its arrowhead and the letter X";
  for (const Vertex& b : f.bitmaps) EXPECT_TRUE(Green(b));
  EXPECT_EQ(f.bitmaps.size(), std::strlen("y = 1 x^2 -30 x + 224"
                                          "C ( 15, -1 )"
                                          "A ( 16, 0 )"
                                          "B ( 14, 0 )"));
}

TEST_F(GraphWindow, ThePictureOnTheScreen) {
  Solve("-1", "6", "-5");
  TfrmGL window;
  Show(window);
  const quadratic::TViewBounds view{-9, 15, -10, 14};
  QImage image;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    image = Screen(window);
    return image.size() == QSize(807, 692) && ColourNear(image, {403.5, 403.67}, qRgb(0, 255, 0));
  }));
  EXPECT_TRUE(ColourNear(image, Mapped(view, -8.5, 12.5), qRgb(128, 128, 191), 0)) << "background";
  EXPECT_TRUE(ColourNear(image, Mapped(view, 0.5, 0) - QPointF(0, 2), qRgb(255, 255, 255), 0)) << "x axis";
  const quadratic::TCurveSample sample = quadratic::CurveSamples(Quad, view)[900];  // (1.8, 2.56)
  EXPECT_TRUE(ColourNear(image, Mapped(view, sample.x, sample.y), qRgb(255, 0, 128))) << "curve";
  bool grid = false;  // y = -5 is dashed: some of its pixels are blue
  for (double x = -8.5; x < 14 && !grid; x += 0.1) grid = ColourNear(image, Mapped(view, x, -5), qRgb(0, 128, 255));
  EXPECT_TRUE(grid) << "grid";
  for (const auto& [x, y] : {std::pair{3, 4}, {1, 0}, {5, 0}})
    EXPECT_TRUE(ColourNear(image, Mapped(view, x, y), qRgb(0, 255, 0), 0)) << "dot at " << x << ", " << y;
}

// Lengths of the runs of `colour` and of the gaps between them along one
// pixel row, each run and gap bounded on both sides.
struct Runs {
  std::vector<int> on, off;
};

Runs RunsAlongRow(const QImage& image, int row, QRgb colour) {
  Runs runs;
  bool inColour = image.pixel(0, row) == colour;
  int start = 0;
  for (int x = 1; x < image.width(); ++x) {
    const bool here = image.pixel(x, row) == colour;
    if (here == inColour) continue;
    // A run that began at the left edge is not bounded there.
    if (start > 0) (inColour ? runs.on : runs.off).push_back(x - start);
    inColour = here;
    start = x;
  }
  return runs;
}

long CountOf(const std::vector<int>& lengths, int length) { return std::count(lengths.begin(), lengths.end(), length); }

TEST_F(GraphWindow, DashedGridAndLargeDotsOnTheScreen) {
  Solve("-1", "6", "-5");
  TfrmGL window;
  Show(window);
  const quadratic::TViewBounds view{-9, 15, -10, 14};
  const QRgb blue = qRgb(0, 128, 255), green = qRgb(0, 255, 0);
  QImage image;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    image = Screen(window);
    return image.size() == QSize(807, 692) && ColourNear(image, {403.5, 403.67}, green);
  }));

  // The line y = -5 crosses the whole window as one stipple run: 12 pixels
  // on, 4 off, about 50 times over. Vertical lines, the y axis and two
  // curve samples cut into a few of them.
  const QPointF onLine = Mapped(view, 0, -5);
  Runs best;
  for (int dy = -1; dy <= 1; ++dy) {
    const Runs runs = RunsAlongRow(image, image.height() - 1 - static_cast<int>(onLine.y()) + dy, blue);
    if (runs.on.size() > best.on.size()) best = runs;
  }
  EXPECT_GE(CountOf(best.on, 12), 30) << best.on.size() << " dashes";
  EXPECT_GE(CountOf(best.off, 4), 30) << best.off.size() << " gaps";

  // Dots 6 pixels across: green 2 pixels from each centre in all four directions.
  for (const auto& [x, y] : {std::pair{3, 4}, {1, 0}, {5, 0}}) {
    const QPointF centre = Mapped(view, x, y);
    for (const QPointF step : {QPointF(2, 0), QPointF(-2, 0), QPointF(0, 2), QPointF(0, -2)})
      EXPECT_TRUE(ColourNear(image, centre + step, green, 0))
          << "dot at " << x << ", " << y << ", offset " << step.x() << ", " << step.y();
  }
}

TEST_F(GraphWindow, AResizeRedrawsStretched) {
  Solve("-1", "6", "-5");
  TfrmGL window;
  Show(window);
  window.resize(400, 300);
  // The vertex (3, 4) now at (200, 175): the same rectangle over the new area.
  QImage image;
  EXPECT_TRUE(QTest::qWaitFor([&] {
    image = Screen(window);
    return image.size() == QSize(400, 300) && ColourNear(image, {200, 175}, qRgb(0, 255, 0), 0);
  })) << "the screen shows "
      << image.width() << " x " << image.height();
  EXPECT_TRUE(ColourNear(image, {20, 280}, qRgb(128, 128, 191), 0));
}

TEST_F(GraphWindow, TwoWindowsKeepTheirOwnContextsAndLists) {
  Solve("-1", "6", "-5");
  auto* first = new TfrmGL;
  TfrmGL second;
  Show(*first);
  Show(second);
  ASSERT_NE(first->Context(), second.Context());
  EXPECT_FALSE(QOpenGLContext::areSharing(first->Context(), second.Context()));

  // Closing one destroys it with its lists; the other's stay and draw.
  QPointer<TfrmGL> closed(first);
  first->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return closed.isNull(); }));
  ASSERT_TRUE(second.Context()->makeCurrent(&second));
  EXPECT_TRUE(glIsList(1000));
  EXPECT_TRUE(glIsList(1254));
  second.Context()->doneCurrent();
  EXPECT_EQ(PlotFeedback(second).bitmaps.size(), 52u);
  second.requestUpdate();
  EXPECT_TRUE(QTest::qWaitFor([&] { return ColourNear(Screen(second), {403.5, 403.67}, qRgb(0, 255, 0), 0); }));
}

void OpenAndClose(int count) {
  for (int i = 0; i < count; ++i) {
    QPointer<TfrmGL> window(new TfrmGL);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
  }
}

TEST_F(GraphWindow, OpeningAndClosingManyLeavesMemoryFlat) {
  Solve("-1", "6", "-5");
  OpenAndClose(20);  // warm-up: caches, the driver's first allocations
  const long before = testsupport::ResidentKiB();
  OpenAndClose(100);
  const long after = testsupport::ResidentKiB();
  // A window that kept its context would cost megabytes each.
  EXPECT_LT(after - before, 32 * 1024) << before << " KiB before, " << after << " KiB after";
}

}  // namespace
