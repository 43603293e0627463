// The page's WebAssembly module: the core, the plot's SVG and the shell's
// decimal-mark rule behind a few plain C functions that JavaScript calls
// directly (Module._quadratic_solve and so on). Texts go in as UTF-8 bytes
// with their sizes, so a NUL is a character like any other; a result stays
// until the next call, as UTF-8 at quadratic_result() and as UTF-16 at
// quadratic_result_utf16(): node's TextDecoder takes UTF-8 with Cyrillic in
// it at about half the speed (Chromium's at about the same).
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "number_text.h"
#include "quadratic.h"
#include "reports.h"
#include "shell_text.h"
#include "svg_picture.h"

namespace {

// The last result as its lines, each encoding made from them when asked.
std::vector<std::string> kept;
std::string utf8;
bool utf8Made = false;
std::vector<char16_t> utf16;  // only grows, so it is filled once
std::size_t utf16Size = 0;

std::string_view Text(const char* bytes, int size) { return {bytes, size > 0 ? static_cast<std::size_t>(size) : 0}; }

int Keep(std::vector<std::string> lines) {
  kept = std::move(lines);
  utf8Made = false;
  return static_cast<int>(kept.size());
}

// The lines joined by "\n": a page's text field holds no line break, so the
// joins are the only ones.
const std::string& Utf8() {
  if (!utf8Made) {
    utf8.clear();
    for (std::size_t i = 0; i < kept.size(); ++i) {
      if (i != 0) utf8 += '\n';
      utf8 += kept[i];
    }
    utf8Made = true;
  }
  return utf8;
}

// UTF-8 bytes to UTF-16 units from out on (never more units than bytes); a
// malformed byte as U+FFFD, though the module writes none.
char16_t* AppendUtf16(std::string_view text, char16_t* out) {
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* const end = in + text.size();
  const auto tail = [&](std::ptrdiff_t k) { return end - in > k && (in[k] & 0xC0u) == 0x80u; };
  while (in != end) {
    const unsigned lead = *in;
    if (lead < 0x80) {
      *out++ = static_cast<char16_t>(lead);
      ++in;
    } else if (lead >= 0xC2 && lead < 0xE0 && tail(1)) {
      *out++ = static_cast<char16_t>(((lead & 0x1Fu) << 6) | (in[1] & 0x3Fu));
      in += 2;
    } else if (lead >= 0xE0 && lead < 0xF0 && tail(1) && tail(2)) {
      *out++ = static_cast<char16_t>(((lead & 0x0Fu) << 12) | ((in[1] & 0x3Fu) << 6) | (in[2] & 0x3Fu));
      in += 3;
    } else if (lead >= 0xF0 && lead < 0xF5 && tail(1) && tail(2) && tail(3)) {
      const unsigned point =
          (((lead & 0x07u) << 18) | ((in[1] & 0x3Fu) << 12) | ((in[2] & 0x3Fu) << 6) | (in[3] & 0x3Fu)) - 0x10000;
      *out++ = static_cast<char16_t>(0xD800 + (point >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + (point & 0x3FF));
      in += 4;
    } else {
      *out++ = u'\uFFFD';
      ++in;
    }
  }
  return out;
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
    Keep({error.Message()});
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
  quadratic::TVectorStyle style;
  style.pixelRatio = pixelRatio;
  Keep({quadratic::SvgPicture(quadratic::Quad, width, height, style)});
  return static_cast<int>(kept.front().size());
}

// The decimal mark from the first UTF-16 unit of the browser's decimal
// separator (0: none); "." unless it is an ASCII character.
EMSCRIPTEN_KEEPALIVE void quadratic_set_decimal_point(int unit) {
  const char16_t first = static_cast<char16_t>(unit);
  quadratic::DecimalMark = quadratic::DecimalMarkFrom(std::u16string_view(&first, unit != 0 ? 1 : 0));
}

EMSCRIPTEN_KEEPALIVE const char* quadratic_result() { return Utf8().data(); }
EMSCRIPTEN_KEEPALIVE int quadratic_result_size() { return static_cast<int>(Utf8().size()); }

// The kept result in UTF-16 units, quadratic_result_utf16_size() of them.
EMSCRIPTEN_KEEPALIVE const char16_t* quadratic_result_utf16() {
  std::size_t bytes = kept.size();
  for (const std::string& line : kept) bytes += line.size();
  if (utf16.size() < bytes) utf16.resize(bytes);
  char16_t* out = utf16.data();
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i != 0) *out++ = u'\n';
    out = AppendUtf16(kept[i], out);
  }
  utf16Size = static_cast<std::size_t>(out - utf16.data());
  return utf16.data();
}
EMSCRIPTEN_KEEPALIVE int quadratic_result_utf16_size() { return static_cast<int>(utf16Size); }

}  // extern "C"
