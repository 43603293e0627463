// Qt's line edit lays its whole text out again on every paint: about 0.2 s
// a paint for a megabyte, 2 s for ten, and every focus change, click or
// expose of such a box pays it. For a text longer than kSteadyCaretLength
// this filter paints the box itself from the stretch of text around the
// caret (frame, text, selection, caret), which costs the same for any
// length; shorter texts are Qt's own painting, pixel for pixel.
//
// The output box likewise, while a line in view is that long: Qt shapes
// such a line whole on every paint, and past 2^31 / 64 pixels (QFixed, 26.6
// fixed point: about 3.3 million digits at 16 px) its glyph positions wrap
// round and the line overdraws itself; a layout that would need more than
// INT_MAX words Qt gives up, and the line stays blank. Here a long line is
// placed by its characters' advances summed in double and only the stretch
// in view is laid out and drawn; the horizontal scroll bar reaches its end
// by the same sums. Every other line is drawn by its own Qt layout, as Qt
// draws it.
#pragma once

#include <QObject>

class QLineEdit;
class QPlainTextEdit;

namespace quadratic {

class TLongLinePainter : public QObject {
 public:
  explicit TLongLinePainter(QObject* parent) : QObject(parent) {}

  // True for the boxes this paints.
  static bool Paints(const QLineEdit& edit);
  static bool Paints(const QPlainTextEdit& box);

  bool eventFilter(QObject* receiver, QEvent* event) override;
};

}  // namespace quadratic
