// Graph windows on screens of more than one device pixel a pixel. These run
// only in their own ctest entries, under QT_SCALE_FACTOR=2 and 1.5; the
// plain run leaves them out.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QFont>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <vector>

#include "gl_painter.h"
#include "glyph_lists.h"
#include "graph_window.h"
#include "picture_regions.h"
#include "plot_geometry.h"
#include "quadratic.h"

namespace {

using namespace testsupport;
using quadratic::Quad;

void Solve(const char* a, const char* b, const char* c) {
  Quad = {};
  quadratic::SolveQuadratic(Quad, a, b, c);
}

void Show(TfrmGL& window) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_NE(window.Context(), nullptr);
}

// The plain picture of a 1x screen, drawn in the window's context with lists
// of the 11-pixel font at another base.
QImage PlainPicture(TfrmGL& window, QSize size, quadratic::TGlyphMetrics& glyphs) {
  constexpr GLuint kBase = 3000;
  EXPECT_TRUE(window.Context()->makeCurrent(&window));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(11);
  font.setStyleStrategy(QFont::NoAntialias);
  quadratic::UseFontBitmaps(font, 0, quadratic::kGlyphListCount, kBase);
  glyphs = quadratic::GlyphMetricsOf(font);
  QImage image;
  {
    QOpenGLFramebufferObject buffer(size);
    buffer.bind();
    quadratic::PaintFrame(Quad, size.width(), size.height(), kBase, {1, &glyphs});
    image = buffer.toImage().convertToFormat(QImage::Format_RGB32);
    buffer.release();
  }
  glDeleteLists(kBase, quadratic::kGlyphListCount);
  window.Context()->doneCurrent();
  return image;
}

QPointF Mapped(const quadratic::TViewBounds& view, QSize size, double x, double y) {
  const quadratic::TGLPoint g = quadratic::WorldToGL(view, x, y);
  return {(g.x + 1.0) * size.width() / 2, (g.y + 1.0) * size.height() / 2};
}

// Pixels across a line at column x from row y0 upward that are not
// background, in one run.
int ThicknessAt(const QImage& image, int x, int y0) {
  int y = y0;
  while (y > 0 && !SameColour(PixelAt(image, x, y - 1), kBackground)) --y;
  int n = 0;
  while (y + n < image.height() && !SameColour(PixelAt(image, x, y + n), kBackground)) ++n;
  return n;
}

// The most frequent length of the background gaps along row y between x0 and x1.
int CommonGap(const QImage& image, int y, int x0, int x1) {
  std::vector<int> counts(64, 0);
  int run = 0;
  bool started = false;
  for (int x = x0; x < x1; ++x) {
    if (SameColour(PixelAt(image, x, y), kBackground)) {
      ++run;
    } else {
      if (started && run > 0 && run < 64) ++counts[static_cast<std::size_t>(run)];
      started = true;
      run = 0;
    }
  }
  return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

TEST(TwoTimes, ListsSizesAndPictureFollowTheRatio) {
  Solve("-1", "6", "-5");
  TfrmGL window;
  Show(window);
  ASSERT_EQ(window.devicePixelRatio(), 2) << "run with QT_SCALE_FACTOR=2";
  EXPECT_EQ(window.Style().pixelRatio, 2);
  EXPECT_EQ(window.FontPixels(), 22);
  const QImage picture = window.Picture();
  // The window's size in device pixels: 807 x 692 cut to the 640 x 512 the
  // 1280 x 1024 screen holds at 2x.
  EXPECT_EQ(picture.size(), QSize(1280, 1024));

  ASSERT_TRUE(window.Context()->makeCurrent(&window));
  GLfloat size = 0, width = 0;
  GLint repeat = 0;
  // The state the paint leaves: the dots' size and the grid's width.
  quadratic::DrawPlot(Quad, quadratic::ViewBoundsOf(Quad), quadratic::kGlyphListBase, window.Style());
  glGetFloatv(GL_POINT_SIZE, &size);
  glGetFloatv(GL_LINE_WIDTH, &width);
  glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &repeat);
  window.Context()->doneCurrent();
  EXPECT_EQ(size, 12);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(repeat, 2);
}

TEST(TwoTimes, ThePictureIsThePlainOneAtTwiceTheSize) {
  for (const auto& coefficients : {std::array{"-1", "6", "-5"}, std::array{"1", "2", "5"}}) {
    SCOPED_TRACE(coefficients[0] + std::string(" ") + coefficients[1] + " " + coefficients[2]);
    Solve(coefficients[0], coefficients[1], coefficients[2]);
    TfrmGL window;
    Show(window);
    // The designed size, larger than this screen holds.
    window.resize(807, 692);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == QSize(807, 692); }));
    const QImage big = window.Picture();
    quadratic::TGlyphMetrics plainGlyphs;
    const QImage plain = PlainPicture(window, QSize(807, 692), plainGlyphs);
    ASSERT_EQ(big.size(), plain.size() * 2);
    if (const char* keep = getenv("KEEP_PICTURES")) {
      plain.save(QString(keep) + "/plain_" + coefficients[2] + ".png");
      big.save(QString(keep) + "/twice_" + coefficients[2] + ".png");
    }
    const quadratic::TViewBounds view = quadratic::ViewBoundsOf(Quad);

    // Each dot twice as far from the corner and twice as wide.
    for (const quadratic::TWorldPoint& p : quadratic::MarkedPoints(Quad)) {
      const QPointF at = Mapped(view, plain.size(), p.x, p.y);
      const QRect small = ColourBox(plain, QRect(at.toPoint() - QPoint(6, 6), QSize(13, 13)), kGreen);
      const QRect large = ColourBox(big, QRect((2 * at).toPoint() - QPoint(12, 12), QSize(25, 25)), kGreen);
      ASSERT_FALSE(small.isEmpty());
      EXPECT_NEAR(large.center().x(), 2 * small.center().x(), 2);
      EXPECT_NEAR(large.center().y(), 2 * small.center().y(), 2);
      EXPECT_NEAR(large.width(), 2 * small.width(), 2);
      EXPECT_NEAR(large.height(), 2 * small.height(), 2);
    }

    // Each caption's green box, found where the plain picture has it: twice
    // as far in, twice as high, and twice as wide give or take a pixel a
    // glyph (the larger font is hinted on its own).
    const std::vector<quadratic::TCaption> captions =
        quadratic::PictureTexts(Quad, view, 807, 692, &plainGlyphs).captions;
    for (const quadratic::TCaption& caption : captions) {
      SCOPED_TRACE(caption.text);
      const QPointF at = Mapped(view, plain.size(), caption.anchor.x, caption.anchor.y);
      if (at.x() < 0 || at.x() > 807 || at.y() < 0 || at.y() > 692) continue;
      const int advance = quadratic::TextAdvance(plainGlyphs, caption.text);
      const QRect region(QPoint(static_cast<int>(at.x()), static_cast<int>(at.y()) - plainGlyphs.descent),
                         QSize(advance, plainGlyphs.ascent + plainGlyphs.descent));
      const QRect small = ColourBox(plain, region, kGreen);
      const QRect large =
          ColourBox(big, QRect(2 * region.topLeft() - QPoint(2, 2), 2 * region.size() + QSize(4, 4)), kGreen);
      ASSERT_FALSE(small.isEmpty());
      const int slack = static_cast<int>(caption.text.size());
      EXPECT_NEAR(large.left(), 2 * small.left(), 2);
      EXPECT_NEAR(large.top(), 2 * small.top(), 3);  // the lowest row: QRect's top with y up
      EXPECT_NEAR(large.height(), 2 * small.height(), 3);
      EXPECT_NEAR(large.width(), 2 * small.width(), slack);
    }

    // The x axis 10 pixels thick, not 5; the grid's gaps 8 pixels, not 4.
    const QPointF axis = Mapped(view, plain.size(), -5.5, 0);
    EXPECT_EQ(ThicknessAt(plain, static_cast<int>(axis.x()), static_cast<int>(axis.y())), 5);
    EXPECT_EQ(ThicknessAt(big, static_cast<int>(2 * axis.x()), static_cast<int>(2 * axis.y())), 10);
    const QPointF grid = Mapped(view, plain.size(), 0, -5);
    EXPECT_EQ(CommonGap(plain, static_cast<int>(grid.y()), 0, 807), 4);
    EXPECT_EQ(CommonGap(big, static_cast<int>(2 * grid.y()), 0, 1614), 8);
  }
}

TEST(TwoTimes, TheScreenShowsThePicture) {
  Solve("-1", "6", "-5");
  TfrmGL window;
  Show(window);
  // Small enough for the screen, so the grab holds all of it.
  window.setGeometry(QRect(20, 20, 300, 240));
  QImage screen, picture;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    QCoreApplication::processEvents();
    screen = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    picture = window.Picture();
    screen.setDevicePixelRatio(1);
    picture.setDevicePixelRatio(1);
    return screen.size() == QSize(600, 480) && screen == picture;
  })) << "the screen shows "
      << screen.width() << " x " << screen.height();
}

TEST(OneAndAHalf, TheFontAtItsDevicePixelSizeTheRestByTwo) {
  Solve("-1", "6", "-5");
  TfrmGL window;
  Show(window);
  ASSERT_EQ(window.devicePixelRatio(), 1.5) << "run with QT_SCALE_FACTOR=1.5";
  EXPECT_EQ(window.FontPixels(), 17);  // 16.5 rounded
  EXPECT_EQ(window.Style().pixelRatio, 2);
  // 807 x 683 at 1.5: the height cut to the screen's 1024 / 1.5, which Qt
  // rounds up to 683.
  EXPECT_EQ(window.Picture().size(), QSize(1211, 1025));
}

}  // namespace
