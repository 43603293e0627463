// The page's WebAssembly module: the shell's commands, its error-box and
// decimal-mark rules and the plot's picture behind plain C functions that
// the page calls directly (Module._quadratic_solve and so on). The page
// only moves text in and out of its controls and draws what comes back.
//
// Texts go in as UTF-8 bytes with their sizes, so a NUL is a character like
// any other. Every text comes back as UTF-16 at quadratic_text(), the size
// the call returned, and stays there until the next call: one string kept
// for the whole run, so a command makes no garbage once it has grown.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "error_box_text.h"
#include "graph_design.h"
#include "main_window_design.h"
#include "number_text.h"
#include "picture_commands.h"
#include "picture_words.h"
#include "plot_geometry.h"
#include "quadratic.h"
#include "random_position.h"
#include "screen_fit.h"
#include "shell_text.h"
#include "spoken_text.h"
#include "svg_picture.h"
#include "windows_1251.h"

namespace {

using namespace quadratic;

std::string utf8;         // the last text as the core writes it
std::u16string text;      // the same as the page reads it
std::string message;      // the error box's message, its full stop added
std::string description;  // a refused box in words, for a screen reader; "" for any other message
int numbers[3];           // the last call's numbers: a place, an error box's form and area

TGlyphMetrics glyphs;
int glyphFontPixels = 0;  // 0 until the page has measured the caption font

std::string_view Bytes(const char* bytes, int size) { return {bytes, size > 0 ? static_cast<std::size_t>(size) : 0}; }

int Give(std::string_view made) {
  Utf16FromUtf8(made, text);
  return static_cast<int>(text.size());
}
int Give(std::u16string made) {
  text = std::move(made);
  return static_cast<int>(text.size());
}

// The picture of the record on a panel of width x height pixels at the
// browser's device pixel ratio, as the desktop draws it on such a screen.
struct TPanel {
  int width, height, ratio;
  TVectorStyle Style() const {
    TVectorStyle style;
    style.pixelRatio = ratio;
    if (glyphFontPixels != 0) {
      style.glyphs = &glyphs;
      style.fontPixels = glyphFontPixels;
    }
    return style;
  }
};
TPanel PanelAt(int width, int height, double devicePixelRatio) {
  return {DevicePixels(width, devicePixelRatio), DevicePixels(height, devicePixelRatio),
          RoundedPixelRatio(devicePixelRatio)};
}

}  // namespace

// Whether the text (UTF-16 units at `at`) fits the area in the error box's
// font, wrapped at blanks or, with `anywhere`, anywhere: the page measures.
EM_JS(int, quadratic_page_fits, (const char16_t* at, int size, int anywhere, int width, int height),
      { return Module["fits"](HEAPU16.subarray(at >> 1, (at >> 1) + size), anywhere, width, height) ? 1 : 0; });

extern "C" {

EMSCRIPTEN_KEEPALIVE const char16_t* quadratic_text() { return text.data(); }
EMSCRIPTEN_KEEPALIVE const int* quadratic_numbers() { return numbers; }

// Solve: the box's whole text, or -1 when a text does not convert (the
// record keeps what was stored before; the message and which box was
// refused wait for the error box).
EMSCRIPTEN_KEEPALIVE int quadratic_solve(const char* a, int aSize, const char* b, int bSize, const char* c, int cSize) {
  const TCoefficientTexts texts{Bytes(a, aSize), Bytes(b, bSize), Bytes(c, cSize)};
  try {
    SolveCommand(Quad, texts, utf8);
  } catch (...) {
    const std::string raw = ErrorMessageOf(std::current_exception());
    message = ErrorBoxText(raw);
    description = RefusalDescription(raw, texts);
    return -1;
  }
  return Give(utf8);
}

// Properties: the box's whole text; it cannot fail.
EMSCRIPTEN_KEEPALIVE int quadratic_properties(const char* a, int aSize, const char* b, int bSize, const char* c,
                                              int cSize) {
  PropertiesCommand(Quad, {Bytes(a, aSize), Bytes(b, bSize), Bytes(c, cSize)}, utf8);
  return Give(utf8);
}

// What the live region says once Solve (0) or Properties (1) has filled
// the box with the last text: the shell's words, from its first 16 lines
// as the Linux window reads them.
EMSCRIPTEN_KEEPALIVE int quadratic_announcement(int properties) {
  constexpr std::size_t kAnnouncedLines = 16;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < utf8.size() && lines.size() < kAnnouncedLines;) {
    const std::size_t end = std::min(utf8.find('\n', at), utf8.size());
    lines.emplace_back(utf8, at, end - at);
    at = end + 1;
  }
  return Give(ResultAnnouncement(properties != 0 ? cmProperties : cmSolve, lines));
}

// Graph: where the next panel's frame (frameWidth x frameHeight) goes in a
// viewport of areaWidth x areaHeight, from the main window's client size,
// kept inside the viewport as the desktop keeps it inside the screen:
// numbers[0] its left and numbers[1] its top edge.
EMSCRIPTEN_KEEPALIVE void quadratic_next_graph_place(int clientWidth, int clientHeight, int frameWidth, int frameHeight,
                                                     int areaWidth, int areaHeight) {
  const TScreenPoint place =
      NextGraphPlace(static_cast<std::uint32_t>(clientWidth), static_cast<std::uint32_t>(clientHeight));
  const TPoint inside = InsideArea({place.left, place.top, frameWidth, frameHeight}, {0, 0, areaWidth, areaHeight});
  numbers[0] = inside.x;
  numbers[1] = inside.y;
}

// Exit, as far as a page ends: the record and the generator as a new run
// has them.
EMSCRIPTEN_KEEPALIVE void quadratic_exit() {
  Quad = {};
  RandomSeed = 0;
}

// The decimal mark from the browser's decimal separator (UTF-16).
EMSCRIPTEN_KEEPALIVE void quadratic_set_decimal_point(const char16_t* separator, int size) {
  DecimalMark = DecimalMarkFrom(std::u16string_view(separator, size > 0 ? static_cast<std::size_t>(size) : 0));
}

// A message of the page's own (UTF-8) for the error box, as an escaping
// error's.
EMSCRIPTEN_KEEPALIVE void quadratic_set_error(const char* bytes, int size) {
  message = ErrorBoxText(Bytes(bytes, size));
  description.clear();
}

// The same for a picture that could not be saved to `path` (UTF-8), with
// the browser's reason: the shell's words, as on Linux.
EMSCRIPTEN_KEEPALIVE void quadratic_set_save_failure(const char* path, int pathSize, const char* reason,
                                                     int reasonSize) {
  message = ErrorBoxText(SaveFailureText(Bytes(path, pathSize), Bytes(reason, reasonSize)));
  description.clear();
}

// The last error's description for a screen reader, as the Linux box gives
// it: "Коэффициент a: не число" for a refused box, 0 units when the message
// is its own description.
EMSCRIPTEN_KEEPALIVE int quadratic_error_description() { return Give(description); }

// A picture's file name (UTF-8) by the shell's rules: with the chosen type's
// ending when it has none (chosen 1 for SVG, 0 for PNG); numbers[0] the
// type that name asks for, 1 for SVG.
EMSCRIPTEN_KEEPALIVE int quadratic_picture_file(const char* path, int size, int chosen) {
  const std::string named = WithPictureEnding(Bytes(path, size), chosen != 0 ? ptSvg : ptPng);
  numbers[0] = PictureTypeOf(named, ptPng) == ptSvg ? 1 : 0;
  return Give(named);
}

// The error box's content for a viewport of width x height pixels: its text,
// numbers[0] its form (0 the label, 1 the scrolling view), numbers[1] and
// numbers[2] the text area's width and height.
EMSCRIPTEN_KEEPALIVE int quadratic_error_box(int width, int height) {
  const TTextArea area = ErrorBoxTextArea(width, height);
  const auto fits = [&](bool anywhere) {
    return [&, anywhere](std::u16string_view candidate) {
      return quadratic_page_fits(candidate.data(), static_cast<int>(candidate.size()), anywhere ? 1 : 0, area.width,
                                 area.height) != 0;
    };
  };
  TErrorBoxContent content = ErrorBoxContent(Utf16FromUtf8(message), fits(false), fits(true));
  numbers[0] = content.form == bfLabel ? 0 : 1;
  numbers[1] = area.width;
  numbers[2] = area.height;
  return Give(std::move(content.text));
}

// The title font's width setting (per cent) at which the long titles fit
// their designed widths, from their widths at full width in the page's font:
// the page narrows the title labels by it.
EMSCRIPTEN_KEEPALIVE int quadratic_title_setting(int label1Width, int label5Width) {
  return FittedWidthSetting(100, 51, [&](int setting, std::string_view title) {
    const int full = title == kMainControls[ciLabel1].text ? label1Width : label5Width;
    return (full * setting + 50) / 100;
  });
}

// The caption font's characters, codes 0 to 254 as the glyph lists draw
// them; 0 for a code that draws nothing (a control or a format character,
// 0x98).
EMSCRIPTEN_KEEPALIVE int quadratic_glyph_characters() {
  std::u16string characters(255, u'\0');
  for (std::size_t code = 0; code < characters.size(); ++code) {
    const char16_t c = Cp1251ToUnicode(static_cast<unsigned char>(code));
    if (c != 0 && VisibleText(std::u16string_view(&c, 1)).size() == 1) characters[code] = c;
  }
  return Give(std::move(characters));
}

// The caption font as the page measured it at fontPixels device pixels: the
// 255 advances at `advances` (pixels), ascent, descent, line height.
EMSCRIPTEN_KEEPALIVE void quadratic_set_glyph_metrics(const int* advances, int ascent, int descent, int lineHeight,
                                                      int fontPixels) {
  for (std::size_t code = 0; code < 255; ++code) glyphs.advance[code] = advances[code];
  glyphs.advance[255] = 0;
  glyphs.ascent = ascent;
  glyphs.descent = descent;
  glyphs.lineHeight = lineHeight;
  glyphFontPixels = fontPixels;
}

// The captions' font-family in the SVG, which the page measures.
EMSCRIPTEN_KEEPALIVE int quadratic_caption_font_family() { return Give(SvgCaptionFontFamily()); }

// The caption font's size in device pixels at the browser's ratio.
EMSCRIPTEN_KEEPALIVE int quadratic_caption_font_pixels(double devicePixelRatio) {
  return CaptionFontPixelsAt(devicePixelRatio);
}

// The SVG picture of the record for a panel of width x height pixels at the
// browser's device pixel ratio: device pixels inside, the sizes grown by the
// whole ratio, the captions placed with the measured font.
EMSCRIPTEN_KEEPALIVE int quadratic_picture(int width, int height, double devicePixelRatio) {
  const TPanel panel = PanelAt(width, height, devicePixelRatio);
  return Give(SvgPicture(Quad, panel.width, panel.height, panel.Style()));
}

// The same picture in words: what each caption it shows says, one a line.
EMSCRIPTEN_KEEPALIVE int quadratic_picture_description(int width, int height, double devicePixelRatio) {
  const TPanel panel = PanelAt(width, height, devicePixelRatio);
  const TVectorStyle style = panel.Style();
  const TViewBounds view = ViewBoundsOf(Quad);
  const TPictureTexts texts = PictureTexts(Quad, view, panel.width, panel.height, style.glyphs, panel.ratio);
  return Give(PictureDescription(Quad, view, texts.captions));
}

}  // extern "C"
