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
  TSvgWriter(const TViewBounds& view, int width, int height) : view_(view), width_(width), height_(height) {}

  std::string& Text() { return text_; }

  TSvgWriter& Put(std::string_view s) {
    text_ += s;
    return *this;
  }

  // Fixed point with at most three decimals, never the C locale's mark.
  TSvgWriter& Number(double value) {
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

  // SVG coordinates of a world point: window pixels with y down. False when
  // OpenGL would clip the vertex there.
  bool Map(const TWorldPoint& p, double& x, double& y) const {
    const TGLPoint g = WorldToGL(view_, p.x, p.y);
    x = (double{g.x} + 1) * width_ / 2;
    y = height_ - (double{g.y} + 1) * height_ / 2;
    return InClipVolume(g);
  }

  void Circle(const TWorldPoint& p, double radius) {
    double x = 0, y = 0;
    if (!Map(p, x, y)) return;
    Put("<circle cx=\"").Number(x).Put("\" cy=\"").Number(y).Put("\" r=\"").Number(radius).Put("\"/>\n");
  }

  void Line(const TSegment& s) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Map(s.from, x1, y1);
    Map(s.to, x2, y2);
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    Put("<line x1=\"").Number(x1).Put("\" y1=\"").Number(y1).Put("\" x2=\"").Number(x2).Put("\" y2=\"").Number(y2);
    Put("\"/>\n");
  }

  void Caption(const TCaption& caption) {
    double x = 0, y = 0;
    if (caption.text.empty() || !Map(caption.anchor, x, y)) return;
    Put("<text x=\"").Number(x).Put("\" y=\"").Number(y).Put("\">");
    for (const char ch : caption.text) Character(static_cast<unsigned char>(ch));
    Put("</text>\n");
  }

 private:
  // Captions are Windows-1251 bytes; the document is UTF-8.
  void Character(unsigned char code) {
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

  TViewBounds view_;
  int width_, height_;
  std::string text_;
};

}  // namespace

std::string SvgCaptionFontFamily() { return std::string(kCaptionFontFace) + ", sans-serif"; }

std::string SvgPicture(const TQuadratic& quad, int width, int height, const TSvgStyle& style) {
  const TViewBounds view = ViewBoundsOf(quad);
  const int ratio = WholePixelRatio(style.pixelRatio);
  TSvgWriter svg(view, width, height);
  svg.Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  svg.Put("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"").Number(width).Put("\" height=\"").Number(height);
  svg.Put("\" viewBox=\"0 0 ").Number(width).Put(" ").Number(height).Put("\">\n");
  svg.Put("<title>").Put(kGraphCaption).Put("</title>\n");
  // The colours as OpenGL clamps and stores them.
  const auto hex = [](const TColour& colour) { return HexOf(colour); };
  svg.Put("<rect width=\"").Number(width).Put("\" height=\"").Number(height).Put("\" fill=\"");
  svg.Put(hex(kBackgroundColour).data()).Put("\"/>\n");

  svg.Put("<g fill=\"").Put(hex(kCurveColour).data()).Put("\">\n");
  for (const TCurveSample& s : CurveSamples(quad, view)) svg.Circle({s.x, s.y}, double{kCurvePointSize} / 2 * ratio);
  svg.Put("</g>\n");

  svg.Put("<g stroke=\"").Put(hex(kAxisColour).data()).Put("\" stroke-width=\"").Number(double{kAxisWidth} * ratio);
  svg.Put("\">\n");
  for (const TSegment& s : AxisSegments(view)) svg.Line(s);
  svg.Put("</g>\n");

  const auto textGroup = [&](const TColour& colour) {
    svg.Put("<g fill=\"").Put(hex(colour).data()).Put("\" font-family=\"").Put(SvgCaptionFontFamily());
    svg.Put("\" font-size=\"");
    svg.Number(style.fontPixels).Put("px\" xml:space=\"preserve\">\n");
  };
  const TPictureTexts texts = PictureTexts(quad, view, width, height, style.glyphs, ratio);
  textGroup(kAxisColour);
  for (const TCaption& label : texts.labels) svg.Caption(label);
  svg.Put("</g>\n");

  // Dashes and gaps from each line's first point, as the stipple.
  const TDash dash = DashOf(kGridStipple);
  svg.Put("<g stroke=\"").Put(hex(kGridColour).data()).Put("\" stroke-width=\"").Number(double{kGridWidth} * ratio);
  svg.Put("\" stroke-dasharray=\"").Number(dash.on * ratio).Put(" ").Number(dash.off * ratio).Put("\">\n");
  for (const TSegment& s : GridSegments(view)) svg.Line(s);
  svg.Put("</g>\n");

  svg.Put("<g fill=\"").Put(hex(kPointColour).data()).Put("\">\n");
  for (const TWorldPoint& p : MarkedPoints(quad)) svg.Circle(p, double{kPointSize} / 2 * ratio);
  svg.Put("</g>\n");

  textGroup(kPointColour);
  for (const TCaption& caption : texts.captions) svg.Caption(caption);
  svg.Put("</g>\n</svg>\n");
  return std::move(svg.Text());
}

}  // namespace quadratic
