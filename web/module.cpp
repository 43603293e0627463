// The page's WebAssembly module: the core, the plot's SVG and the shell's
// decimal-mark rule behind a few plain C functions, called from JavaScript
// with ccall and cwrap. Texts cross as UTF-8 bytes with their sizes, so a
// NUL is a character like any other; a result stays at quadratic_result()
// until the next call.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "number_text.h"
#include "quadratic.h"
#include "reports.h"
#include "shell_text.h"
#include "svg_picture.h"

namespace {

std::string result;

std::string_view Text(const char* bytes, int size) { return {bytes, size > 0 ? static_cast<std::size_t>(size) : 0}; }

// The lines joined by "\n": a page's text field holds no line break, so the
// joins are the only ones.
int Keep(const std::vector<std::string>& lines) {
  result.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i != 0) result += '\n';
    result += lines[i];
  }
  return static_cast<int>(lines.size());
}

}  // namespace

extern "C" {

// Solves the three coefficient texts into the record and keeps the solution
// report; returns its number of lines. A text that does not convert keeps
// the conversion error's message instead and returns -1; the record keeps
// what was stored before the error.
EMSCRIPTEN_KEEPALIVE int quadratic_solve(const char* a, int aSize, const char* b, int bSize, const char* c, int cSize) {
  using namespace quadratic;
  try {
    const TSolveOutcome outcome = SolveQuadratic(Quad, Text(a, aSize), Text(b, bSize), Text(c, cSize));
    return Keep(SolutionReport(Quad, outcome, Text(a, aSize), Text(b, bSize), Text(c, cSize)));
  } catch (const EConvertError& error) {
    result = error.Message();
    return -1;
  }
}

// Keeps the properties report of the record with the texts as they stand;
// returns its number of lines.
EMSCRIPTEN_KEEPALIVE int quadratic_properties(const char* a, int aSize, const char* b, int bSize, const char* c,
                                              int cSize) {
  using namespace quadratic;
  return Keep(PropertiesReport(Quad, Text(a, aSize), Text(b, bSize), Text(c, cSize)));
}

// Keeps the SVG picture of the record at width x height pixels (device
// pixels per CSS pixel: pixelRatio); returns its size in bytes.
EMSCRIPTEN_KEEPALIVE int quadratic_svg(int width, int height, int pixelRatio) {
  quadratic::TSvgStyle style;
  style.pixelRatio = pixelRatio;
  result = quadratic::SvgPicture(quadratic::Quad, width, height, style);
  return static_cast<int>(result.size());
}

// The decimal mark from the first UTF-16 unit of the browser's decimal
// separator (0: none); "." unless it is an ASCII character.
EMSCRIPTEN_KEEPALIVE void quadratic_set_decimal_point(int unit) {
  const char16_t first = static_cast<char16_t>(unit);
  quadratic::DecimalMark = quadratic::DecimalMarkFrom(std::u16string_view(&first, unit != 0 ? 1 : 0));
}

EMSCRIPTEN_KEEPALIVE const char* quadratic_result() { return result.data(); }
EMSCRIPTEN_KEEPALIVE int quadratic_result_size() { return static_cast<int>(result.size()); }

}  // extern "C"
