/*
 * Keeps a ring round the focused control inside one window. A focus change reaches Follow, which
 * moves the event filter to the new control; Repaint then stores the ring's rectangle in drawn_
 * and asks for the old and new places to be painted. The window's paint event comes back through
 * eventFilter, which fills the ring from drawn_.
 */
#include "focus_ring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace quadratic {

namespace {

// An sRGB channel, 0 to 1, as light.
double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor Mixed(const QColor& from, const QColor& to, double share) {
  const auto channel = [&](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

// A window lighter than this stands further from black than from white.
constexpr double kMiddleLuminance = 0.179;
constexpr int kSteps = 20;

}  // namespace

double RelativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.red() / 255.0) + 0.7152 * Linear(rgb.green() / 255.0) +
         0.0722 * Linear(rgb.blue() / 255.0);
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Black stands at least 4.58 : 1 against a window lighter than the middle,
// white against one darker, so the last step always holds.
QColor FocusRingColour(const QPalette& palette) {
  const QColor window = palette.color(QPalette::Active, QPalette::Window).toRgb();
  const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight).toRgb();
  const QColor far = RelativeLuminance(window) > kMiddleLuminance ? QColor(Qt::black) : QColor(Qt::white);
  QColor ring = highlight;
  // Each step mixes afresh from the highlight, so the shares run evenly from 0.05 to 1, which is
  // `far` itself. Towards black, a channel of 255 becomes 242 at step 1.
  for (int step = 1; step <= kSteps && ContrastRatio(ring, window) < kRingContrast; ++step)
    ring = Mixed(highlight, far, static_cast<double>(step) / kSteps);
  return ring;
}

TFocusRing::TFocusRing(QWidget* window) : QObject(window), window_(window) {
  Q_ASSERT(window);
  window_->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
  Follow(QApplication::focusWidget());
}

QRect TFocusRing::RingBounds(const QWidget& control, const QWidget& window) {
  // With a reach of 3, a control of 100 by 24 at (10, 10) gives 106 by 30 at (7, 7).
  const int reach = kRingGap + kRingWidth;
  return QRect(control.mapTo(&window, QPoint(0, 0)), control.size()).adjusted(-reach, -reach, reach, reach);
}

void TFocusRing::Follow(QWidget* now) {
  // control_ is a QPointer, so a control deleted meanwhile reads as null here.
  if (control_) control_->removeEventFilter(this);
  control_ = now && now != window_ && window_->isAncestorOf(now) ? now : nullptr;
  if (control_) control_->installEventFilter(this);
  Repaint();
}

void TFocusRing::Repaint() {
  const QRect before = drawn_;
  drawn_ = control_ && control_->isVisible() ? RingBounds(*control_, *window_) : QRect();
  // The old place is updated too, or the ring would stay behind where the control was.
  window_->update(before);
  window_->update(drawn_);
}

// Calling event() directly skips event filters, so the window's painting does not enter here
// again; the cast is needed because QWidget::event is protected. Returning true keeps Qt from
// painting the window once more over the ring.
bool TFocusRing::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == control_ &&
      (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide)) {
    Repaint();
  } else if (watched == window_ && type == QEvent::Paint && !drawn_.isEmpty()) {
    // The window's own painting first, then the ring over its background.
    static_cast<QObject*>(window_)->event(event);
    QPainter painter(window_);
    const int width = kRingWidth;
    painter.setClipRegion(QRegion(drawn_).subtracted(QRegion(drawn_.adjusted(width, width, -width, -width))));
    painter.fillRect(drawn_, FocusRingColour(window_->palette()));
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quadratic
