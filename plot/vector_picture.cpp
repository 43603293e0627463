/*
 * Turns a function into vector shapes in frame pixels. VectorPicture first fills in each group's
 * colour and size, then sends the world coordinates of samples, segments and captions through one
 * TFrameMap, which converts them and drops what must not be drawn. All groups share the same view
 * bounds, so they line up with each other.
 */
#include "vector_picture.h"

#include <cmath>

namespace quadratic {

namespace {

// Frame coordinates of a world point: pixels with y down.
class TFrameMap {
 public:
  TFrameMap(const TViewBounds& view, int width, int height) : view_(view), width_(width), height_(height) {}

  // False when OpenGL would clip the vertex there.
  bool Map(const TWorldPoint& p, TVectorPoint& at) const {
    // GL coordinates run from -1 to 1 with y up. In a frame 692 high, a GL y of 1/6 gives 692 -
    // 403.667 = 288.333. The point is written even when the result is false, which Line relies on.
    const TGLPoint g = WorldToGL(view_, p.x, p.y);
    at.x = (double{g.x} + 1) * width_ / 2;
    at.y = height_ - (double{g.y} + 1) * height_ / 2;
    return InClipVolume(g);
  }

  void Dot(const TWorldPoint& p, TVectorDots& dots) const {
    TVectorPoint at{};
    if (Map(p, at)) dots.centres.push_back(at);
  }

  void Line(const TSegment& s, TVectorStrokes& strokes) const {
    TVectorLine line{};
    // The clip result is ignored on purpose: a line with an end outside the volume can still cross
    // it. Only ends that are not finite drop the line.
    Map(s.from, line.from);
    Map(s.to, line.to);
    if (std::isfinite(line.from.x) && std::isfinite(line.from.y) && std::isfinite(line.to.x) &&
        std::isfinite(line.to.y))
      strokes.lines.push_back(line);
  }

  void Text(const TCaption& caption, TVectorTexts& texts) const {
    TVectorPoint at{};
    if (!caption.text.empty() && Map(caption.anchor, at)) texts.texts.push_back({at, caption.text});
  }

 private:
  TViewBounds view_;
  int width_, height_;
};

}  // namespace

TVectorPicture VectorPicture(const TQuadratic& quad, int width, int height, const TVectorStyle& style) {
  const TViewBounds view = ViewBoundsOf(quad);
  const int ratio = WholePixelRatio(style.pixelRatio);
  const TFrameMap map(view, width, height);
  const TDash dash = DashOf(kGridStipple);
  // Point sizes are diameters, hence the halving to radii. At ratio 2 a dash of 12 and 4 becomes
  // 24 and 8; style.fontPixels is taken as given, not multiplied by the ratio.
  TVectorPicture picture{width,
                         height,
                         kBackgroundColour,
                         {kCurveColour, double{kCurvePointSize} / 2 * ratio, {}},
                         {kAxisColour, double{kAxisWidth} * ratio, {0, 0}, {}},
                         {kAxisColour, style.fontPixels, {}},
                         {kGridColour, double{kGridWidth} * ratio, {dash.on * ratio, dash.off * ratio}, {}},
                         {kPointColour, double{kPointSize} / 2 * ratio, {}},
                         {kPointColour, style.fontPixels, {}}};

  const TPictureTexts texts = PictureTexts(quad, view, width, height, style.glyphs, ratio);
  for (const TCurveSample& s : CurveSamples(quad, view)) map.Dot({s.x, s.y}, picture.curve);
  for (const TSegment& s : AxisSegments(view)) map.Line(s, picture.axes);
  for (const TCaption& label : texts.labels) map.Text(label, picture.unitLabels);
  for (const TSegment& s : GridSegments(view)) map.Line(s, picture.grid);
  for (const TWorldPoint& p : MarkedPoints(quad)) map.Dot(p, picture.points);
  for (const TCaption& caption : texts.captions) map.Text(caption, picture.captions);
  return picture;
}

}  // namespace quadratic
