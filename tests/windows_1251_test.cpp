// The Windows-1251 code page behind the glyph lists, the accessible
// captions and the SVG: every byte the program's texts can hold stands for
// the character that byte means.
#include "windows_1251.h"

#include <gtest/gtest.h>

namespace {

struct CodeRow {
  unsigned char code;
  char16_t unicode;
};

// 0x80 .. 0xBF, the irregular half; invisible ones by number.
constexpr CodeRow kHighRows[] = {
    {0x80, u'Ђ'}, {0x81, u'Ѓ'}, {0x82, u'‚'}, {0x83, u'ѓ'},      {0x84, u'„'},      {0x85, u'…'}, {0x86, u'†'},
    {0x87, u'‡'}, {0x88, u'€'}, {0x89, u'‰'}, {0x8A, u'Љ'},      {0x8B, u'‹'},      {0x8C, u'Њ'}, {0x8D, u'Ќ'},
    {0x8E, u'Ћ'}, {0x8F, u'Џ'}, {0x90, u'ђ'}, {0x91, u'‘'},      {0x92, u'’'},      {0x93, u'“'}, {0x94, u'”'},
    {0x95, u'•'}, {0x96, u'–'}, {0x97, u'—'}, {0x98, u'\0'},     {0x99, u'™'},      {0x9A, u'љ'}, {0x9B, u'›'},
    {0x9C, u'њ'}, {0x9D, u'ќ'}, {0x9E, u'ћ'}, {0x9F, u'џ'},      {0xA0, u'\u00A0'}, {0xA1, u'Ў'}, {0xA2, u'ў'},
    {0xA3, u'Ј'}, {0xA4, u'¤'}, {0xA5, u'Ґ'}, {0xA6, u'¦'},      {0xA7, u'§'},      {0xA8, u'Ё'}, {0xA9, u'©'},
    {0xAA, u'Є'}, {0xAB, u'«'}, {0xAC, u'¬'}, {0xAD, u'\u00AD'}, {0xAE, u'®'},      {0xAF, u'Ї'}, {0xB0, u'°'},
    {0xB1, u'±'}, {0xB2, u'І'}, {0xB3, u'і'}, {0xB4, u'ґ'},      {0xB5, u'µ'},      {0xB6, u'¶'}, {0xB7, u'·'},
    {0xB8, u'ё'}, {0xB9, u'№'}, {0xBA, u'є'}, {0xBB, u'»'},      {0xBC, u'ј'},      {0xBD, u'Ѕ'}, {0xBE, u'ѕ'},
    {0xBF, u'ї'},
};

// ASCII as it is, the Russian alphabet in order from 0xC0.
constexpr CodeRow kRegularRows[] = {
    {0x00, u'\0'}, {0x09, u'\t'},     {0x20, u' '}, {0x2E, u'.'}, {0x41, u'A'}, {0x5E, u'^'},
    {0x7A, u'z'},  {0x7F, u'\u007F'}, {0xC0, u'А'}, {0xC1, u'Б'}, {0xC5, u'Е'}, {0xC6, u'Ж'},
    {0xDF, u'Я'},  {0xE0, u'а'},      {0xE5, u'е'}, {0xE6, u'ж'}, {0xFE, u'ю'}, {0xFF, u'я'},
};

TEST(Cp1251ToUnicode, EveryByteOfTheIrregularHalf) {
  for (const CodeRow& row : kHighRows)
    EXPECT_EQ(quadratic::Cp1251ToUnicode(row.code), row.unicode) << "byte 0x" << std::hex << int{row.code};
}

TEST(Cp1251ToUnicode, AsciiAndTheRussianAlphabet) {
  for (const CodeRow& row : kRegularRows)
    EXPECT_EQ(quadratic::Cp1251ToUnicode(row.code), row.unicode) << "byte 0x" << std::hex << int{row.code};
}

}  // namespace
