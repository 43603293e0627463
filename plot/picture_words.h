// What a graph window's picture shows, in words for a screen reader, the
// same for every front end: one text for each caption PointCaptions draws,
// in the same order, saying what the point is, with the solution report's
// letters (Cyrillic А, В, С; Latin D, E, F) and its digits (NumberToText),
// and for the formula also how the parabola opens and where it crosses the
// axes. The captions themselves keep their Latin letters and "%.2g" digits.
//
// The defaults -1, 6, -5 after a solve:
//   "y = -1 x в квадрате + 6 x -5: ветви параболы направлены вниз, ось X она
//    пересекает в точках А и В, ось Y в точке ( 0, -5 )"
//   "Вершина С ( 3, 4 )", "Корень А ( 1, 0 )", "Корень В ( 5, 0 )"
// 1, 2, 2 (no roots), after the formula and "Вершина С ( -1, 1 )":
//   "Дополнительная точка D ( 0, 2 )", "... E ( 0, 2 )", "... F ( 1, 5 )"
#pragma once

#include <string>
#include <vector>

#include "plot_geometry.h"
#include "quadratic.h"

namespace quadratic {

// The formula's words, then each marked point's, in the order and under the
// conditions of PointCaptions (the vertex; the two roots when D > 0; the
// single root when D = 0; D, E and F when not D > 0). UTF-8.
std::vector<std::string> CaptionWords(const TQuadratic& quad);

// The texts of the captions a paint drew, in drawing order, each
// Windows-1251 byte as its character (code 0x98, which has none, left out);
// a caption whose anchor lay outside the picture drew nothing and is left
// out too.
std::vector<std::u16string> ShownCaptions(const TViewBounds& view, const std::vector<TCaption>& captions);

// The words of the captions a paint of `quad` drew (CaptionWords, kept to
// those ShownCaptions keeps), and the picture's description: those words
// one a line. UTF-8.
std::vector<std::string> ShownCaptionWords(const TQuadratic& quad, const TViewBounds& view,
                                           const std::vector<TCaption>& captions);
std::string PictureDescription(const TQuadratic& quad, const TViewBounds& view, const std::vector<TCaption>& captions);

}  // namespace quadratic
