#include "plot_geometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

#include "extended.h"
#include "number_text.h"

namespace quadratic {

namespace {

double Sum(double a, Ext b) { return static_cast<double>(a + b); }

// The coarsest grid step is 5 x 10^38, beyond the widest float range.
constexpr int kLargestGridExponent = 38;

TCaption PointCaption(const char* pattern, double x, double y, TWorldPoint anchor) {
  return {FormatText(pattern, {x, y}), anchor};
}

}  // namespace

TViewBounds ViewBoundsOf(const TQuadratic& quad) {
  const ExtendedGuard guard;
  TViewBounds view{static_cast<float>(Ext{quad.xMin} - 10), static_cast<float>(Ext{quad.xMax} + 10),
                   static_cast<float>(Ext{quad.yMin} - 10), static_cast<float>(Ext{quad.yMax} + 10)};
  Pin(view);
  return view;
}

TGLPoint WorldToGL(const TViewBounds& view, double x, double y) {
  const ExtendedGuard guard;
  Pin(x);
  Pin(y);
  const Ext gx = (x - Ext{view.ViewLeft}) * 2 / (Ext{view.ViewRight} - view.ViewLeft) - 1;
  const Ext gy = (y - Ext{view.ViewBottom}) * 2 / (Ext{view.ViewTop} - view.ViewBottom) - 1;
  TGLPoint point{static_cast<float>(gx), static_cast<float>(gy)};
  Pin(point);
  return point;
}

std::array<TCurveSample, kCurveSamples> CurveSamples(const TQuadratic& quad, const TViewBounds& view) {
  const ExtendedGuard guard;
  std::array<TCurveSample, kCurveSamples> samples;
  const Ext width = Ext{view.ViewRight} - view.ViewLeft;
  for (int i = 0; i < kCurveSamples; ++i) {
    const float x = static_cast<float>((width * i) / 2000 + view.ViewLeft);
    const float y = static_cast<float>((Ext{x} * x) * quad.a + Ext{quad.b} * x + quad.c);
    samples[static_cast<std::size_t>(i)] = {x, y};
  }
  return samples;
}

std::array<TSegment, 10> AxisSegments(const TViewBounds& view) {
  const ExtendedGuard guard;
  const double left = view.ViewLeft, right = view.ViewRight;
  const double bottom = view.ViewBottom, top = view.ViewTop;
  const auto right_less = [&](Ext d) { return Sum(right, -d); };
  const auto top_less = [&](Ext d) { return Sum(top, -d); };
  return {{
      {{left, 0}, {right, 0}},
      {{0, bottom}, {0, top}},
      {{-0.25, top_less(0.5L)}, {0, top}},
      {{0, top}, {0.25, top_less(0.5L)}},
      {{right_less(0.5L), 0.25}, {right, 0}},
      {{right, 0}, {right_less(0.5L), -0.25}},
      {{-0.5, top_less(0.5L)}, {-0.75, top_less(1)}},
      {{-0.75, top_less(0.5L)}, {-0.62, top_less(0.75L)}},
      {{right_less(0.5L), -0.5}, {right_less(0.75L), -1}},
      {{right_less(0.75L), -0.5}, {right_less(0.5L), -1}},
  }};
}

std::array<TCaption, 3> UnitLabels() { return {{{"0", {-0.3, -0.5}}, {"1", {0.95, -0.5}}, {"1", {-0.5, 0.95}}}}; }

std::array<TCaption, 3> UnitLabels(const TViewBounds& view) {
  const ExtendedGuard guard;
  std::array<TCaption, 3> labels = UnitLabels();
  const double xStep = GridStep(view.ViewLeft, view.ViewRight);
  const double yStep = GridStep(view.ViewBottom, view.ViewTop);
  if (xStep != 1) labels[1] = {FormatText("%g", {xStep}), {Sum(xStep, -0.05L), -0.5}};
  if (yStep != 1) labels[2] = {FormatText("%g", {yStep}), {-0.5, Sum(yStep, -0.05L)}};
  return labels;
}

// The nearest doubles to 10^0 .. 10^38, as the compiler reads them: std::pow
// is not correctly rounded on every C library, and the grid must not differ.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12,
                                   1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25,
                                   1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37, 1e38};
static_assert(std::size(kPowersOfTen) == kLargestGridExponent + 1);

std::vector<double> GridPositions(float lo_bound, float hi_bound) {
  std::vector<double> positions;
  if (!std::isfinite(lo_bound) || !std::isfinite(hi_bound)) return positions;
  const double lo = std::trunc(double{lo_bound});
  const double hi = std::trunc(double{hi_bound});
  if (hi < lo) return positions;
  // Each loop counts its lines first: beyond 2^53 adding one to a position
  // no longer changes it, so a loop that steps a position until it passes
  // the bound would never end.
  if (hi - lo + 1 <= kMaxGridLines) {
    const int count = static_cast<int>(hi - lo) + 1;
    for (int i = 0; i < count; ++i) positions.push_back(lo + i);
    return positions;
  }
  // Float bounds stay below 3.5e38, so 5 x 10^38 always gives one line.
  for (int exponent = 0; exponent <= kLargestGridExponent; ++exponent) {
    for (const double mantissa : {1.0, 2.0, 5.0}) {
      const double step = mantissa * kPowersOfTen[static_cast<std::size_t>(exponent)];
      const double first = std::ceil(lo / step);
      const double last = std::floor(hi / step);
      if (last - first + 1 > kMaxGridLines) continue;
      // Here |first| stays below 50 x 2^24, where every integer is exact.
      const int count = static_cast<int>(last - first) + 1;
      for (int i = 0; i < count; ++i) positions.push_back((first + i) * step);
      return positions;
    }
  }
  return positions;
}

double GridStep(float lo, float hi) {
  const std::vector<double> positions = GridPositions(lo, hi);
  return positions.size() < 2 ? 1 : positions[1] - positions[0];
}

std::vector<TSegment> GridSegments(const TViewBounds& view) {
  const std::vector<double> xs = GridPositions(view.ViewLeft, view.ViewRight);
  const std::vector<double> ys = GridPositions(view.ViewBottom, view.ViewTop);
  std::vector<TSegment> segments;
  segments.reserve(xs.size() + ys.size());
  for (std::size_t i = 0; i < xs.size() || i < ys.size(); ++i) {
    if (i < xs.size()) segments.push_back({{xs[i], view.ViewBottom}, {xs[i], view.ViewTop}});
    if (i < ys.size()) segments.push_back({{view.ViewLeft, ys[i]}, {view.ViewRight, ys[i]}});
  }
  return segments;
}

std::vector<TWorldPoint> MarkedPoints(const TQuadratic& q) {
  std::vector<TWorldPoint> points{{q.x0, q.y0}};
  if (DiscrPositive(q.Discr)) points.insert(points.end(), {{q.x1, q.y1}, {q.x2, q.y2}});
  if (DiscrZero(q.Discr)) points.push_back({q.xs, q.ys});
  if (!DiscrPositive(q.Discr)) points.insert(points.end(), {{q.x3, q.y3}, {q.x4, q.y4}, {q.x5, q.y5}});
  return points;
}

std::string FormulaText(const TQuadratic& q) {
  std::string text = FormatText("y = %g x^2", {q.a});
  if (q.b != 0) text += FormatText(q.b > 0 ? " + %g x" : " %g x", {q.b});
  if (q.c != 0) text += FormatText(q.c > 0 ? " + %g" : " %g", {q.c});
  return text;
}

std::vector<TCaption> PointCaptions(const TQuadratic& q, const TViewBounds& view) {
  const ExtendedGuard guard;
  // Up and right of a point; the vertex of an upward parabola gets its
  // caption below instead.
  const auto above = [](double x, double y) { return TWorldPoint{Sum(x, 0.3L), Sum(y, 0.3L)}; };
  std::vector<TCaption> captions{{FormulaText(q), {Sum(view.ViewLeft, 1), Sum(view.ViewTop, -0.5L)}}};
  captions.push_back(PointCaption("C ( %.2g, %.2g )", q.x0, q.y0,
                                  q.a < 0 ? above(q.x0, q.y0) : TWorldPoint{Sum(q.x0, 0.3L), Sum(q.y0, -0.4L)}));
  if (DiscrPositive(q.Discr)) {
    captions.push_back(PointCaption("A ( %.2g, %.2g )", q.x1, q.y1, above(q.x1, q.y1)));
    captions.push_back(PointCaption("B ( %.2g, %.2g )", q.x2, q.y2, above(q.x2, q.y2)));
  }
  if (DiscrZero(q.Discr)) captions.push_back(PointCaption("A ( %.2g, %.2g )", q.xs, q.ys, above(q.xs, q.ys)));
  if (!DiscrPositive(q.Discr)) {
    captions.push_back(PointCaption("D ( %.2g, %.2g )", q.x3, q.y3, above(q.x3, q.y3)));
    captions.push_back(PointCaption("E ( %.2g, %.2g )", q.x4, q.y4, above(q.x4, q.y4)));
    captions.push_back(PointCaption("F ( %.2g, %.2g )", q.x5, q.y5, above(q.x5, q.y5)));
  }
  return captions;
}

int TextAdvance(const TGlyphMetrics& glyphs, const std::string& text) {
  int advance = 0;
  for (const char ch : text) advance += glyphs.advance[static_cast<unsigned char>(ch)];
  return advance;
}

namespace {

// Window pixels as the viewport transform makes them: origin bottom left, y up.
struct TBox {
  double left, right, bottom, top;
};

// Boxes that meet along an edge, give or take the rounding of a float
// anchor, do not overlap.
constexpr double kEdge = 1.0 / 1024;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool Overlap(const TBox& a, const TBox& b) {
  return a.left < b.right - kEdge && b.left < a.right - kEdge && a.bottom < b.top - kEdge && b.bottom < a.top - kEdge;
}

TBox Shifted(const TBox& box, double dx, double dy) {
  return {box.left + dx, box.right + dx, box.bottom + dy, box.top + dy};
}

// The layout of one viewport: where texts, dots and axes lie in pixels.
class TLayout {
 public:
  TLayout(const TViewBounds& view, int width, int height, const TGlyphMetrics& glyphs, int pixelRatio)
      : view_(view), width_(width), height_(height), glyphs_(glyphs), ratio_(pixelRatio) {}

  double WorldX(double column) const {
    return static_cast<double>(Ext{view_.ViewLeft} + column * (Ext{view_.ViewRight} - view_.ViewLeft) / width_);
  }
  double WorldY(double row) const {
    return static_cast<double>(Ext{view_.ViewBottom} + row * (Ext{view_.ViewTop} - view_.ViewBottom) / height_);
  }

  // The raster position inside the window, as OpenGL draws a caption.
  bool Drawn(const TCaption& caption) const {
    const TGLPoint g = WorldToGL(view_, caption.anchor.x, caption.anchor.y);
    return !caption.text.empty() && InClipVolume(g);
  }

  double Baseline(const TCaption& caption) const {
    return (double{WorldToGL(view_, caption.anchor.x, caption.anchor.y).y} + 1) * height_ / 2;
  }
  TBox BoxOf(const TCaption& caption) const {
    const double left = (double{WorldToGL(view_, caption.anchor.x, caption.anchor.y).x} + 1) * width_ / 2;
    const double baseline = Baseline(caption);
    return {left, left + TextAdvance(glyphs_, caption.text), baseline - glyphs_.descent, baseline + glyphs_.ascent};
  }

  // Whole inside the window, but for what already ran past the right edge.
  bool Inside(const TBox& box, double rightmost) const {
    return box.left >= 0 && box.right <= std::max<double>(width_, rightmost) && box.bottom >= 0 && box.top <= height_;
  }

  // The caption's anchor moved with its box from `from` to `to`; a
  // coordinate that did not move is kept exactly.
  void Move(TCaption& caption, const TBox& from, const TBox& to) const {
    if (to.left != from.left) caption.anchor.x = WorldX(to.left);
    if (to.bottom != from.bottom) caption.anchor.y = WorldY(to.bottom + glyphs_.descent);
  }
  void Hide(TCaption& caption) const { caption.anchor.y = WorldY(-height_); }

  // The axis along y = 0 or x = 0 where OpenGL draws it.
  std::optional<TBox> XAxis() const {
    const TGLPoint origin = WorldToGL(view_, 0, 0);
    if (!(std::fabs(origin.y) <= 1)) return std::nullopt;
    const double row = (double{origin.y} + 1) * height_ / 2;
    return TBox{-kInfinity, kInfinity, row - 2.5 * ratio_, row + 2.5 * ratio_};
  }
  std::optional<TBox> YAxis() const {
    const TGLPoint origin = WorldToGL(view_, 0, 0);
    if (!(std::fabs(origin.x) <= 1)) return std::nullopt;
    const double column = (double{origin.x} + 1) * width_ / 2;
    return TBox{column - 2.5 * ratio_, column + 2.5 * ratio_, -kInfinity, kInfinity};
  }
  // The dot at `p` where OpenGL draws it.
  std::optional<TBox> Dot(const TWorldPoint& p) const {
    const TGLPoint g = WorldToGL(view_, p.x, p.y);
    if (!InClipVolume(g)) return std::nullopt;
    const double x = (double{g.x} + 1) * width_ / 2, y = (double{g.y} + 1) * height_ / 2;
    return TBox{x - 3.0 * ratio_, x + 3.0 * ratio_, y - 3.0 * ratio_, y + 3.0 * ratio_};
  }

  int Height() const { return height_; }
  double Ascent() const { return glyphs_.ascent; }
  double LineHeight() const { return glyphs_.lineHeight; }
  double Ratio() const { return ratio_; }

 private:
  TViewBounds view_;
  int width_, height_;
  const TGlyphMetrics& glyphs_;
  int ratio_;
};

bool Free(const TBox& box, const std::vector<TBox>& taken) {
  for (const TBox& other : taken)
    if (Overlap(box, other)) return false;
  return true;
}

enum class TSide { kLeft, kRight, kUp, kDown };

// A unit label moved straight `away` from the axis it labels, after a move
// just `off` the other axis (`across`) when it lies on that.
void PlaceLabel(TCaption& label, TSide away, TSide off, const std::optional<TBox>& across, std::vector<TBox>& taken,
                const TLayout& layout) {
  if (!layout.Drawn(label)) return;
  const TBox anchored = layout.BoxOf(label);
  TBox box = anchored;
  if (across && Overlap(box, *across)) {
    if (off == TSide::kLeft) box = Shifted(box, across->left - box.right, 0);
    if (off == TSide::kRight) box = Shifted(box, across->right - box.left, 0);
    if (off == TSide::kUp) box = Shifted(box, 0, across->top - box.bottom);
  }
  // Each step is the least that clears every box the label meets; a box
  // once cleared stays so, so this ends within one step a box. The other
  // axis, all that no step could clear, it no longer meets.
  for (;;) {
    double step = 0;
    for (const TBox& other : taken)
      if (Overlap(box, other))
        step = std::max(step, away == TSide::kDown ? box.top - other.bottom : box.right - other.left);
    if (step == 0 || !std::isfinite(step)) break;
    box = away == TSide::kDown ? Shifted(box, 0, -step) : Shifted(box, -step, 0);
  }
  const bool moved = box.left != anchored.left || box.bottom != anchored.bottom;
  if (!Free(box, taken) || (moved && !layout.Inside(box, anchored.right))) {
    layout.Hide(label);
    return;
  }
  layout.Move(label, anchored, box);
  taken.push_back(box);
}

// A caption at the free position nearest its anchor: whole lines down or
// up, and just off the y axis either way when it lies on it.
void PlaceCaption(TCaption& caption, const std::optional<TBox>& yAxis, std::vector<TBox>& taken,
                  const TLayout& layout) {
  if (!layout.Drawn(caption)) return;
  const TBox anchored = layout.BoxOf(caption);
  if (Free(anchored, taken)) {
    taken.push_back(anchored);
    return;
  }
  std::vector<double> sideways{0};
  if (yAxis && Overlap(anchored, *yAxis)) sideways = {yAxis->right - anchored.left, yAxis->left - anchored.right};
  const double line = layout.LineHeight();
  // Every line whose box may be inside the window.
  const auto lowest = static_cast<int>(std::floor(-anchored.bottom / line));
  const auto highest = static_cast<int>(std::ceil((layout.Height() - anchored.top) / line));
  struct TCandidate {
    double dx, dy;
  };
  std::vector<TCandidate> candidates;
  for (int k = std::min(lowest, 0); k <= std::max(highest, 0); ++k)
    for (const double dx : sideways)
      if (dx != 0 || k != 0) candidates.push_back({dx, k * line});
  // Nearest first; then down before up, right before left.
  std::sort(candidates.begin(), candidates.end(), [](const TCandidate& a, const TCandidate& b) {
    const double da = a.dx * a.dx + a.dy * a.dy, db = b.dx * b.dx + b.dy * b.dy;
    if (da != db) return da < db;
    if (a.dy != b.dy) return a.dy < b.dy;
    return a.dx > b.dx;
  });
  for (const TCandidate& c : candidates) {
    const TBox box = Shifted(anchored, c.dx, c.dy);
    if (!layout.Inside(box, anchored.right) || !Free(box, taken)) continue;
    layout.Move(caption, anchored, box);
    taken.push_back(box);
    return;
  }
  layout.Hide(caption);
}

}  // namespace

void PlaceCaptions(TPictureTexts& texts, const std::vector<TWorldPoint>& dots, const TViewBounds& view, int width,
                   int height, const TGlyphMetrics& glyphs, int pixelRatio) {
  const ExtendedGuard guard;
  if (width <= 0 || height <= 0 || glyphs.lineHeight <= 0) return;
  for (const float bound : {view.ViewLeft, view.ViewRight, view.ViewBottom, view.ViewTop})
    if (!std::isfinite(bound)) return;
  TLayout layout(view, width, height, glyphs, WholePixelRatio(pixelRatio));

  const std::optional<TBox> xAxis = layout.XAxis(), yAxis = layout.YAxis();
  std::vector<TBox> taken;
  for (const std::optional<TBox>& fixed : {xAxis, yAxis})
    if (fixed) taken.push_back(*fixed);
  for (const TWorldPoint& p : dots)
    if (const std::optional<TBox> dot = layout.Dot(p)) taken.push_back(*dot);

  PlaceLabel(texts.labels[0], TSide::kDown, TSide::kLeft, yAxis, taken, layout);
  PlaceLabel(texts.labels[1], TSide::kDown, TSide::kRight, yAxis, taken, layout);
  PlaceLabel(texts.labels[2], TSide::kLeft, TSide::kUp, xAxis, taken, layout);

  if (!texts.captions.empty()) {
    // The middle of the pixel row that many pixels below the top edge.
    TCaption& formula = texts.captions[0];
    const double headroom = layout.Ascent() + 2.0 * layout.Ratio();
    if (const double baseline = layout.Baseline(formula); height - baseline < headroom && baseline <= height)
      formula.anchor.y = layout.WorldY(height - headroom + 0.5);
  }
  for (TCaption& caption : texts.captions) PlaceCaption(caption, yAxis, taken, layout);
}

TPictureTexts PictureTexts(const TQuadratic& quad, const TViewBounds& view, int width, int height,
                           const TGlyphMetrics* glyphs, int pixelRatio) {
  TPictureTexts texts{UnitLabels(view), PointCaptions(quad, view)};
  if (glyphs) PlaceCaptions(texts, MarkedPoints(quad), view, width, height, *glyphs, pixelRatio);
  return texts;
}

}  // namespace quadratic
