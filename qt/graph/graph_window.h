// The graph window TfrmGL: a top-level OpenGL window that plots the function
// of the analysis record Quad afresh on every paint and every resize.
//   - FormCreate: the window's surface, its own context (never shared) and
//     the glyph lists 1000..1254 built from the window's font;
//   - FormPaint: the shared painter's frame, then the swap; no context is
//     left current afterwards;
//   - FormDestroy: lists, then context, in reverse order of their making.
// It opens at the designed client size, 807 x 692, cut to what the
// available screen holds. Closing the window destroys it. On a screen of
// device pixel ratio r the lists come from the font at r times its size and
// every size of the picture grows by r rounded, rebuilt when the window
// meets another ratio.
// The picture goes out by Ctrl+C (clipboard), Ctrl+S (PNG or SVG file) and
// the right-click menu; Ctrl+P and the menu's "Печать…" print the worksheet,
// the main window's lines with the graph; Tab and Shift+Tab take a screen
// reader through the captions.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "gl_painter.h"
#include "graph_accessible.h"
#include "plot_geometry.h"
#include "worksheet_print.h"

class QBackingStore;
class QOpenGLContext;

class TfrmGL : public QWindow {
 public:
  // Made, with its context and lists, and shown centred on the screen, as
  // large as designed or as the screen allows; `lines` are what its
  // worksheet prints above the graph (none: no lines).
  explicit TfrmGL(quadratic::TWorksheetLines lines = {});
  ~TfrmGL() override;

  void FormPaint();

  // The window's own context; null when none could be made.
  QOpenGLContext* Context() const { return GLContext.get(); }
  // The captions of the last paint, in drawing order, and its world rectangle.
  const std::vector<quadratic::TCaption>& DrawnCaptions() const { return Drawn.frame.captions; }
  const quadratic::TViewBounds& DrawnView() const { return Drawn.frame.view; }

  // The window on the accessibility bus, told what the last paint drew.
  QAccessibleInterface* accessibleRoot() const override;

  // How the lists were built: the whole device pixel ratio the sizes grow
  // by, the font's device pixel size and what the lists measure.
  quadratic::TPaintStyle Style() const { return {PixelRatio, &Glyphs}; }
  int FontPixels() const { return GlyphFontPixels; }

  // The picture as a paint draws it, at the window's size in device pixels;
  // null without a context.
  QImage Picture();
  // The same picture as an SVG document.
  std::string SvgText() const;
  void CopyPicture();
  // Writes the picture as SVG when the name ends in ".svg", as PNG
  // otherwise, all or nothing; a failure throws with the reason.
  void SavePicture(const QString& path);
  // Asks for the file, then saves.
  void SaveDialog();
  // The print dialog, then the worksheet.
  void PrintDialog();

 protected:
  void exposeEvent(QExposeEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void FormCreate();
  void FormDestroy();
  // With the context current: lists for the ratio the window has now.
  void BuildGlyphLists();
  // The font at the ratio's device size; its metrics and sizes recorded.
  QFont MeasureFont(qreal ratio);
  QSize DeviceSize() const;
  void WithoutContext(bool tell);

  std::unique_ptr<QOpenGLContext> GLContext;
  // Only without a context: the black background is painted through it.
  std::unique_ptr<QBackingStore> Background;
  QFont Font;
  quadratic::TDrawnPicture Drawn;
  int PixelRatio = 1;
  int GlyphFontPixels = 0;
  quadratic::TGlyphMetrics Glyphs;
  quadratic::TWorksheetLines WorksheetLines;
};
