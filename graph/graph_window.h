// The graph window TfrmGL: a top-level OpenGL window that plots the function
// of the analysis record Quad afresh on every paint and every resize.
//   - FormCreate: the window's surface, its own context (never shared) and
//     the glyph lists 1000..1254 built from the window's font;
//   - FormPaint: the shared painter's frame, then the swap; no context is
//     left current afterwards;
//   - FormDestroy: lists, then context, in reverse order of their making.
// Closing the window destroys it.
#pragma once

#include <QFont>
#include <QWindow>
#include <memory>
#include <vector>

#include "plot_geometry.h"

class QBackingStore;
class QOpenGLContext;

class TfrmGL : public QWindow {
 public:
  // Made, with its context and lists, and shown centred on the screen.
  TfrmGL();
  ~TfrmGL() override;

  void FormPaint();

  // The window's own context; null when none could be made.
  QOpenGLContext* Context() const { return GLContext.get(); }
  // The captions of the last paint, in drawing order.
  const std::vector<quadratic::TCaption>& DrawnCaptions() const { return Captions; }

 protected:
  void exposeEvent(QExposeEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void FormCreate();
  void FormDestroy();
  void WithoutContext();

  std::unique_ptr<QOpenGLContext> GLContext;
  // Only without a context: the black background is painted through it.
  std::unique_ptr<QBackingStore> Background;
  QFont Font;
  std::vector<quadratic::TCaption> Captions;
};
