// The plot geometry over any record (22 doubles, read in field order from
// the input: NaN, infinities, zeros of both signs, subnormals, values beyond
// 2^53) and over any pair of float bounds (the 8 bytes after them). Every
// loop must end after a count fixed before it starts: the grid keeps to its
// line limit, equal bounds give one line, and nothing may crash or trip a
// sanitizer.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "plot_geometry.h"
#include "quadratic.h"

namespace {

using quadratic::TQuadratic;
using quadratic::TViewBounds;

void Check(bool holds) {
  if (!holds) std::abort();
}

void CheckPositions(float lo, float hi) {
  const std::vector<double> p = quadratic::GridPositions(lo, hi);
  Check(p.size() <= static_cast<std::size_t>(quadratic::kMaxGridLines));
  if (!std::isfinite(lo) || !std::isfinite(hi) || std::trunc(hi) < std::trunc(lo)) {
    Check(p.empty());
    return;
  }
  Check(!p.empty());
  if (std::trunc(lo) == std::trunc(hi)) Check(p.size() == 1 && p[0] == std::trunc(double{lo}));
  for (std::size_t i = 1; i < p.size(); ++i) Check(p[i - 1] < p[i]);
}

void CheckView(const TQuadratic& quad, const TViewBounds& view) {
  CheckPositions(view.ViewLeft, view.ViewRight);
  CheckPositions(view.ViewBottom, view.ViewTop);
  Check(quadratic::GridSegments(view).size() <= 2 * static_cast<std::size_t>(quadratic::kMaxGridLines));

  const auto samples = quadratic::CurveSamples(quad, view);
  for (const auto& s : samples) (void)quadratic::WorldToGL(view, s.x, s.y);
  for (const auto& s : quadratic::AxisSegments(view)) (void)quadratic::WorldToGL(view, s.to.x, s.to.y);

  const auto points = quadratic::MarkedPoints(quad);
  const auto captions = quadratic::PointCaptions(quad, view);
  // The vertex, then two roots, or a single root and three extra points, or
  // only the three extra points.
  Check(points.size() == 3 || points.size() == 4 || points.size() == 5);
  Check(captions.size() == points.size() + 1);
  for (const auto& c : captions) {
    // The formula holds at most three numbers of at most 23 characters each.
    Check(!c.text.empty() && c.text.size() < 120);
    (void)quadratic::WorldToGL(view, c.anchor.x, c.anchor.y);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TQuadratic quad{};
  double* fields[] = {&quad.a,  &quad.b,  &quad.c,    &quad.Discr, &quad.x0,   &quad.y0,  &quad.x1, &quad.y1,
                      &quad.x2, &quad.y2, &quad.xs,   &quad.ys,    &quad.x3,   &quad.y3,  &quad.x4, &quad.y4,
                      &quad.x5, &quad.y5, &quad.xMax, &quad.xMin,  &quad.yMax, &quad.yMin};
  std::size_t at = 0;
  const auto take = [&](void* to, std::size_t n) {
    const std::size_t k = size - at < n ? size - at : n;
    if (k > 0) std::memcpy(to, data + at, k);
    at += k;
  };
  for (double* field : fields) take(field, sizeof *field);
  float bounds[2] = {0, 0};
  take(bounds, sizeof bounds);

  CheckView(quad, quadratic::ViewBoundsOf(quad));
  CheckView(quad, {bounds[0], bounds[1], bounds[0], bounds[1]});
  CheckView(quad, {bounds[1], bounds[0], bounds[0], bounds[0]});
  return 0;
}
