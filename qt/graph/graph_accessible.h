// A graph window in words, for screen readers: on the accessibility bus it
// is a window named by its title, whose description and children are the
// captions its last paint drew (the formula, then each marked point's
// caption, in drawing order), or a sentence saying the picture could not be
// drawn. Nothing here runs while no assistive technology is active.
#pragma once

#include <QString>
#include <QStringList>

class TfrmGL;

namespace quadratic {

// The texts of the captions the window's last paint drew, in drawing order;
// a caption whose anchor lay outside the picture drew nothing and is left out.
QStringList ShownCaptions(const TfrmGL& window);

// The description: one shown caption a line, or why there is no picture.
QString PictureDescription(const TfrmGL& window);

// Called after each paint: tells a listening assistive technology when the
// words changed.
void PicturePainted(TfrmGL& window);

}  // namespace quadratic
