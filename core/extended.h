// The one extended type of every intermediate result: the x87 80-bit format
// (64-bit significand, 15-bit exponent). Results are computed in it and
// rounded to double once, when stored.
#pragma once

#include <cfloat>

namespace quadratic {

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "long double must be the x87 80-bit extended format");

using Ext = long double;

}  // namespace quadratic
