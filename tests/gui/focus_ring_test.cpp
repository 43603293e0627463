// The focus ring of the main window: WCAG's contrast formula, the ring's
// colour for a few palettes, and the ring as the screen shows it round
// every control that takes the focus by Tab.
#include "focus_ring.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <vector>

#include "application.h"
#include "main_window.h"
#include "quadratic.h"

namespace {

TEST(ContrastRatio, WcagRelativeLuminance) {
  const struct {
    const char* name;
    QColor a, b;
    double ratio;
  } rows[] = {
      {"black on white", Qt::black, Qt::white, 21},
      {"a colour on itself", QColor(0x30, 0x8c, 0xc6), QColor(0x30, 0x8c, 0xc6), 1},
      {"grey #777777 on white", QColor(0x77, 0x77, 0x77), Qt::white, 4.4781},
      {"either way round", Qt::white, QColor(0x77, 0x77, 0x77), 4.4781},
      {"Fusion's highlight on its window", QColor(0x30, 0x8c, 0xc6), QColor(0xef, 0xef, 0xef), 3.2083},
  };
  for (const auto& r : rows) EXPECT_NEAR(quadratic::ContrastRatio(r.a, r.b), r.ratio, 1e-4) << r.name;
  EXPECT_DOUBLE_EQ(quadratic::RelativeLuminance(Qt::white), 1);
  EXPECT_DOUBLE_EQ(quadratic::RelativeLuminance(Qt::black), 0);
}

TEST(FocusRingColour, TheHighlightMadeToStandOutFromTheWindow) {
  const struct {
    const char* name;
    QColor window, highlight, ring;
  } rows[] = {
      {"Fusion's light palette keeps its highlight", QColor(0xef, 0xef, 0xef), QColor(0x30, 0x8c, 0xc6),
       QColor(0x30, 0x8c, 0xc6)},
      {"a yellow highlight goes dark", QColor(0xef, 0xef, 0xef), QColor(0xff, 0xff, 0x00), QColor(0x8c, 0x8c, 0x00)},
      {"a dark window lightens a dark highlight", QColor(0x35, 0x35, 0x35), QColor(0x1a, 0x3a, 0x6a),
       QColor(0x6a, 0x7f, 0x9e)},
      {"black on white stays", Qt::white, Qt::black, Qt::black},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Window, r.window);
    palette.setColor(QPalette::Active, QPalette::Highlight, r.highlight);
    const QColor ring = quadratic::FocusRingColour(palette);
    EXPECT_EQ(ring.name().toStdString(), r.ring.name().toStdString());
    EXPECT_GE(quadratic::ContrastRatio(ring, r.window), quadratic::kRingContrast);
  }
}

class FocusRing : public testing::Test {
 protected:
  void SetUp() override {
    quadratic::Quad = {};
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    form_->show();
    form_->activateWindow();  // no window manager under Xvfb does it
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }
  void TearDown() override { Form1 = nullptr; }

  QImage Screenshot() {
    QCoreApplication::processEvents();
    return form_->screen()->grabWindow(form_->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  }

  std::unique_ptr<TForm1> form_;
};

// The lowest contrast along the ring's sides between each ring pixel and
// the pixels just outside and just inside the ring, and whether the ring is
// one colour all round.
struct RingReading {
  double lowest = 1e9;
  bool oneColour = true;
};

RingReading ReadRing(const QImage& image, const QRect& outer, int width) {
  RingReading reading;
  const QRgb first = image.pixel(outer.topLeft());
  const auto take = [&](QPoint ring, QPoint out, QPoint in) {
    const QRgb pixel = image.pixel(ring);
    reading.oneColour = reading.oneColour && pixel == first;
    for (const QPoint& neighbour : {out, in})
      reading.lowest =
          std::min(reading.lowest, quadratic::ContrastRatio(QColor(pixel), QColor(image.pixel(neighbour))));
  };
  for (int d = 0; d < width; ++d) {
    // Across the top and bottom, then down the sides, corners left out.
    for (int x = outer.left() + width; x <= outer.right() - width; ++x) {
      take({x, outer.top() + d}, {x, outer.top() - 1}, {x, outer.top() + width});
      take({x, outer.bottom() - d}, {x, outer.bottom() + 1}, {x, outer.bottom() - width});
    }
    for (int y = outer.top() + width; y <= outer.bottom() - width; ++y) {
      take({outer.left() + d, y}, {outer.left() - 1, y}, {outer.left() + width, y});
      take({outer.right() - d, y}, {outer.right() + 1, y}, {outer.right() - width, y});
    }
  }
  return reading;
}

// Tab from the first box through every control: each shows the ring, at
// 3 : 1 or more against what lies either side of it, and the others none.
TEST_F(FocusRing, EveryControlShowsItAtThreeToOne) {
  TForm1& f = *form_;
  const std::vector<QWidget*> order{f.Edit1, f.Edit2, f.Edit3, f.Button1, f.Button2, f.Button3, f.RichEdit1, f.Button4};
  std::vector<QRect> places;
  for (QWidget* control : order) places.push_back(control->geometry());
  const QRgb window = f.palette().color(QPalette::Window).rgb();
  ASSERT_EQ(QApplication::focusWidget(), f.Edit1);
  for (std::size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(order[i]->objectName().toStdString() + " " + std::to_string(i));
    ASSERT_EQ(QApplication::focusWidget(), order[i]);
    QImage image;
    const QRect outer = quadratic::TFocusRing::RingBounds(*order[i], f);
    ASSERT_TRUE(QTest::qWaitFor([&] {
      image = Screenshot();
      return image.pixel(outer.topLeft() + QPoint(outer.width() / 2, 0)) != window;
    })) << "no ring";
    const RingReading ring = ReadRing(image, outer, quadratic::kRingWidth);
    EXPECT_TRUE(ring.oneColour);
    EXPECT_GE(ring.lowest, 3.0);
    for (std::size_t j = 0; j < order.size(); ++j) {
      if (j == i) continue;
      const QRect other = quadratic::TFocusRing::RingBounds(*order[j], f);
      EXPECT_EQ(image.pixel(other.topLeft() + QPoint(other.width() / 2, 0)), window) << "a ring round " << j;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(QApplication::focusWidget(), f.Edit1) << "round again";
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i]->geometry(), places[i]) << "nothing moves";
}

}  // namespace
