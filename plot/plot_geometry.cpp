#include "plot_geometry.h"

#include <cmath>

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
      const double step = mantissa * std::pow(10.0, exponent);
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

void PlaceCaptions(std::vector<TCaption>& captions, const TViewBounds& view, int width, int height,
                   const TGlyphMetrics& glyphs, int pixelRatio) {
  const ExtendedGuard guard;
  if (captions.empty() || width <= 0 || height <= 0) return;
  for (const float bound : {view.ViewLeft, view.ViewRight, view.ViewBottom, view.ViewTop})
    if (!std::isfinite(bound)) return;

  // Window coordinates as the viewport transform makes them: origin bottom
  // left, y up.
  struct TBox {
    bool drawn;
    double left, right, bottom, top;
  };
  const auto boxAt = [&](const TCaption& caption, double baseline) {
    const TGLPoint g = WorldToGL(view, caption.anchor.x, caption.anchor.y);
    const bool inside = std::fabs(g.x) <= 1 && baseline >= 0 && baseline <= height && !caption.text.empty();
    const double left = (double{g.x} + 1) * width / 2;
    return TBox{inside, left, left + TextAdvance(glyphs, caption.text), baseline - glyphs.descent,
                baseline + glyphs.ascent};
  };
  const auto baselineOf = [&](const TCaption& caption) {
    return (double{WorldToGL(view, caption.anchor.x, caption.anchor.y).y} + 1) * height / 2;
  };
  const auto worldY = [&](double baseline) {
    return static_cast<double>(Ext{view.ViewBottom} + baseline * (Ext{view.ViewTop} - view.ViewBottom) / height);
  };

  // The middle of the pixel row that many pixels below the top edge.
  const double headroom = glyphs.ascent + 2.0 * pixelRatio;
  if (const double baseline = baselineOf(captions[0]); height - baseline < headroom && baseline <= height)
    captions[0].anchor.y = worldY(height - headroom + 0.5);

  std::vector<TBox> placed;
  placed.reserve(captions.size());
  for (TCaption& caption : captions) {
    double baseline = baselineOf(caption);
    TBox box = boxAt(caption, baseline);
    const auto overlaps = [&] {
      for (const TBox& earlier : placed)
        if (earlier.drawn && box.left < earlier.right && earlier.left < box.right && box.bottom < earlier.top &&
            earlier.bottom < box.top)
          return true;
      return false;
    };
    if (box.drawn && glyphs.lineHeight > 0 && overlaps()) {
      // Each step is a whole line lower, and a baseline below the bottom
      // edge is not drawn, so this ends within height / lineHeight steps.
      while (box.drawn && overlaps()) {
        baseline -= glyphs.lineHeight;
        box = boxAt(caption, baseline);
      }
      caption.anchor.y = worldY(baseline);
    }
    placed.push_back(box);
  }
}

}  // namespace quadratic
