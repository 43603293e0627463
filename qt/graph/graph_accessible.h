// A graph window in words, for screen readers: on the accessibility bus it
// is a window named by its title, whose description and children are the
// captions its last paint drew (the formula, then each marked point's
// caption, in drawing order), or a sentence saying the picture could not be
// drawn. Nothing here runs while no assistive technology is active.
//
// The window hands over only what it drew (TDrawnPicture), so this side
// knows nothing of the window class:
//   TfrmGL() { quadratic::DescribeGraphWindow(*this, Drawn); }
//   ~TfrmGL() { quadratic::ForgetGraphWindow(*this); }
//   after each paint: quadratic::PicturePainted(*this);
#pragma once

#include <QString>
#include <QStringList>

#include "gl_painter.h"

class QAccessibleInterface;
class QWindow;

namespace quadratic {

// What a graph window's last paint drew, and whether it can draw at all.
struct TDrawnPicture {
  bool drawable = true;
  TPaintedFrame frame{};
};

// The texts of the captions drawn, in drawing order; a caption whose anchor
// lay outside the picture drew nothing and is left out.
QStringList ShownCaptions(const TDrawnPicture& drawn);

// The description: one shown caption a line, or why there is no picture.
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

}  // namespace quadratic
