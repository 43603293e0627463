// When a window's first frame has reached the screen, seen from outside the
// window: its first Expose while exposed is dispatched from here, which
// paints and flushes (widgets) or swaps (GL windows) before returning, and
// the time is taken right after.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <set>
#include <utility>

#include "monotonic.h"

namespace bench {

class FirstPaint : public QObject {
 public:
  // Watches every window that `watch` accepts; installed application-wide so
  // that windows made after it are seen from their first event.
  explicit FirstPaint(std::function<bool(QWindow*)> watch) : watch_(std::move(watch)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~FirstPaint() override { QCoreApplication::instance()->removeEventFilter(this); }

  // Called once per window, right after its first frame.
  std::function<void(QWindow*)> painted;

  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::Expose || !receiver->isWindowType()) return false;
    auto* window = static_cast<QWindow*>(receiver);
    if (done_.count(window) || !watch_(window)) return false;
    // QObject::event is public; this reaches the window's own override.
    static_cast<QObject*>(window)->event(event);
    if (window->isExposed()) {
      done_.insert(window);
      if (painted) painted(window);
    }
    return true;
  }

  void Forget(QWindow* window) { done_.erase(window); }

 private:
  std::function<bool(QWindow*)> watch_;
  std::set<QWindow*> done_;
};

// What both start-up helpers do: print the moment (CLOCK_MONOTONIC, ns) the
// form's first frame is on the screen and the CPU time the process had used
// by then (ns, every thread's), for startup_bench, then quit.
class ReportFirstPaint {
 public:
  explicit ReportFirstPaint(const QWidget& form)
      : ReportFirstPaint([&form](QWindow* window) { return window == form.windowHandle(); }) {}

  // The form as `isForm` tells it from the other windows.
  explicit ReportFirstPaint(std::function<bool(QWindow*)> isForm) : watcher_(std::move(isForm)) {
    watcher_.painted = [](QWindow*) {
      const long long at = MonotonicNs();
      std::printf("%lld %lld\n", at, ProcessCpuNs());
      std::fflush(stdout);
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    };
  }

 private:
  FirstPaint watcher_;
};

}  // namespace bench
