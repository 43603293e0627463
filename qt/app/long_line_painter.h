// Qt's line edit lays its whole text out again on every paint: about 0.2 s
// a paint for a megabyte, 2 s for ten, and every focus change, click or
// expose of such a box pays it. For a text longer than kSteadyCaretLength
// this filter paints the box itself from the stretch of text around the
// caret (frame, text, selection, caret), which costs the same for any
// length; shorter texts are Qt's own painting, pixel for pixel.
#pragma once

#include <QObject>

class QLineEdit;

namespace quadratic {

class TLongLinePainter : public QObject {
 public:
  explicit TLongLinePainter(QObject* parent) : QObject(parent) {}

  // True for the boxes this paints.
  static bool Paints(const QLineEdit& edit);

  bool eventFilter(QObject* receiver, QEvent* event) override;
};

}  // namespace quadratic
