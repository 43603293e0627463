// The graph window TfrmGL: a top-level OpenGL window that plots the function
// of the analysis record Quad afresh on every paint and every resize.
//   - FormCreate: the window's surface, its own context (never shared) and
//     the glyph lists 1000..1254 built from the window's font;
//   - FormPaint: viewport, background, the plot, swap; no context is left
//     current afterwards;
//   - DrawAxes, DrawGrid, DrawPoints, DrawCaption: emit what plot_geometry.h
//     computes, nothing more;
//   - FormDestroy: lists, then context, in reverse order of their making.
// Closing the window destroys it.
#pragma once

#include <QtGui/qopengl.h>

#include <QFont>
#include <QWindow>
#include <string>

class QOpenGLContext;

class TfrmGL : public QWindow {
 public:
  static constexpr GLuint GlyphListBase = 1000;
  static constexpr GLsizei GlyphListCount = 255;

  // Made, with its context and lists, and shown centred on the screen.
  TfrmGL();
  ~TfrmGL() override;

  void FormCreate();
  void FormPaint();
  void FormDestroy();

  // Step 4 of the paint frame: the curve, DrawAxes, DrawGrid, DrawPoints.
  // Needs the window's context current.
  void DrawPlot();
  void DrawAxes();
  void DrawGrid();
  void DrawPoints();
  void DrawCaption(double x, double y, GLsizei count);

  QOpenGLContext* GLContext = nullptr;  // owned; null until made and after release
  QFont Font;
  std::string CaptionText;
  const char* CaptionChars = nullptr;

 protected:
  void exposeEvent(QExposeEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void DrawCurve();
};
