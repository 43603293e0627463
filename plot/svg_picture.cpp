/*
 * Writes a vector picture as one UTF-8 SVG document, built up in a single string. SvgDocument puts
 * the header, title and background rectangle first, then hands three lambdas to DrawInOrder, which
 * calls the one that fits each group. Each group becomes a g element carrying the shared colour
 * and size, so its shapes hold only coordinates or text. SVG paints later elements over earlier
 * ones, so the order of writing is the order of drawing.
 */
#include "svg_picture.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "exact_decimal.h"
#include "graph_design.h"
#include "windows_1251.h"

namespace quadratic {

namespace {

class TSvgWriter {
 public:
  std::string& Text() { return text_; }

  TSvgWriter& Put(std::string_view s) {
    text_ += s;
    return *this;
  }

  // Fixed point with at most three decimals, never the C locale's mark.
  TSvgWriter& Number(double value) {
    // A small negative such as -0.0002 rounds to negative zero, which would be written as "-0";
    // the test against 0 below replaces it with plain 0.
    const double rounded = std::round(value * 1000) / 1000;
#if defined(QUADRATIC_NO_FLOAT_TO_CHARS)
    AppendShortest(text_, rounded == 0 ? 0.0 : rounded);
#else
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0 : rounded);
    if (error == std::errc{}) text_.append(buffer, end);
#endif
    return *this;
  }

  void Circle(const TVectorPoint& at, double radius) {
    Put("<circle cx=\"").Number(at.x).Put("\" cy=\"").Number(at.y).Put("\" r=\"").Number(radius).Put("\"/>\n");
  }

  void Line(const TVectorLine& l) {
    Put("<line x1=\"").Number(l.from.x).Put("\" y1=\"").Number(l.from.y).Put("\" x2=\"").Number(l.to.x);
    Put("\" y2=\"").Number(l.to.y).Put("\"/>\n");
  }

  void Caption(const TVectorText& caption) {
    Put("<text x=\"").Number(caption.at.x).Put("\" y=\"").Number(caption.at.y).Put("\">");
    // Where char is signed, the Cyrillic bytes are negative; the cast brings them back to
    // 0x80..0xFF for the table lookup.
    for (const char ch : caption.text) Character(static_cast<unsigned char>(ch));
    Put("</text>\n");
  }

 private:
  // Captions are Windows-1251 bytes; the document is UTF-8.
  void Character(unsigned char code) {
    // These three would be read as markup inside a text element, so they go out as entities.
    switch (code) {
      case '&':
        Put("&amp;");
        return;
      case '<':
        Put("&lt;");
        return;
      case '>':
        Put("&gt;");
        return;
      default:
        break;
    }
    const char16_t unicode = Cp1251ToUnicode(code);
    if (unicode < 0x20) return;  // XML has no place for control codes (nor 0x98, which has no character)
    // UTF-8 by hand, in one, two or three bytes. Byte 0xC0 is U+0410 and becomes D0 90; byte 0xB9
    // is U+2116 and becomes E2 84 96. Every table value fits in 16 bits, so no four-byte form is
    // needed.
    if (unicode < 0x80) {
      text_ += static_cast<char>(unicode);
    } else if (unicode < 0x800) {
      text_ += static_cast<char>(0xC0 | (unicode >> 6));
      text_ += static_cast<char>(0x80 | (unicode & 0x3F));
    } else {
      text_ += static_cast<char>(0xE0 | (unicode >> 12));
      text_ += static_cast<char>(0x80 | ((unicode >> 6) & 0x3F));
      text_ += static_cast<char>(0x80 | (unicode & 0x3F));
    }
  }

  std::string text_;
};

}  // namespace

std::string SvgCaptionFontFamily() { return std::string(kCaptionFontFace) + ", sans-serif"; }

std::string SvgPicture(const TQuadratic& quad, int width, int height, const TVectorStyle& style) {
  return SvgDocument(VectorPicture(quad, width, height, style));
}

std::string SvgDocument(const TVectorPicture& picture) {
  TSvgWriter svg;
  svg.Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  svg.Put("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"").Number(picture.width).Put("\" height=\"");
  // The viewBox equals the document's size, so one SVG unit is one pixel of the frame and
  // coordinates go out unchanged.
  svg.Number(picture.height).Put("\" viewBox=\"0 0 ").Number(picture.width).Put(" ").Number(picture.height);
  svg.Put("\">\n<title>").Put(kGraphCaption).Put("</title>\n");
  // The colours as OpenGL clamps and stores them.
  const auto hex = [](const TColour& colour) { return HexOf(colour); };
  svg.Put("<rect width=\"").Number(picture.width).Put("\" height=\"").Number(picture.height).Put("\" fill=\"");
  // The lambda returns by value; the temporary lives to the end of the statement, by which time
  // Put has copied the characters.
  svg.Put(hex(picture.background).data()).Put("\"/>\n");

  const auto dots = [&](const TVectorDots& group) {
    svg.Put("<g fill=\"").Put(hex(group.fill).data()).Put("\">\n");
    for (const TVectorPoint& at : group.centres) svg.Circle(at, group.radius);
    svg.Put("</g>\n");
  };
  const auto strokes = [&](const TVectorStrokes& group) {
    // The closing quote of stroke-width is left to whichever Put comes next, the dash attribute or
    // the end of the tag.
    svg.Put("<g stroke=\"").Put(hex(group.stroke).data()).Put("\" stroke-width=\"").Number(group.width);
    // Dashes and gaps from each line's first point, as the stipple.
    if (group.dash.on > 0 || group.dash.off > 0)
      svg.Put("\" stroke-dasharray=\"").Number(group.dash.on).Put(" ").Number(group.dash.off);
    svg.Put("\">\n");
    for (const TVectorLine& line : group.lines) svg.Line(line);
    svg.Put("</g>\n");
  };
  const auto texts = [&](const TVectorTexts& group) {
    svg.Put("<g fill=\"").Put(hex(group.fill).data()).Put("\" font-family=\"").Put(SvgCaptionFontFamily());
    // Without xml:space, runs of spaces in a caption would collapse into one.
    svg.Put("\" font-size=\"").Number(group.fontPixels).Put("px\" xml:space=\"preserve\">\n");
    for (const TVectorText& caption : group.texts) svg.Caption(caption);
    svg.Put("</g>\n");
  };
  DrawInOrder(picture, TOverloaded{dots, strokes, texts});
  svg.Put("</svg>\n");
  // Text() gives a reference, so without the move the whole document would be copied.
  return std::move(svg.Text());
}

}  // namespace quadratic
