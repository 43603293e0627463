// A graph window's frame drawn apart from its own buffers, for the picture
// that goes out: into a framebuffer object where the driver has them
// (OpenGL 3.0, or the EXT_framebuffer_object of older drivers), so that a
// covered or off-screen part of the window is in the picture all the same;
// into the window's back buffer otherwise, which the next paint draws again.
#pragma once

#include <functional>

#include "picture_out.h"

namespace quadratic {

// With the window's context current: `paint` draws a frame of width x
// height pixels, which is read back. Empty when nothing could be drawn.
TPixels DrawnApart(int width, int height, const std::function<void()>& paint);

}  // namespace quadratic
