#include <gtest/gtest.h>

#include <string>

#include "random_position.h"
#include "shell_text.h"

namespace quadratic {
namespace {

std::string Utf8(std::u16string_view text) {
  std::string out;
  for (const char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {  // the rows below stay in the two-byte range
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Latin and Cyrillic capitals only: enough for the rows below.
std::u16string Lower(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if (c >= u'А' && c <= u'Я') c = static_cast<char16_t>(c + 32);
  }
  return out;
}

TEST(TitleFromFileName, CutAtTheFirstStopRestLowerCase) {
  const struct {
    std::u16string_view name;
    const char* title;
  } rows[] = {
      {u"SOLVER.V2.EXE", "Solver"},
      {u"quadratic.exe", "quadratic"},
      {u"QUADRATIC.EXE", "Quadratic"},
      {u"ПРОГРАММА.EXE", "Программа"},
      {u".hidden", ""},
      {u"", ""},
      {u"A", "A"},
      {u"aBC", "abc"},
  };
  for (const auto& r : rows) EXPECT_EQ(Utf8(TitleFromFileName(r.name, Lower)), r.title) << r.title;
}

TEST(TitleFromFileName, AFirstCharacterBeyondTheBasicPlaneKeepsBothHalves) {
  const std::u16string name = u"\U0001D400AB.exe";
  EXPECT_EQ(TitleFromFileName(name, Lower), u"\U0001D400ab");
}

TEST(ErrorBoxText, FullStopWhenTheLastByteSortsAfterTheStop) {
  const struct {
    const char *message, *text;
  } rows[] = {
      {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
      {"", ""},
      {"done.", "done."},
      {"done-", "done-"},   // 0x2D
      {"done/", "done/."},  // 0x2F
      {"Ошибка", "Ошибка."},
  };
  for (const auto& r : rows) EXPECT_EQ(ErrorBoxText(r.message), r.text) << r.message;
}

TEST(DecimalMarkFrom, FirstCharacterWhenItIsAscii) {
  const struct {
    std::u16string_view point;
    char mark;
  } rows[] = {{u".", '.'}, {u",", ','}, {u"", '.'}, {u"\u066B", '.'}, {u",.", ','}};
  for (const auto& r : rows) EXPECT_EQ(DecimalMarkFrom(r.point), r.mark) << r.mark;
}

TEST(RandomBelow, TheFirstFourPlacesAtAClientOf648By428) {
  RandomSeed = 0;
  const struct { std::uint32_t left, top; } places[] = {{6, 0}, {43, 278}, {143, 88}, {34, 103}};
  for (const auto& p : places) {
    const std::uint32_t top = RandomBelow(HalfRoundedToEven(648));
    const std::uint32_t left = RandomBelow(HalfRoundedToEven(428));
    EXPECT_EQ(left, p.left);
    EXPECT_EQ(top, p.top);
  }
  RandomSeed = 0;
}

}  // namespace
}  // namespace quadratic
