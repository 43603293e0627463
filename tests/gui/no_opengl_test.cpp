// Graph windows on a display without OpenGL (Xvfb with Qt's GL integration
// switched off): no context, the black background on the screen instead of
// whatever was there, and one line on standard error that says why there is
// no picture.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <string>

#include "application.h"
#include "graph_window.h"

namespace {

bool AllBlack(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0) return false;
  return !image.isNull();
}

QImage Screen(TfrmGL& window) {
  return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(NoOpenGL, GraphWindowsShowTheBlackBackgroundAndSayWhyOnce) {
  // Something on the screen where the window comes, for it to cover.
  QWidget under;
  under.setPalette(QPalette(Qt::white));
  under.setAutoFillBackground(true);
  under.setWindowFlags(Qt::FramelessWindowHint);
  under.setGeometry(QRect(QPoint(0, 0), under.screen()->size()));
  under.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&under));
  QTest::qWait(100);

  testing::internal::CaptureStderr();
  TfrmGL first;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
  TfrmGL second;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(first.Context(), nullptr);
  EXPECT_EQ(second.Context(), nullptr);
  // The SVG needs no context: its captions keep the window's font size.
  EXPECT_NE(first.SvgText().find("font-size=\"11px\""), std::string::npos);
  // Qt may add a line of its own; ours comes once a run.
  const std::string line =
      "no_opengl_tests: no OpenGL context could be made on this display; graph windows stay black\n";
  EXPECT_NE(said.find(line), std::string::npos) << said;
  EXPECT_EQ(said.find(line, said.find(line) + 1), std::string::npos) << said;
  EXPECT_TRUE(QTest::qWaitFor([&] { return AllBlack(Screen(first)); }));
  second.resize(400, 300);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Screen(second).size() == QSize(400, 300) && AllBlack(Screen(second)); }));
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  qputenv("QT_XCB_GL_INTEGRATION", "none");
  quadratic::TApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
