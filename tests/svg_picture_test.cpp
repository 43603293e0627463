#include "svg_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "number_text.h"
#include "quadratic.h"
#include "scoped_decimal_mark.h"

namespace quadratic {
namespace {

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TQuadratic Defaults() {
  TQuadratic q{};
  SolveQuadratic(q, "-1", "6", "-5");
  return q;
}

TEST(SvgPicture, TheFrameAsShapesAndText) {
  const std::string svg = SvgPicture(Defaults(), 807, 692);
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
  EXPECT_NE(svg.find("width=\"807\" height=\"692\" viewBox=\"0 0 807 692\""), std::string::npos);
  EXPECT_NE(svg.find("<rect width=\"807\" height=\"692\" fill=\"#8080bf\"/>"), std::string::npos);
  // The 623 samples inside and the three dots; 10 axis strokes and 50 grid lines.
  EXPECT_EQ(Count(svg, "<circle "), 626u);
  EXPECT_EQ(Count(svg, "r=\"0.5\""), 623u);
  EXPECT_EQ(Count(svg, "r=\"3\""), 3u);
  EXPECT_EQ(Count(svg, "<line "), 60u);
  EXPECT_NE(svg.find("stroke-dasharray=\"12 4\""), std::string::npos);
  // The vertex dot and the x axis where the window has them.
  EXPECT_NE(svg.find("<circle cx=\"403.5\" cy=\"288.333\" r=\"3\"/>"), std::string::npos);
  EXPECT_NE(svg.find("<line x1=\"0\" y1=\"403.667\" x2=\"807\" y2=\"403.667\"/>"), std::string::npos);
  for (const char* text : {">0</text>", ">1</text>", ">y = -1 x^2 + 6 x -5</text>", ">C ( 3, 4 )</text>",
                           ">A ( 1, 0 )</text>", ">B ( 5, 0 )</text>"})
    EXPECT_EQ(Count(svg, text), std::string(text) == ">1</text>" ? 2u : 1u) << text;
  EXPECT_NE(svg.find("<text x=\"33.625\" y=\"14.417\">y = -1 x^2"), std::string::npos);
  EXPECT_EQ(svg.substr(svg.size() - 12), "</g>\n</svg>\n");
}

TEST(SvgPicture, SizesGrowByTheRatioAndCoordinatesKeepTheirPoint) {
  TQuadratic q{};
  SolveQuadratic(q, "0.5", "0.25", "-1");
  const std::string svg = [&] {
    const testsupport::ScopedDecimalMark comma(',');
    return SvgPicture(q, 1614, 1384, {2, nullptr, 22});
  }();
  EXPECT_NE(svg.find(">y = 0,5 x^2 + 0,25 x -1</text>"), std::string::npos);
  for (const char* attribute : {"stroke-width=\"10\"", "stroke-width=\"2\"", "stroke-dasharray=\"24 8\"",
                                "font-size=\"22px\"", "r=\"6\"", "r=\"1\""})
    EXPECT_NE(svg.find(attribute), std::string::npos) << attribute;
  // Every number in an attribute has a full stop, whatever the captions use.
  for (std::size_t at = svg.find("=\""); at != std::string::npos; at = svg.find("=\"", at + 1)) {
    const std::string value = svg.substr(at + 2, svg.find('"', at + 2) - at - 2);
    if (!value.empty() && (value[0] == '-' || (value[0] >= '0' && value[0] <= '9'))) {
      EXPECT_EQ(value.find(','), std::string::npos) << value;
    }
  }
}

TEST(SvgPicture, CaptionsPlacedAsTheWindowPlacesThem) {
  TQuadratic q{};
  SolveQuadratic(q, "1", "2", "5");
  TGlyphMetrics glyphs;
  glyphs.ascent = 9, glyphs.descent = 2, glyphs.lineHeight = 13;
  glyphs.advance.fill(6);
  const std::string plain = SvgPicture(q, 807, 692), placed = SvgPicture(q, 807, 692, {1, &glyphs, 11});
  const auto yOf = [](const std::string& svg, const char* text) {
    const std::size_t end = svg.find(text);
    const std::size_t at = svg.rfind(" y=\"", end) + 4;
    return std::stod(svg.substr(at, svg.find('"', at) - at));
  };
  EXPECT_EQ(yOf(plain, ">D ( 0, 5 )"), yOf(plain, ">E ( 0, 5 )"));
  EXPECT_EQ(yOf(placed, ">D ( 0, 5 )"), yOf(plain, ">D ( 0, 5 )"));
  EXPECT_NEAR(yOf(placed, ">E ( 0, 5 )"), yOf(placed, ">D ( 0, 5 )") + 13, 1e-3);

  // The unit labels too: the "10" of 1, 30, 300 lies across the y axis
  // (columns 401 to 406) and goes just left of it.
  SolveQuadratic(q, "1", "30", "300");
  const auto xOf = [](const std::string& svg, const char* text) {
    const std::size_t at = svg.rfind(" x=\"", svg.find(text)) + 4;
    return std::stod(svg.substr(at, svg.find('"', at) - at));
  };
  EXPECT_NEAR(xOf(SvgPicture(q, 807, 692), ">10</text>"), 395.43, 1e-3);
  EXPECT_NEAR(xOf(SvgPicture(q, 807, 692, {1, &glyphs, 11}), ">10</text>"), 401 - 12, 1e-3);
}

// Whole pictures folded into one checksum, the value the x87 build gives
// with std::to_chars: where the C++ library has no to_chars for doubles
// (WebAssembly), the core's own digits must write the same bytes, also for
// extreme coefficients and at the device-pixel ratio 2.
TEST(SvgPicture, SameBytesAsWithToChars) {
  struct Case {
    const char *a, *b, *c;
    int width, height, ratio;
  };
  const Case cases[] = {
      {"-1", "6", "-5", 807, 692, 1},   {"-1", "6", "-5", 807, 692, 2},        {"1", "2", "5", 360, 300, 1},
      {"0.1", "1", "2.5", 1000, 37, 1}, {"1", "0", "1e12", 807, 692, 1},       {"1e-3", "1", "1", 807, 692, 1},
      {"3", "1e15", "0", 807, 692, 1},  {"1", "-1e-7", "1e-300", 500, 500, 2}, {"0", "1", "2", 807, 692, 1},
  };
  std::uint64_t hash = 0xCBF29CE484222325u;
  for (const Case& c : cases) {
    TQuadratic quad{};
    SolveQuadratic(quad, c.a, c.b, c.c);
    TVectorStyle style;
    style.pixelRatio = c.ratio;
    for (const char ch : SvgPicture(quad, c.width, c.height, style))
      hash = (hash ^ static_cast<unsigned char>(ch)) * 0x100000001B3u;
  }
  EXPECT_EQ(hash, 0xB238FB598365A27Cu);
}

}  // namespace
}  // namespace quadratic
