/*
 * Replaces table signs in one left-to-right pass, copying all other bytes unchanged.
 */
#include "spoken_signs.h"

namespace quadratic {

std::string SpokenSigns(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const TSpokenSign* sign = nullptr;
    for (const TSpokenSign& s : kSpokenSigns)
      if (text.substr(i, s.drawn.size()) == s.drawn) sign = &s;
    if (sign) {
      out += sign->said;
      i += sign->drawn.size();
    } else {
      // Copying single bytes keeps UTF-8 intact, because drawn signs are ASCII.
      out += text[i++];
    }
  }
  return out;
}

}  // namespace quadratic
