// A graph window's picture in words, for screen readers, the same for every
// front end: the captions a paint drew, as text, one a line. The unit labels
// are left out; they say nothing of the function.
//   defaults -1, 6, -5 -> u"y = -1 x^2 + 6 x -5\nC ( 3, 4 )\nA ( 1, 0 )\nB ( 5, 0 )"
#pragma once

#include <string>
#include <vector>

#include "plot_geometry.h"

namespace quadratic {

// The texts of the captions drawn, in drawing order, each Windows-1251 byte
// as its character (code 0x98, which has none, left out); a caption whose
// anchor lay outside the picture drew nothing and is left out too.
std::vector<std::u16string> ShownCaptions(const TViewBounds& view, const std::vector<TCaption>& captions);

// The shown captions joined by "\n".
std::u16string PictureDescription(const TViewBounds& view, const std::vector<TCaption>& captions);

}  // namespace quadratic
