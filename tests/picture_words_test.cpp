// The graph's captions in words: one text for each caption drawn, in the
// same order, with the solution report's letters and digits.
#include "picture_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot_geometry.h"
#include "quadratic.h"
#include "scoped_decimal_mark.h"

namespace quadratic {
namespace {

TEST(CaptionWords, EveryCaseInTheCaptionsOrder) {
  const struct {
    const char *name, *a, *b, *c;
    std::vector<std::string> words;
  } rows[] = {
      {"two roots, down",
       "-1",
       "6",
       "-5",
       {"y = -1 x в квадрате + 6 x -5: ветви параболы направлены вниз, ось X она пересекает в точках А и В, "
        "ось Y в точке ( 0, -5 )",
        "Вершина С ( 3, 4 )", "Корень А ( 1, 0 )", "Корень В ( 5, 0 )"}},
      {"one root",
       "1",
       "-2",
       "1",
       {"y = 1 x в квадрате -2 x + 1: ветви параболы направлены вверх, оси X она касается в точке А, "
        "ось Y в точке ( 0, 1 )",
        "Вершина С ( 1, 0 )", "Корень А ( 1, 0 )", "Дополнительная точка D ( 0, 1 )", "Дополнительная точка E ( 2, 1 )",
        "Дополнительная точка F ( 3, 4 )"}},
      {"no roots",
       "1",
       "2",
       "5",
       {"y = 1 x в квадрате + 2 x + 5: ветви параболы направлены вверх, ось X она не пересекает, "
        "ось Y в точке ( 0, 5 )",
        "Вершина С ( -1, 4 )", "Дополнительная точка D ( 0, 5 )", "Дополнительная точка E ( 0, 5 )",
        "Дополнительная точка F ( 1, 8 )"}},
      // The report's 15 digits where the caption's "%.2g" reads -0,13.
      {"the report's digits",
       "2",
       "1",
       "0",
       {"y = 2 x в квадрате + 1 x: ветви параболы направлены вверх, ось X она пересекает в точках А и В, "
        "ось Y в точке ( 0, 0 )",
        "Вершина С ( -0,25, -0,125 )", "Корень А ( 0, 0 )", "Корень В ( -0,5, 0 )"}},
      {"zero b, no roots",
       "1",
       "0",
       "4",
       {"y = 1 x в квадрате + 4: ветви параболы направлены вверх, ось X она не пересекает, ось Y в точке ( 0, 4 )",
        "Вершина С ( 0, 4 )", "Дополнительная точка D ( 0, 4 )", "Дополнительная точка E ( 1, 5 )",
        "Дополнительная точка F ( 2, 8 )"}},
  };
  const testsupport::ScopedDecimalMark mark(',');
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    TQuadratic quad{};
    SolveQuadratic(quad, r.a, r.b, r.c);
    EXPECT_EQ(CaptionWords(quad), r.words);
    EXPECT_EQ(CaptionWords(quad).size(), PointCaptions(quad, ViewBoundsOf(quad)).size());
  }
}

// Before any solve: a = 0, no parabola; the points are all at the origin.
TEST(CaptionWords, TheEmptyRecord) {
  const TQuadratic quad{};
  const std::vector<std::string> words = CaptionWords(quad);
  ASSERT_EQ(words.size(), PointCaptions(quad, ViewBoundsOf(quad)).size());
  EXPECT_EQ(words.front(), "y = 0 x в квадрате: a = 0, это не парабола");
  EXPECT_EQ(words[1], "Вершина С ( 0, 0 )");
}

}  // namespace
}  // namespace quadratic
