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

// What a screen reader is told of a picture: the words of the captions a
// paint drew, one a line; a caption anchored outside the picture drew
// nothing and is left out.
TEST(PictureDescription, TheDrawnCaptionsWordsOneALine) {
  TQuadratic q{};
  SolveQuadratic(q, "-1", "6", "-5");
  const TViewBounds view = ViewBoundsOf(q);
  std::vector<TCaption> captions = PointCaptions(q, view);
  EXPECT_EQ(PictureDescription(q, view, captions),
            "y = -1 x в квадрате + 6 x -5: ветви параболы направлены вниз, ось X она пересекает в точках А и В, "
            "ось Y в точке ( 0, -5 )\nВершина С ( 3, 4 )\nКорень А ( 1, 0 )\nКорень В ( 5, 0 )");

  const std::vector<std::string> words = CaptionWords(q);
  captions[1].anchor = {1e9, 0};
  EXPECT_EQ(ShownCaptionWords(q, view, captions), (std::vector<std::string>{words[0], words[2], words[3]}));
  EXPECT_EQ(PictureDescription(q, view, captions), words[0] + "\n" + words[2] + "\n" + words[3]);

  // The captions as drawn: every Windows-1251 byte as its character, 0x98
  // having none; a caption past the words is said as drawn.
  const std::vector<TCaption> cyrillic = {{"\xC0\x98\xFF\xB9", {0, 0}}, {"x", {1e9, 0}}};
  EXPECT_EQ(ShownCaptions({-10, 10, -10, 10}, cyrillic), std::vector<std::u16string>{u"Ая№"});
  captions.push_back(cyrillic.front());
  EXPECT_EQ(ShownCaptionWords(q, view, captions).back(), "Ая№");
}

}  // namespace
}  // namespace quadratic
