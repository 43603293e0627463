// Windows open where they were designed to, unless that would put part of
// them off the available screen; the 2x rows run in a ctest entry of their
// own with QT_SCALE_FACTOR=2 on the same 1280 x 1024 screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

#include "graph_window.h"
#include "graph_windows.h"
#include "keep_inside_screen.h"
#include "main_window.h"
#include "picture_regions.h"
#include "quadratic.h"
#include "random_position.h"

namespace {

// At this ratio on a 1280 x 1024 screen, or skipped.
bool OnScreenAt(qreal ratio) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen && screen->devicePixelRatio() == ratio && screen->geometry().size() * ratio == QSize(1280, 1024);
}

class ScreenPlacement : public testing::Test {
 protected:
  void SetUp() override {
    quadratic::Quad = {};
    quadratic::RandomSeed = 0;
  }
  void TearDown() override {
    for (TfrmGL* w : testsupport::GraphWindows()) delete w;
    Form1 = nullptr;
  }

  // The frame positions of the windows the first four Graph presses open.
  static std::vector<QPoint> FourGraphPlaces(TForm1& form) {
    std::vector<QPoint> places;
    for (int i = 0; i < 4; ++i) {
      QTest::mouseClick(form.Button2, Qt::LeftButton);
      const std::vector<TfrmGL*> windows = testsupport::GraphWindows();
      places.push_back(windows.back()->framePosition());
    }
    return places;
  }
};

TEST_F(ScreenPlacement, DesignedPlacesHoldAt1x) {
  if (!OnScreenAt(1)) GTEST_SKIP() << "needs a 1280 x 1024 screen at 1x";
  TForm1 form;
  Form1 = &form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.pos(), QPoint(224, 251));

  {
    TfrmGL centred;
    EXPECT_EQ(centred.framePosition(), QPoint(236, 166));
  }
  EXPECT_EQ(FourGraphPlaces(form), (std::vector<QPoint>{{6, 0}, {43, 278}, {143, 88}, {34, 103}}));
}

TEST_F(ScreenPlacement, MovedJustInsideTheScreenAt2x) {
  if (!OnScreenAt(2)) GTEST_SKIP() << "needs a 1280 x 1024 screen at QT_SCALE_FACTOR=2";
  TForm1 form;
  Form1 = &form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // 648 x 428 on a 640 x 512 screen: at its left edge, bottom edge just inside.
  EXPECT_EQ(form.pos(), QPoint(0, 84));
  const QRect screen = form.screen()->availableGeometry();
  for (QPushButton* button : {form.Button1, form.Button2, form.Button3, form.Button4})
    EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
        << button->text().toStdString();

  // Graph windows are larger than the screen both ways: each at its top left.
  {
    TfrmGL centred;
    EXPECT_EQ(centred.framePosition(), QPoint(0, 0));
  }
  EXPECT_EQ(FourGraphPlaces(form), (std::vector<QPoint>{{0, 0}, {0, 0}, {0, 0}, {0, 0}}));
}

// 807 x 692 at 2x is 1614 x 1384 device pixels on a 1280 x 1024 screen: the
// window is cut to the screen, and the same world rectangle is stretched
// over what is left of it.
TEST_F(ScreenPlacement, ShrinksToFitTheScreenAt2x) {
  if (!OnScreenAt(2)) GTEST_SKIP() << "needs a 1280 x 1024 screen at QT_SCALE_FACTOR=2";
  quadratic::SolveQuadratic(quadratic::Quad, "-1", "6", "-5");
  TfrmGL window;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QRect screen = window.screen()->availableGeometry();
  EXPECT_EQ(window.size(), QSize(640, 512));
  EXPECT_TRUE(screen.contains(window.frameGeometry()));
  EXPECT_EQ(window.framePosition(), QPoint(0, 0));

  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.DrawnCaptions().empty(); }));
  const quadratic::TViewBounds view = window.DrawnView(), designed = quadratic::ViewBoundsOf(quadratic::Quad);
  EXPECT_EQ(view.ViewLeft, designed.ViewLeft);
  EXPECT_EQ(view.ViewRight, designed.ViewRight);
  EXPECT_EQ(view.ViewBottom, designed.ViewBottom);
  EXPECT_EQ(view.ViewTop, designed.ViewTop);
  const QImage picture = window.Picture();
  ASSERT_EQ(picture.size(), QSize(1280, 1024));
  // The world's corners at the picture's, (3, 4) at 12/24 and 14/24 of it:
  // the vertex dot at (640, 597) counted from the bottom left.
  EXPECT_TRUE(testsupport::SameColour(testsupport::PixelAt(picture, 640, 597), testsupport::kGreen));
  // The x axis at 10/24 of the height, row 426.67: the 10 rows 422 to 431,
  // the grid's blue over its middle.
  for (int y = 418; y < 436; ++y) {
    const QRgb pixel = testsupport::PixelAt(picture, 100, y);
    const bool axis =
        testsupport::SameColour(pixel, testsupport::kWhite) || testsupport::SameColour(pixel, testsupport::kGridBlue);
    EXPECT_EQ(axis, y >= 422 && y <= 431) << "row " << y;
  }
}

}  // namespace
