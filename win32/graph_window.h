// The graph window TfrmGL: a top-level window of class CS_OWNDC whose client
// area is an OpenGL surface, plotting the function of Quad afresh on every
// paint and every resize.
//   - FormCreate: the device context, the pixel format, the window's own
//     context and the glyph lists 1000..1254 from the window's font;
//   - FormPaint: the shared painter's frame, then the swap; no context is
//     left current afterwards;
//   - FormDestroy: lists, context, device context, in reverse order.
// Owned by the application window. Closing the window destroys it; the
// object deletes itself with it. On a monitor of more than 96 dpi the lists
// come from the font at its device size and every other size of the picture
// grows by the ratio rounded (plot/graph_design.h); a change of the
// monitor's scale builds the lists again.
// The picture goes out by Ctrl+C (clipboard), Ctrl+S (PNG or SVG file) and
// the right-click menu, which also prints the lines its maker gives with it
// (Ctrl+P): the main window's, which the window does not know itself.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "gl_painter.h"
#include "picture_out.h"
#include "plot_geometry.h"

// The lines a printed worksheet carries above the picture.
using TWorksheetLines = std::function<std::vector<std::string>()>;

class TfrmGL {
 public:
  // Made, with its context and lists, and shown centred on the work area
  // with a client area of 807 x 692 at 96 dpi, scaled to the screen's, or
  // what of that the work area has room for. Ctrl+P prints `lines` (none
  // when empty) with the picture.
  explicit TfrmGL(TWorksheetLines lines = {});
  TfrmGL(const TfrmGL&) = delete;
  TfrmGL& operator=(const TfrmGL&) = delete;

  // The frame's top-left corner at `corner`, in front, with the client area
  // fitted to the work area of the monitor there and the frame kept inside it.
  void PlaceAt(POINT corner);

  void FormPaint();

  HWND Handle = nullptr;
  HDC WinDC = nullptr;
  HGLRC GLContext = nullptr;  // null when none could be made
  // The captions of the last paint, in drawing order, where it drew them.
  const std::vector<quadratic::TCaption>& DrawnCaptions() const { return Captions; }
  // How the picture is drawn: the whole ratio of the monitor's dpi to 96,
  // and the window's font as the glyph lists measure it, for captions
  // placed in pixels.
  quadratic::TPaintStyle Style() const { return {PixelRatio, &Glyphs}; }
  const quadratic::TGlyphMetrics& GlyphMetrics() const { return Glyphs; }
  int Dpi() const { return ScreenDpi; }
  int FontPixels() const { return GlyphFontPixels; }

  // The picture as a paint draws it, at the client area's size; empty
  // without a context.
  quadratic::TPixels Picture();
  // The same picture as an SVG document.
  std::string SvgText() const;
  void CopyPicture();
  // Writes the picture as SVG when the name ends in ".svg", as PNG
  // otherwise, all or nothing; a failure throws with the reason.
  void SavePicture(const std::wstring& path);
  // Asks for the file, then saves.
  void SaveDialog();
  // The right-click menu's entries, in order, with their keys.
  static HMENU MakeMenu();

 private:
  ~TfrmGL();
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  void FormCreate();
  void FormDestroy();
  // The font at its device size for dpi, selected into WinDC, and what it measures.
  void UseFontFor(int dpi);
  // With the context current: lists from the font selected now.
  void BuildGlyphLists();
  void ShowMenu(LPARAM at);
  // A picture command of the menu or of its key; false for any other.
  bool RunCommand(int id);

  TWorksheetLines WorksheetLines;
  HFONT Font = nullptr;
  int ScreenDpi = 96, PixelRatio = 1, GlyphFontPixels = 0;
  quadratic::TGlyphMetrics Glyphs;  // from Font once WinDC holds it
  std::vector<quadratic::TCaption> Captions;
};
