// The graph window TfrmGL: a top-level window of class CS_OWNDC whose client
// area is an OpenGL surface, plotting the function of Quad afresh on every
// paint and every resize.
//   - FormCreate: the device context, the pixel format, the window's own
//     context and the glyph lists 1000..1254 from the window's font;
//   - FormPaint: the shared painter's frame, then the swap; no context is
//     left current afterwards;
//   - FormDestroy: lists, context, device context, in reverse order.
// Closing the window destroys it; the object deletes itself with it.
#pragma once

#include <windows.h>

#include <vector>

#include "gl_painter.h"
#include "plot_geometry.h"

class TfrmGL {
 public:
  // Made, with its context and lists, and shown centred on the work area
  // with a client area of 807 x 692.
  TfrmGL();
  TfrmGL(const TfrmGL&) = delete;
  TfrmGL& operator=(const TfrmGL&) = delete;

  void FormPaint();

  HWND Handle = nullptr;
  HDC WinDC = nullptr;
  HGLRC GLContext = nullptr;  // null when none could be made
  // The captions of the last paint, in drawing order, where it drew them.
  const std::vector<quadratic::TCaption>& DrawnCaptions() const { return Captions; }
  // How the picture is drawn: the window's font as the glyph lists measure
  // it, for captions placed in pixels.
  quadratic::TPaintStyle Style() const { return {kPixelRatio, &Glyphs}; }
  const quadratic::TGlyphMetrics& GlyphMetrics() const { return Glyphs; }

  // The program is not DPI-aware (quadratic.manifest): the system scales
  // the whole window, so a client pixel is a pixel of the plain picture.
  static constexpr int kPixelRatio = 1;

 private:
  ~TfrmGL();
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  void FormCreate();
  void FormDestroy();

  HFONT Font = nullptr;
  quadratic::TGlyphMetrics Glyphs;  // from Font once WinDC holds it
  std::vector<quadratic::TCaption> Captions;
};
