// A graph window in words, for screen readers: on the accessibility bus it
// is a window named by its title, whose children are the captions its last
// paint drew (the formula, then each marked point's caption, in drawing
// order), each said as CaptionWords has it: what the point is, with the
// solution report's letters and digits, and for the formula how the
// parabola opens and where it crosses the axes. Its description is all of
// them, one a line, or a sentence saying the picture could not be drawn.
// The formula has the focus when the window opens, and Tab and Shift+Tab
// move it through the children, so a screen reader speaks one after another. Nothing here runs while no assistive
// technology is active.
//
// The window hands over only what it drew (TDrawnPicture), so this side
// knows nothing of the window class:
//   TfrmGL() { quadratic::DescribeGraphWindow(*this, Drawn); }
//   ~TfrmGL() { quadratic::ForgetGraphWindow(*this); }
//   after each paint: quadratic::PicturePainted(*this);
//   on Tab, Shift+Tab: quadratic::MovePointFocus(*this, forward);
#pragma once

#include <QString>
#include <QStringList>

#include "gl_painter.h"
#include "quadratic.h"

class QAccessibleInterface;
class QWindow;

namespace quadratic {

// What a graph window's last paint drew, from which record, and whether it
// can draw at all.
struct TDrawnPicture {
  bool drawable = true;
  TPaintedFrame frame{};
  TQuadratic record{};
};

// The texts of the captions drawn, in drawing order; a caption whose anchor
// lay outside the picture drew nothing and is left out.
QStringList ShownCaptions(const TDrawnPicture& drawn);

// The same captions in words (CaptionWords of the record drawn).
QStringList ShownWords(const TDrawnPicture& drawn);

// The description: the words of one shown caption a line, or why there is
// no picture.
QString PictureDescription(const TDrawnPicture& drawn);

// From now until ForgetGraphWindow, the window's interface on the bus reads
// `drawn` live; `drawn` lives as long as the window.
void DescribeGraphWindow(QWindow& window, const TDrawnPicture& drawn);
void ForgetGraphWindow(QWindow& window);

// The window's interface, for QWindow::accessibleRoot.
QAccessibleInterface* GraphAccessibleRoot(QWindow& window);

// Called after each paint: tells a listening assistive technology when the
// words changed.
void PicturePainted(QWindow& window);

// Moves the focus to the next shown caption (the previous one when not
// `forward`), round from the last to the first, and tells the bus.
void MovePointFocus(QWindow& window, bool forward);

}  // namespace quadratic
