// The caret's blink repaints its line, and Qt lays out the whole line for
// that: with a megabyte in one line each blink costs a tenth of a second,
// and the idle program would keep half a core busy. So the caret holds still
// (shown) while the focused box's current line is long, and blinks at the
// desktop's rate otherwise.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QApplication;
class QWidget;

namespace quadratic {

// Longer lines than this get a steady caret; a blink of one costs well
// under a millisecond.
inline constexpr int kSteadyCaretLength = 1000;

class TCaretBlink : public QObject {
 public:
  explicit TCaretBlink(QApplication* application);

  // Whether the caret in `widget` would blink now.
  static bool Blinks(const QWidget* widget);

 private:
  void Watch(QWidget* widget);
  void Update();

  int flashTime_;
  QPointer<QWidget> watched_;
  QMetaObject::Connection text_, cursor_;
};

}  // namespace quadratic
