// Every platform-free rule of the main window and its commands, with no
// window system: the design's tables, the four commands, the generator of
// the graph windows' places, the screen fit, the error box's texts, the
// title, the decimal mark, the picture's file types and the printed
// worksheet's page.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "commands.h"
#include "error_box_text.h"
#include "main_window_design.h"
#include "number_text.h"
#include "picture_commands.h"
#include "quadratic.h"
#include "random_position.h"
#include "reports.h"
#include "scoped_decimal_mark.h"
#include "screen_fit.h"
#include "shell_text.h"
#include "worksheet.h"

namespace quadratic {
namespace {

// Latin and Cyrillic capitals only: enough for the rows below.
std::u16string Lower(std::u16string_view text) {
  // Works on a copy, since the caller passes only a view of the text.
  std::u16string out(text);
  for (char16_t& c : out) {
    // Both alphabets have their small letters 32 places after the capitals: A is 0x41 and a is
    // 0x61, А is U+0410 and а is U+0430. Ё lies outside the second range and would stay as it is.
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if (c >= u'А' && c <= u'Я') c = static_cast<char16_t>(c + 32);
  }
  return out;
}

// Lets a failed comparison print readable text. A lone surrogate becomes U+FFFD on the way, so two
// different lone surrogates look equal after it; compare the UTF-16 directly where that matters.
std::string Utf8(std::u16string_view text) { return Utf8FromUtf16(text); }
std::u16string Utf16(std::string_view text) { return Utf16FromUtf8(text); }

// "SOLVER.V2.EXE" is cut to "SOLVER", its first letter stays as written and the rest goes through
// Lower, giving "Solver". A stop in first place leaves nothing, and a name without a stop is used
// whole.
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
  // The escape takes exactly eight hex digits, so A and B are letters of their own. The first
  // character fills two UTF-16 units; taking one unit as the first character would split it.
  const std::u16string name = u"\U0001D400AB.exe";
  EXPECT_EQ(TitleFromFileName(name, Lower), u"\U0001D400ab");
}

TEST(DecimalMarkFrom, FirstCharacterWhenItIsAscii) {
  // The result is a single char, so U+066B, which is not ASCII, falls back to the full stop, as an
  // empty setting does. Of ",." only the comma is used.
  const struct {
    std::u16string_view point;
    char mark;
  } rows[] = {{u".", '.'}, {u",", ','}, {u"", '.'}, {u"\u066B", '.'}, {u",.", ','}};
  for (const auto& r : rows) EXPECT_EQ(DecimalMarkFrom(r.point), r.mark) << r.mark;
}

// --- The main window's design -------------------------------------------

TEST(MainWindowDesign, EveryControlAtItsDesignedPlace) {
  // A second copy of the design, typed out by hand, so a changed number in the real table has to
  // be changed here too.
  const struct {
    TControlId id;
    const char* name;
    TControlKind kind;
    int left, top, width, height;
    const char* text;
    int fontHeight;
    bool bold;
  } rows[] = {
      {ciLabel1, "Label1", ckLabel, 136, 16, 229, 24, "Квадратичная функция", -21, true},
      {ciLabel2, "Label2", ckLabel, 32, 96, 12, 24, "a", -21, true},
      {ciLabel3, "Label3", ckLabel, 32, 144, 13, 24, "b", -21, true},
      {ciLabel4, "Label4", ckLabel, 32, 192, 12, 24, "c", -21, true},
      {ciLabel5, "Label5", ckLabel, 376, 16, 145, 24, "y = ax  + bx + c", -21, true},
      {ciLabel6, "Label6", ckLabel, 432, 16, 8, 13, "2", -12, true},
      {ciEdit1, "Edit1", ckEdit, 56, 96, 65, 28, "-1", -16, false},
      {ciEdit2, "Edit2", ckEdit, 56, 144, 65, 28, "6", -16, false},
      {ciEdit3, "Edit3", ckEdit, 56, 192, 65, 28, "-5", -16, false},
      {ciButton1, "Button1", ckButton, 24, 288, 105, 41, "Решение", -19, true},
      {ciButton2, "Button2", ckButton, 24, 352, 105, 41, "График", -19, true},
      {ciButton3, "Button3", ckButton, 512, 360, 105, 41, "Выход", -19, true},
      {ciRichEdit1, "RichEdit1", ckOutputBox, 168, 96, 449, 233, "", -16, false},
      {ciButton4, "Button4", ckButton, 168, 352, 129, 41, "Свойства", -19, true},
  };
  // With one row for each control and no id repeated, an equal count means that no control goes
  // unchecked.
  ASSERT_EQ(std::size(rows), kControlCount);
  for (const auto& r : rows) {
    // Looks the control up by its id, so the name check also proves that the table is in the order
    // of the ids.
    const TControlDesign& c = kMainControls[r.id];
    SCOPED_TRACE(r.name);
    EXPECT_EQ(c.name, r.name);
    EXPECT_EQ(c.kind, r.kind);
    EXPECT_EQ(c.left, r.left);
    EXPECT_EQ(c.top, r.top);
    EXPECT_EQ(c.width, r.width);
    EXPECT_EQ(c.height, r.height);
    EXPECT_EQ(c.text, r.text);
    EXPECT_EQ(c.fontHeight, r.fontHeight);
    EXPECT_EQ(c.bold, r.bold);
  }
  EXPECT_EQ(kMainForm.caption, "Квадратичная функция");
  EXPECT_EQ(kMainForm.left, 224);
  EXPECT_EQ(kMainForm.top, 251);
  EXPECT_EQ(kMainForm.width, 656);
  EXPECT_EQ(kMainForm.height, 455);
  // The client area is 8 pixels narrower and 27 lower than the window. The tests of the graph
  // windows' places below start from this same 648 x 428.
  EXPECT_EQ(kMainForm.clientWidth, 648);
  EXPECT_EQ(kMainForm.clientHeight, 428);
}

TEST(MainWindowDesign, TabOrderCommandsAndNames) {
  // The extra parentheses are needed: without them the preprocessor would split the macro's
  // arguments at the commas inside the braces. Button4 comes last, after the output box, and not
  // beside the other buttons.
  EXPECT_EQ(TabOrder(), (std::array<TControlId, kTabStops>{ciEdit1, ciEdit2, ciEdit3, ciButton1, ciButton2, ciButton3,
                                                           ciRichEdit1, ciButton4}));
  // Label5 is drawn with a gap where the separate small "2" of Label6 stands. Its accessible name
  // therefore gives the complete formula, and Label6 has an empty one.
  const struct {
    TControlId id;
    TCommand command;
    const char* name;
  } rows[] = {
      {ciButton1, cmSolve, "Решение"},        {ciButton2, cmGraph, "График"},
      {ciButton3, cmExit, "Выход"},           {ciButton4, cmProperties, "Свойства"},
      {ciEdit1, cmNone, "Коэффициент a"},     {ciEdit2, cmNone, "Коэффициент b"},
      {ciEdit3, cmNone, "Коэффициент c"},     {ciRichEdit1, cmNone, "Результат"},
      {ciLabel5, cmNone, "y = ax² + bx + c"}, {ciLabel6, cmNone, ""},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(kMainControls[r.id].onClick, r.command) << kMainControls[r.id].name;
    EXPECT_EQ(kMainControls[r.id].accessibleName, r.name) << kMainControls[r.id].name;
  }
  // insert reports false for a value already present, which is how a command given to two buttons
  // is caught.
  std::set<TCommand> commands;
  for (const TControlDesign& c : kMainControls) {
    if (c.onClick != cmNone) {
      EXPECT_TRUE(commands.insert(c.onClick).second) << "one button per command";
    }
    // Holds in both directions: a button without a command fails, and so does a command on another
    // kind of control. The next check does the same for labels and negative tab orders.
    EXPECT_EQ(c.onClick != cmNone, c.kind == ckButton) << c.name;
    EXPECT_EQ(c.tabOrder >= 0, c.kind != ckLabel) << c.name;
  }
}

// A font whose width setting is a stretch in per cent, each character of
// the titles `perCharacter` pixels wide at 100 (Cyrillic letters count once).
int WidthAt(int stretch, std::string_view text, int perCharacter) {
  // Counts UTF-16 units because a Cyrillic letter takes two bytes in UTF-8. The division drops the
  // fraction: 16 x 11 x 82 / 100 is 144 and fits in 145, while 83 gives 146 and does not.
  return static_cast<int>(Utf16(text).size()) * perCharacter * stretch / 100;
}

TEST(FittedWidthSetting, NarrowsOnlyWhatOverflowsTheDesignedWidths) {
  // "Квадратичная функция" has 20 characters (229 px), "y = ax  + bx + c"
  // 16 (145 px): at 11 px a character the first is 220 and fits, the second
  // 176 and does not; 145 / 176 gives 82 %, at which 16 x 11 x 0.82 = 144.
  const struct { int perCharacter, stretch; } rows[] = {{9, 100}, {11, 82}, {12, 75}, {30, 51}};
  // At 9 px the titles take 180 and 144, so nothing is narrowed. At 12 px both overflow, 229 / 240
  // allowing 95 % and 145 / 192 only 75 %, and the tighter one decides. At 30 px 145 / 480 would
  // ask for 30 %, which the floor of 51 stops.
  for (const auto& r : rows) {
    int measured = 0;
    // The measuring function is passed in, so no real font is needed, and the counter shows how
    // often the search calls it.
    const int stretch = FittedWidthSetting(100, 51, [&](int setting, std::string_view text) {
      ++measured;
      return WidthAt(setting, text, r.perCharacter);
    });
    EXPECT_EQ(stretch, r.stretch) << r.perCharacter;
    EXPECT_LE(measured, 6) << "one measurement gives the answer, one more confirms it";
  }
}

// --- The commands ---------------------------------------------------------

TEST(Commands, SolveGivesTheReportAndARefusedTextThrowsBeforeAnyLine) {
  TQuadratic quad{};
  const std::vector<std::string> lines = SolveCommand(quad, {"-1", "6", "-5"});
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], "Задание:");
  EXPECT_EQ(lines[2], "     y = -1 x^2 + 6 x -5");
  EXPECT_EQ(lines[9], "        Точки искомой параболы: А ( 1, 0 ) и В ( 5, 0 )");
  EXPECT_EQ(lines[14], "        Вершиной параболы служит точка: С ( 3, 4 )");
  EXPECT_EQ(lines[15], "");

  // With a = 0 the answer is this one line, and neither "x" nor the empty text raises a conversion
  // error.
  EXPECT_EQ(SolveCommand(quad, {"0", "x", ""}), std::vector<std::string>{"Ошибка! а = 0"});

  // Starts again from a known record, because the zero-a solve has just used this one.
  quad = {};
  SolveCommand(quad, {"-1", "6", "-5"});
  try {
    SolveCommand(quad, {"2", "abc", "1"});
    // Reached only if nothing was thrown; without it a solve that accepts "abc" would pass
    // unnoticed.
    FAIL() << "no conversion error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'abc' is not a valid floating point value");
  }
  EXPECT_EQ(quad.a, 2) << "a is stored before b fails";
  EXPECT_EQ(quad.b, 6) << "b keeps the earlier solve's value";
  // Still 36 - 20 = 16 from the earlier solve. After a refused text the record is a mixture of the
  // new a and the older values, and callers must not take it for a solved one.
  EXPECT_EQ(quad.Discr, 16);
}

TEST(Commands, PropertiesReadsTheRecordAndTheTextsAsTheyStandNow) {
  TQuadratic quad{};
  SolveCommand(quad, {"-1", "6", "-5"});
  // Only the text of a differs from the solve. The header shows the 7, while the range still ends
  // at 4, the vertex of -1, 6, -5.
  const std::vector<std::string> lines = PropertiesCommand(quad, {"7", "6", "-5"});
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], "Свойства функции  y = 7 x^2 + 6 x -5 :");
  EXPECT_EQ(lines[4], "   2. Область значений:  ( - ~ ; 4 ]");
  EXPECT_EQ(PropertiesCommand(quad, {"7", "6", "-5"}), lines) << "nothing accumulates";

  // With nothing solved the stored b and c are zero, and these decide which terms the header has,
  // even though the texts "6" and "-5" are passed in. The zero b also makes the function even.
  const TQuadratic zero{};
  const std::vector<std::string> fresh = PropertiesCommand(zero, {"-1", "6", "-5"});
  ASSERT_FALSE(fresh.empty());
  EXPECT_EQ(fresh.front(), "Свойства функции  y = -1 x^2 :") << "zero b and c leave their terms out";
  EXPECT_EQ(fresh.back(), "        функция четная");
}

// The box's whole text: the same lines, each followed by "\n", written over
// what the text held; a refused text leaves it as it was.
TEST(Commands, TheTextFormsWriteTheBoxsWholeText) {
  const auto joined = [](const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  };
  // Two records, so that the list form and the text form both start from the same empty state.
  TQuadratic quad{}, twin{};
  std::string text = "typed by the user";
  SolveCommand(quad, {"-1", "6", "-5"}, text);
  EXPECT_EQ(text, joined(SolveCommand(twin, {"-1", "6", "-5"})));
  // 13 bytes: two for the Cyrillic С, nine for " ( 3, 4 )" and two line breaks, the second of
  // which ends the report's empty last line.
  EXPECT_EQ(text.substr(text.size() - 13), "С ( 3, 4 )\n\n");
  const std::string solved = text;
  // Only the text is left alone here; the record has taken the new a = 2 by the time "abc" is
  // refused.
  EXPECT_THROW(SolveCommand(quad, {"2", "abc", "1"}, text), EConvertError);
  EXPECT_EQ(text, solved) << "the box keeps what it showed";
  SolveCommand(quad, {"0", "x", ""}, text);
  EXPECT_EQ(text, "Ошибка! а = 0\n");
  PropertiesCommand(quad, {"7", "6", "-5"}, text);
  EXPECT_EQ(text, joined(PropertiesCommand(quad, {"7", "6", "-5"})));
}

TEST(Commands, PropertiesUsesTheDecimalMark) {
  // Declared before the solve, so the comma is in force for both commands until the test ends. The
  // texts have no fraction, so their conversion does not depend on it.
  const testsupport::ScopedDecimalMark comma(',');
  TQuadratic quad{};
  SolveCommand(quad, {"1", "1", "1"});
  EXPECT_EQ(PropertiesCommand(quad, {"1", "1", "1"})[4], "   2. Область значений:  [ 0,75; + ~ )");
}

// --- Where the graph windows go ------------------------------------------

TEST(RandomBelow, FixedSequenceFromSeedZero) {
  // The seed is a global shared with the other tests of these places. Each of them sets it to 0
  // before drawing and puts 0 back at the end, so their order does not matter.
  RandomSeed = 0;
  // The rows fit a seed of old x 134775813 + 1 modulo 2^32 and a result that is the upper 32 bits
  // of bound x new seed: 214 x 134775814 / 2^32 = 6.7, so 6. The product needs 64 bits. Each row
  // starts from the seed the previous one left, so they can't be reordered.
  const struct {
    std::uint32_t n, result, seed;
  } draws[] = {
      {324, 0, 1},          // the first draw is 0 whatever the bound
      {214, 6, 134775814},  //
      {0, 0, 3698175007},   // a bound of 0 gives 0 and still advances
      {4294967295u, 870078619, 870078620},
      {1, 0, 1172187917},
  };
  for (const auto& d : draws) {
    SCOPED_TRACE(d.seed);
    EXPECT_EQ(RandomBelow(d.n), d.result);
    EXPECT_EQ(RandomSeed, d.seed);
  }
  RandomSeed = 0;
}

// 421 / 2 = 210.5 goes down to 210 and 423 / 2 = 211.5 goes up to 212. The largest size gives
// 2147483647.5 and rounds up to 2147483648, which still fits 32 unsigned bits.
TEST(HalfRoundedToEven, HalvesGoToTheEvenNeighbour) {
  const struct {
    std::uint32_t size, half;
  } rows[] = {{648, 324}, {428, 214}, {421, 210}, {423, 212}, {1, 0}, {3, 2}, {0, 0}, {4294967295u, 2147483648u}};
  for (const auto& r : rows) EXPECT_EQ(HalfRoundedToEven(r.size), r.half) << r.size;
}

TEST(NextGraphPlace, TheFirstFourPressesOfARun) {
  // The numbers fit two draws a press: first the top, below half the width, then the left, below
  // half the height. On the second press 3698175007 x 324 / 2^32 gives the top 278 and 870078620 x
  // 214 / 2^32 the left 43. Swapping the draws would change the places.
  const struct {
    const char* name;
    std::uint32_t width, height;
    TScreenPoint places[4];
  } rows[] = {
      {"648 x 428", 648, 428, {{6, 0}, {43, 278}, {143, 88}, {34, 103}}},
      {"648 x 421, R(210.5) = 210", 648, 421, {{6, 0}, {42, 278}, {141, 88}, {33, 103}}},
      {"a client of 0 x 0", 0, 0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
  };
  for (const auto& r : rows) {
    // Reset for each row, since every row lists the first four presses of a new run.
    RandomSeed = 0;
    for (const TScreenPoint& expected : r.places) {
      const TScreenPoint place = NextGraphPlace(r.width, r.height);
      EXPECT_EQ(place.left, expected.left) << r.name;
      EXPECT_EQ(place.top, expected.top) << r.name;
    }
  }
  // The sizes are read at each press: a resize changes the ranges, not the states.
  RandomSeed = 0;
  EXPECT_EQ(NextGraphPlace(648, 428).left, 6);
  // The second press reads the height 421 and so draws below 210 instead of 214, giving 42 where
  // 428 would give 43.
  EXPECT_EQ(NextGraphPlace(648, 421).left, 42);
  EXPECT_EQ(RandomSeed, 870078620u) << "two presses, four draws";
  RandomSeed = 0;
}

TEST(InsideArea, KeepsWhatFitsAndMovesTheRestJustInside) {
  // Rectangles are left, top, width and height. A frame past the right edge moves to 640 - 300 =
  // 340. One wider than the area would land at 640 - 648 = -8, so the left edge wins and it goes
  // to 0. The area's own origin counts too: 48 + 640 - 300 = 388. An empty area moves nothing.
  const TRect area{0, 0, 640, 512};
  const struct {
    const char* name;
    TRect frame, area;
    TPoint place;
  } rows[] = {
      {"fits", {10, 20, 300, 200}, area, {10, 20}},
      {"touches every edge", {0, 0, 640, 512}, area, {0, 0}},
      {"off the right", {500, 20, 300, 200}, area, {340, 20}},
      {"off the bottom", {10, 400, 300, 200}, area, {10, 312}},
      {"off the top left", {-30, -5, 300, 200}, area, {0, 0}},
      {"wider than the area", {224, 251, 648, 428}, area, {0, 84}},
      {"larger both ways", {-83, -90, 807, 692}, area, {0, 0}},
      {"an area beside a side panel", {0, 0, 300, 200}, {48, 24, 640, 512}, {48, 24}},
      {"off that area's far corner", {600, 500, 300, 200}, {48, 24, 640, 512}, {388, 336}},
      {"no area", {600, 500, 300, 200}, {0, 0, 0, 0}, {600, 500}},
  };
  for (const auto& r : rows) EXPECT_EQ(InsideArea(r.frame, r.area), r.place) << r.name;
}

TEST(FitInArea, CutsWhatTheAreaCannotHold) {
  // Each axis is cut separately, without keeping the proportion. The frame comes off first: 640 -
  // 4 - 4 = 632 and 512 - 24 - 4 = 484. If the frame leaves no room, the client is still 1 x 1.
  const TRect area{0, 0, 640, 512};
  const struct {
    const char* name;
    TSize client;
    TMargins frame;
    TSize fitted;
  } rows[] = {
      {"fits", {300, 200}, {}, {300, 200}},
      {"just fits", {640, 512}, {}, {640, 512}},
      {"the graph window at 2x", {807, 692}, {}, {640, 512}},
      {"only too wide", {807, 400}, {}, {640, 400}},
      {"a title bar and borders", {807, 692}, {4, 24, 4, 4}, {632, 484}},
      {"fits but for its frame", {640, 400}, {4, 24, 4, 4}, {632, 400}},
      {"a frame larger than the area", {807, 692}, {400, 300, 400, 300}, {1, 1}},
  };
  for (const auto& r : rows) EXPECT_EQ(FitInArea(r.client, r.frame, area), r.fitted) << r.name;
  // An empty area means the screen's size is not known, so the size comes back uncut and not as 1
  // x 1.
  EXPECT_EQ(FitInArea({807, 692}, {}, {0, 0, 0, 0}), (TSize{807, 692})) << "no area known";
}

// --- The error box ---------------------------------------------------------

TEST(ErrorMessageOf, TheWholeConversionMessageOrWhatElseWasThrown) {
  // std::current_exception returns the exception only while it is being handled, so the value is
  // thrown and the message read inside the catch block.
  const auto of = [](auto thrown) {
    try {
      throw thrown;
    } catch (...) {
      return ErrorMessageOf(std::current_exception());
    }
  };
  // The explicit length 41 is needed because a string built from the pointer alone would end at
  // the NUL. The octal escape takes three digits at most, so the final 2 is a character of its
  // own.
  EXPECT_EQ(of(EConvertError(std::string("'1\0002' is not a valid floating point value", 41))),
            std::string("'1\0002' is not a valid floating point value", 41))
      << "NULs of the text included";
  EXPECT_EQ(of(std::runtime_error("Error creating window")), "Error creating window");
  // An int has no message to read, so the fixed text stands in for it.
  EXPECT_EQ(of(42), "Unknown exception");
}

TEST(ErrorBoxText, FullStopWhenTheLastByteSortsAfterTheStop) {
  // The stop is 0x2E: '-' and '!' sort before it and get none, '/' and digits sort after it and
  // do. The last byte of "Ошибка" is 0xB0, which must be compared as unsigned; as a negative char
  // it would sort before the stop.
  const struct {
    const char *message, *text;
  } rows[] = {
      {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
      {"", ""},
      {"done.", "done."},
      {"done-", "done-"},   // 0x2D
      {"done/", "done/."},  // 0x2F
      {"done!", "done!"},
      {"value 5", "value 5."},
      {"'ф' is not a valid floating point value", "'ф' is not a valid floating point value."},
      {"Ошибка", "Ошибка."},  // a multi-byte last character
  };
  for (const auto& r : rows) EXPECT_EQ(ErrorBoxText(r.message), r.text) << r.message;
}

TEST(Utf16FromUtf8, ValidSequencesAndOneReplacementPerBadOne) {
  // A cut sequence gives one U+FFFD, but bytes that cannot begin or continue a valid one give one
  // each: C0 AF two, ED A0 80 three. The literal "abc\x80" is split before "defg" because a hex
  // escape would swallow the letters d, e and f.
  const struct {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  } rows[] = {
      {"ASCII and Cyrillic", "a ф", u"a ф"},
      {"beyond the first plane", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"a lone continuation byte", "a\x80z", u"a\uFFFDz"},
      {"a cut sequence", "a\xE2\x82", u"a\uFFFD"},
      {"an overlong form", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"an encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      // Four bytes at a time: ASCII, two Cyrillic letters, and what breaks them.
      {"runs of four", "abcdЗадание: фф", u"abcdЗадание: фф"},
      {"an overlong pair among Cyrillic", "фф\xC1\x81фф", u"фф\uFFFD\uFFFDфф"},
      {"a continuation byte in a run",
       "abc\x80"
       "defg",
       u"abc\uFFFDdefg"},
      {"a cut pair at the end", "abcdф\xD1", u"abcdф\uFFFD"},
  };
  for (const auto& r : rows) EXPECT_EQ(Utf16FromUtf8(r.utf8), r.utf16) << r.name;
  // Longer than the result on purpose, so characters left over from the old text would show.
  std::u16string kept = u"a longer text than the next";
  Utf16FromUtf8("ф", kept);
  EXPECT_EQ(kept, u"ф") << "written over, not appended";
  EXPECT_EQ(Utf8FromUtf16(u"a ф\U0001F600"), "a ф\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf8FromUtf16(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD") << "a lone surrogate";
}

TEST(VisibleText, ControlAndFormattingCharactersShowAsSymbolsOrEscapes) {
  // C0 controls and DEL have visible symbols of their own; other controls and formatting
  // characters become a backslash escape of four hex digits, or eight beyond the first plane. The
  // row with NUL gives its length, because the literal alone would end there.
  const struct {
    const char* name;
    std::u16string text;
    const char* shown;
  } rows[] = {
      {"plain text stays", u"'abc ф 😀' is", "'abc ф 😀' is"},
      {"NUL", std::u16string(u"1\0002", 3), "1␀2"},
      {"CR, LF, tab", u"1\r\n\t2", "1␍␊␉2"},
      {"DEL and ESC", u"\x7f\x1b", "␡␛"},
      {"right-to-left override", u"'\u202e123' is", "'\\u202E123' is"},
      {"marks and isolates", u"\u200f\u2066\u061c", "\\u200F\\u2066\\u061C"},
      {"C1 control, line separator, byte order mark", u"\u0085\u2028\ufeff", "\\u0085\\u2028\\uFEFF"},
      {"soft hyphen", u"1\u00AD2", "1\\u00AD2"},
      {"beyond the first plane", u"\U000E0001", "\\U000E0001"},
      {"lone surrogate", std::u16string(1, u'\xD800') + u'x', "\\uD800x"},
  };
  for (const auto& r : rows) EXPECT_EQ(Utf8(VisibleText(r.text)), r.shown) << r.name;
}

TEST(ShortenedText, StartAndEndWithTheCharacterCount) {
  const std::u16string tail = u"' is not a valid floating point value.";
  // 1 + 1000 + 38 = 1039 characters. The first 120 are the quote and 119 sevens, the last 120 are
  // 82 sevens and the 38 of the tail.
  const std::u16string message = u'\'' + std::u16string(1000, u'7') + tail;
  EXPECT_EQ(Utf8(ShortenedText(message)), Utf8(u'\'' + std::u16string(119, u'7') + u"…" + std::u16string(82, u'7') +
                                               tail + u"\n(the whole message has 1039 characters)"));

  std::u16string smiles;
  // Each of these takes two UTF-16 units, so the text has 600 units but 300 characters, and the
  // limits count characters.
  for (int i = 0; i < 300; ++i) smiles += u"😀";
  std::u16string head;
  for (int i = 0; i < 120; ++i) head += u"😀";
  EXPECT_EQ(Utf8(ShortenedText(smiles)), Utf8(head + u"…" + head + u"\n(the whole message has 300 characters)"))
      << "no pair is split and each counts once";

  std::string nuls;
  for (int i = 0; i < 120; ++i) nuls += "␀";
  EXPECT_EQ(Utf8(ShortenedText(std::u16string(500, u'\0'))),
            nuls + "…" + nuls + "\n(the whole message has 500 characters)")
      << "the ends are made visible";
  // 240 characters are exactly the two ends of 120, so nothing would be saved by cutting. The line
  // break is still turned into its symbol.
  EXPECT_EQ(Utf8(ShortenedText(std::u16string(239, u'7') + u'\n')), std::string(239, '7') + "␊")
      << "short enough: only made visible";
  EXPECT_EQ(Utf8(ShortenedText(std::u16string(240, u'7'))), std::string(240, '7'));
}

TEST(ErrorBoxTextArea, FiveHundredPixelsOrHalfTheScreenAndHalfItsHeight) {
  // The width is the smaller of 500 and half the screen's, the height always half. Fractions are
  // dropped: 1001 gives 500 and a height of 3 gives 1.
  const struct {
    int width, height;
    TTextArea area;
  } rows[] = {{1280, 1024, {500, 512}}, {800, 600, {400, 300}}, {640, 480, {320, 240}}, {1001, 3, {500, 1}}};
  for (const auto& r : rows) {
    const TTextArea area = ErrorBoxTextArea(r.width, r.height);
    EXPECT_EQ(area.width, r.area.width) << r.width;
    EXPECT_EQ(area.height, r.area.height) << r.height;
  }
}

TEST(ErrorBoxContent, LabelThenScrollingViewThenShortened) {
  const std::u16string message = u"'1\n2' is not a valid floating point value.";
  // These stand in for measuring on a screen. The first function passed says whether a text fits
  // the label, the second whether it fits the scrolling view.
  const auto yes = [](std::u16string_view) { return true; };
  const auto no = [](std::u16string_view) { return false; };

  TErrorBoxContent content = ErrorBoxContent(message, yes, no);
  EXPECT_EQ(content.form, bfLabel);
  EXPECT_EQ(Utf8(content.text), "'1␊2' is not a valid floating point value.");

  content = ErrorBoxContent(message, no, yes);
  EXPECT_EQ(content.form, bfScrollingView);
  EXPECT_EQ(Utf8(content.text), "'1␊2' is not a valid floating point value.");

  // Neither place accepts the whole message, so the view gets the shortened text.
  const std::u16string pasted = u'\'' + std::u16string(5000, u'7') + u"' is not a valid floating point value.";
  content = ErrorBoxContent(pasted, no, no);
  EXPECT_EQ(content.form, bfScrollingView);
  EXPECT_EQ(content.text, ShortenedText(pasted));

  // A shortened text that fits by words goes into the label after all.
  int askedWhole = 0;
  // One unit beyond the length up to which a message is measured. The second function would accept
  // anything, so getting the label shows that such a message is shortened before the view is
  // considered.
  const std::u16string huge(kMeasuredLength + 1, u'7');
  content = ErrorBoxContent(
      huge,
      [&](std::u16string_view text) {
        // Counts questions about a text above the limit; the shortened text stays far below 1000
        // units and is accepted.
        askedWhole += text.size() > kMeasuredLength ? 1 : 0;
        return text.size() < 1000;
      },
      yes);
  EXPECT_EQ(content.form, bfLabel);
  EXPECT_EQ(content.text, ShortenedText(huge));
  EXPECT_EQ(askedWhole, 0) << "a message that long is not measured whole";
}

TEST(PictureTypeOf, TheEndingInAnyCaseOrTheTypeChosenWhenThereIsNone) {
  // An ending in the name overrules the chosen type, and an unknown one such as ".txt" means PNG
  // and is kept. A stop in a folder's name is not an ending, with either kind of slash. "x."
  // counts as having none, so it becomes "x..svg", while ".svg" alone is an ending.
  const struct {
    const char* path;
    TPictureType chosen, type;
    const char* saved;  // with the ending added
  } rows[] = {
      {"График.svg", ptPng, ptSvg, "График.svg"},
      {"C:\\Рисунки\\x.PNG", ptSvg, ptPng, "C:\\Рисунки\\x.PNG"},
      {"/tmp/x.SvG", ptPng, ptSvg, "/tmp/x.SvG"},
      {"x.txt", ptSvg, ptPng, "x.txt"},
      {"график", ptSvg, ptSvg, "график.svg"},
      {"график", ptPng, ptPng, "график.png"},
      {"/tmp/a.svg/график", ptPng, ptPng, "/tmp/a.svg/график.png"},
      {"C:\\a.b\\c", ptSvg, ptSvg, "C:\\a.b\\c.svg"},
      {"x.", ptSvg, ptSvg, "x..svg"},
      {".svg", ptPng, ptSvg, ".svg"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.path);
    EXPECT_EQ(PictureTypeOf(r.path, r.chosen), r.type);
    EXPECT_EQ(WithPictureEnding(r.path, r.chosen), r.saved);
    // Passes the opposite of the chosen type, so the answer can agree only if it comes from the
    // saved name.
    EXPECT_EQ(PictureTypeOf(WithPictureEnding(r.path, r.chosen), r.chosen == ptPng ? ptSvg : ptPng), r.type)
        << "the saved name alone tells the type";
  }
}

TEST(PictureCommands, MenuEntriesFiltersAndTheFailureText) {
  EXPECT_EQ(FileTypeFilter(kPictureFileTypes[0]), "Рисунок PNG (*.png)");
  EXPECT_EQ(FileTypeFilter(kPictureFileTypes[1]), "Рисунок SVG (*.svg)");
  EXPECT_EQ(kPictureFileTypes[0].type, ptPng);
  EXPECT_EQ(kCopyPictureEntry.key, 'C');
  EXPECT_EQ(kSavePictureEntry.key, 'S');
  EXPECT_EQ(kPrintEntry.key, 'P');
  EXPECT_EQ(SaveFailureText("/tmp/x.png", "Permission denied"),
            "Не удалось сохранить рисунок в файл /tmp/x.png: Permission denied");
  // SVG is passed as the chosen type, so PNG must come from the ending of the name itself.
  EXPECT_EQ(PictureTypeOf(kFirstPictureName, ptSvg), ptPng);
}

// --- The printed worksheet ----------------------------------------------

void ExpectBox(const TPageBox& got, const TPageBox& want) {
  // The tables give four decimals, so a difference below a ten-thousandth of a millimetre is
  // rounding.
  EXPECT_NEAR(got.left, want.left, 1e-4);
  EXPECT_NEAR(got.top, want.top, 1e-4);
  EXPECT_NEAR(got.width, want.width, 1e-4);
  EXPECT_NEAR(got.height, want.height, 1e-4);
}

TEST(WorksheetLayout, PageBoxesForTheGraphWindowsPicture) {
  // For A4 the width is 210 - 2 x 20 = 170 and the picture's height 170 x 692 / 807 = 145.7745, so
  // its top is 277 - 145.7745 = 131.2255. A row is 10 x 1.2 x 25.4 / 72 = 4.2333 high; 111.2255 /
  // 4.2333 holds 26 of them, and one stays free, leaving 25. The text box is the whole space
  // between the margins, picture included.
  const struct {
    const char* name;
    TPageSize page;
    double margin, points;
    TPageBox text, picture;
    double pitch;
    int rows, columns;
  } rows[] = {
      {"A4, the defaults", kA4, 20, 10, {20, 20, 170, 257}, {20, 131.2255, 170, 145.7745}, 4.2333, 25, 80},
      {"A4, 12 pt", kA4, 20, 12, {20, 20, 170, 257}, {20, 131.2255, 170, 145.7745}, 5.08, 20, 66},
      {"A4, 10 mm margins", kA4, 10, 10, {10, 10, 190, 277}, {10, 124.0756, 190, 162.9244}, 4.2333, 25, 89},
      {"US letter", {215.9, 279.4}, 20, 10, {20, 20, 175.9, 239.4}, {20, 108.5663, 175.9, 150.8337}, 4.2333, 19, 82},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const TWorksheetLayout layout = WorksheetLayout(807, 692, r.page, r.margin, r.points);
    EXPECT_EQ(layout.fontPoints, r.points);
    ExpectBox(layout.text, r.text);
    ExpectBox(layout.picture, r.picture);
    EXPECT_NEAR(layout.rowPitch, r.pitch, 1e-4);
    EXPECT_EQ(layout.rows, r.rows);
    EXPECT_EQ(layout.columns, r.columns);
    // The rows end a free row above the picture, which stands on the margin.
    EXPECT_LE(layout.text.top + (layout.rows + 1) * layout.rowPitch, layout.picture.top + 1e-9);
    // The other side of the bound: one more row would use up the free one, so the count is the
    // largest possible.
    EXPECT_GT(layout.text.top + (layout.rows + 2) * layout.rowPitch, layout.picture.top);
    EXPECT_NEAR(layout.picture.top + layout.picture.height, r.page.height - r.margin, 1e-9);
  }
}

TEST(WorksheetLayout, EverySizeOnA4HoldsItsColumnsInTheWidestFace) {
  // A character is at most 0.602 em wide, so at 6 pt it takes 1.2742 mm and 170 / 1.2742 gives 133
  // columns. The row height is 2.54 there, so 111.2255 / 2.54 holds 43 rows, less the free one:
  // 42.
  const struct {
    double points;
    int columns, rows;
  } sizes[] = {{10, 80, 25},   {9.5, 84, 26}, {9, 88, 28},    {8.5, 94, 29}, {8, 100, 31},
               {7.5, 106, 34}, {7, 114, 36},  {6.5, 123, 39}, {6, 133, 42}};
  for (const auto& s : sizes) {
    const TWorksheetLayout layout = WorksheetLayout(807, 692, kA4, kWorksheetMargin, s.points);
    EXPECT_EQ(layout.columns, s.columns) << s.points;
    EXPECT_EQ(layout.rows, s.rows) << s.points;
    EXPECT_NEAR(layout.rowPitch, s.points * 1.2 * 25.4 / 72, 1e-12) << s.points;
    // DejaVu Sans Mono's 0.602 em: the rows stay inside the margins.
    EXPECT_LE(layout.columns * 0.602 * s.points * 25.4 / 72, layout.text.width) << s.points;
  }
  // 42 rows and one line more: reading that extra line is enough to know that the text does not
  // fit.
  EXPECT_EQ(WorksheetLinesRead(807, 692), 43u) << "the rows at 6 pt and one more";
}

TEST(WorksheetLayout, ThePicturesPixelsOnThePage) {
  const TWorksheetLayout layout = WorksheetLayout(807, 692);
  // One scale serves both axes, so the picture keeps its proportion. The vertex dot lands at 20 +
  // 403.5 x 170 / 807 = 105 across, the middle of the sheet, and y grows downwards from the
  // picture's top.
  EXPECT_NEAR(layout.picturePixel, 170.0 / 807, 1e-12);
  const struct {
    const char* name;
    double x, y;
    TPagePoint at;
  } rows[] = {
      {"top left", 0, 0, {20, 131.2255}},
      {"bottom right", 807, 692, {190, 277}},
      {"the defaults' vertex dot", 403.5, 288.333, {105, 191.9648}},
  };
  for (const auto& r : rows) {
    const TPagePoint at = PictureOnPage(layout, r.x, r.y);
    EXPECT_NEAR(at.x, r.at.x, 1e-4) << r.name;
    EXPECT_NEAR(at.y, r.at.y, 1e-4) << r.name;
  }
}

TEST(WorksheetRow, BlanksForControlsAndLongLinesCutWithAnEllipsis) {
  const std::u16string sevens80(80, u'7'), sevens79(79, u'7');
  const std::u16string pair = u"𝐀";
  // A line that is too long keeps columns - 1 characters and ends in an ellipsis, so the row is
  // never wider than asked. With one column only the ellipsis is left. Each control character
  // becomes one blank, which keeps the column count, and leading blanks stay.
  const struct {
    const char* name;
    std::u16string line;
    int columns;
    std::u16string row;
  } rows[] = {
      {"a report line", u"        Точки искомой параболы: А ( 1, 0 ) и В ( 5, 0 )", 80,
       u"        Точки искомой параболы: А ( 1, 0 ) и В ( 5, 0 )"},
      {"empty", u"", 80, u""},
      {"tab and CR", u"1\t2\r", 80, u"1 2 "},
      {"exactly 80", sevens80, 80, sevens80},
      {"81", sevens80 + u"7", 80, sevens79 + u"…"},
      {"a pair counts once", pair + std::u16string(79, u'7'), 80, pair + std::u16string(79, u'7')},
      {"a pair is not split", std::u16string(78, u'7') + pair + u"77", 80, std::u16string(78, u'7') + pair + u"…"},
      {"one column", u"ab", 1, u"…"},
  };
  for (const auto& r : rows) EXPECT_EQ(Utf8(WorksheetRow(r.line, r.columns)), Utf8(r.row)) << r.name;

  // Ten million characters cost no more than a hundred: only the row's are read.
  const std::u16string huge(10'000'000, u'0');
  EXPECT_EQ(WorksheetRow(huge, 80), std::u16string(79, u'0') + u"…");
}

TEST(WorksheetRows, EveryLineWhileTheyFitThenAnEllipsisRow) {
  const TWorksheetLayout layout = WorksheetLayout(807, 692);
  // The counts 25, 26 and 30 below are chosen around this number of rows, so they mean nothing if
  // it differs.
  ASSERT_EQ(layout.rows, 25);
  std::vector<std::u16string> texts;
  for (int i = 0; i < 30; ++i) texts.push_back(u"line " + Utf16(std::to_string(i)));
  // The views point into texts, which must not grow or go away while they are in use.
  const auto first = [&](std::ptrdiff_t n) {
    return std::vector<std::u16string_view>(texts.begin(), texts.begin() + n);
  };

  EXPECT_TRUE(WorksheetRows({}, layout).empty());
  const std::vector<std::u16string> sixteen = WorksheetRows(first(16), layout);
  ASSERT_EQ(sixteen.size(), 16u);
  EXPECT_EQ(Utf8(sixteen[15]), "line 15");
  EXPECT_EQ(WorksheetRows(first(25), layout).size(), 25u);
  for (const std::ptrdiff_t n : {26, 30}) {
    const std::vector<std::u16string> cut = WorksheetRows(first(n), layout);
    ASSERT_EQ(cut.size(), 25u) << n;
    EXPECT_EQ(Utf8(cut[23]), "line 23") << n;
    EXPECT_EQ(Utf8(cut[24]), "…") << n;
  }
}

std::vector<std::u16string> Utf16Lines(const std::vector<std::string>& lines) {
  std::vector<std::u16string> out;
  for (const std::string& line : lines) out.push_back(Utf16(line));
  return out;
}

std::vector<std::u16string> Solution(const char* a, const char* b, const char* c) {
  // A new record for each call, so no row of the table below depends on another.
  TQuadratic quad{};
  const TSolveOutcome outcome = SolveQuadratic(quad, a, b, c);
  return Utf16Lines(SolutionReport(quad, outcome, a, b, c));
}

// n lines "line 0", "line 1", ..., with line `long` of `length` sevens.
std::vector<std::u16string> Numbered(int n, int longAt = -1, std::size_t length = 0) {
  std::vector<std::u16string> lines;
  // The default longAt of -1 matches no index and gives short lines throughout. Counting starts at
  // 0, so the 20th line is index 19.
  for (int i = 0; i < n; ++i)
    lines.push_back(i == longAt ? std::u16string(length, u'7') : u"line " + Utf16(std::to_string(i)));
  return lines;
}

TEST(Worksheet, TheLargestSizeAtWhichEveryPrintedLineFits) {
  TQuadratic defaults{};
  SolveQuadratic(defaults, "-1", "6", "-5");
  // Only the text of a is this long; the report's numbers come from the defaults. Its header has
  // 22 characters before the text, so 110 ones and the ellipsis fill the 133 columns of 6 pt.
  const std::string longA(300, '1');
  const std::u16string point =
      u"        x4 = 2.67796610169492,  y4 = 77.8813559322034        E ( 2.67796610169492, 77.8813559322034 )";
  // The sizes go down by half points until the printed lines fit: 81 characters miss the 80
  // columns of 10 pt and fit the 84 of 9.5, and 101 miss the 100 of 8 pt and fit the 106 of 7.5.
  // Nothing fits 134, so it is cut at 6 pt. Length alone shrinks the type; too many lines do not.
  const struct {
    const char* name;
    std::vector<std::u16string> lines;
    double points;
    std::size_t rowCount;
    std::size_t row;      // one row to look at
    std::u16string text;  // what it prints
  } rows[] = {
      {"the defaults' solution, the longest 55", Solution("-1", "6", "-5"), 10, 16, 9,
       u"        Точки искомой параболы: А ( 1, 0 ) и В ( 5, 0 )"},
      {"1, 2, 5, the longest 70", Solution("1", "2", "5"), 10, 19, 14,
       u"     3. Для построения графика зададим координаты еще нескольких точек"},
      {"59, -198, 185: two point lines of 101", Solution("59", "-198", "185"), 7.5, 19, 17, point},
      {"Properties with a text of 300 for a: cut at 6 pt", Utf16Lines(PropertiesReport(defaults, longA, "6", "-5")), 6,
       20, 0, u"Свойства функции  y = " + std::u16string(110, u'1') + u"…"},
      {"81 characters", Numbered(3, 1, 81), 9.5, 3, 1, std::u16string(81, u'7')},
      {"133 characters, whole at 6 pt", Numbered(3, 1, 133), 6, 3, 1, std::u16string(133, u'7')},
      {"134 characters", Numbered(3, 1, 134), 6, 3, 1, std::u16string(132, u'7') + u"…"},
      {"ten million characters", Numbered(3, 1, 10'000'000), 6, 3, 1, std::u16string(132, u'7') + u"…"},
      {"30 short lines", Numbered(30), 10, 25, 24, u"…"},
      // Past the rows a long line does not count...
      {"30 lines, the 27th long", Numbered(30, 26, 101), 10, 25, 23, u"line 23"},
      // ...but the smaller size has more rows, which then hold every line.
      {"30 lines, the 20th long", Numbered(30, 19, 101), 7.5, 30, 29, u"line 29"},
      {"50 lines, the 20th of 120", Numbered(50, 19, 120), 6.5, 39, 38, u"…"},
      {"50 lines, the 20th of 134", Numbered(50, 19, 134), 6, 42, 19, std::u16string(132, u'7') + u"…"},
      {"50 lines, the 40th of 120: past 10 pt's rows", Numbered(50, 39, 120), 10, 25, 24, u"…"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Views into the table's own strings, which stay in place for the whole loop.
    const std::vector<std::u16string_view> lines(r.lines.begin(), r.lines.end());
    const TWorksheet sheet = Worksheet(lines, 807, 692);
    EXPECT_EQ(sheet.layout.fontPoints, r.points);
    EXPECT_EQ(sheet.rows.size(), r.rowCount);
    ASSERT_LT(r.row, sheet.rows.size());
    EXPECT_EQ(Utf8(sheet.rows[r.row]), Utf8(r.text));
    // size counts UTF-16 units, which equals columns here because none of these rows contains a
    // surrogate pair.
    for (const std::u16string& row : sheet.rows) EXPECT_LE(row.size(), static_cast<std::size_t>(sheet.layout.columns));
  }
  // With no lines there is nothing to shrink for, so the largest size is kept and no rows come
  // out.
  EXPECT_EQ(Worksheet({}, 807, 692).layout.fontPoints, 10);
  EXPECT_TRUE(Worksheet({}, 807, 692).rows.empty());
}

TEST(Worksheet, OtherSizesAndPaper) {
  // 90 characters fall between the 88 columns of 9 pt and the 94 of 8.5, so the result depends on
  // the step and the smallest size passed in.
  const std::vector<std::u16string> lines = Numbered(3, 1, 90);
  const std::vector<std::u16string_view> views(lines.begin(), lines.end());
  // Whole points only: 9 pt's 88 columns are short, 8 pt's 100 hold it.
  EXPECT_EQ(Worksheet(views, 807, 692, kA4, kWorksheetMargin, {10, 1, 6}).layout.fontPoints, 8);
  // A floor of 9 pt: cut there.
  const TWorksheet floor9 = Worksheet(views, 807, 692, kA4, kWorksheetMargin, {10, 0.5, 9});
  EXPECT_EQ(floor9.layout.fontPoints, 9);
  // None of 10, 9.5 and 9 pt holds 90 characters, so the row is cut to 87 and the ellipsis, the 88
  // columns of 9 pt.
  EXPECT_EQ(Utf8(floor9.rows[1]), Utf8(std::u16string(87, u'7') + u"…"));
  // Wider paper holds it at 10 pt.
  EXPECT_EQ(Worksheet(views, 807, 692, {297, 420}).layout.fontPoints, 10);
}

TEST(Worksheet, TheJobsNameAndTheFailureText) {
  // The same words as the main window's caption, which is checked separately above.
  EXPECT_EQ(kWorksheetTitle, "Квадратичная функция");
  // The system's own message is appended as it is, with its full stop and in its own language.
  EXPECT_EQ(PrintFailureText("The printer name is invalid."),
            "Не удалось напечатать лист: The printer name is invalid.");
}

}  // namespace
}  // namespace quadratic
