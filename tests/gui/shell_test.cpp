#include <gtest/gtest.h>

#include <QLocale>

#include "application.h"
#include "random_position.h"

namespace quadratic {
namespace {

TEST(RandomBelow, FixedSequenceFromSeedZero) {
  RandomSeed = 0;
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
}

TEST(HalfRoundedToEven, HalvesGoToTheEvenNeighbour) {
  const struct {
    std::uint32_t size, half;
  } rows[] = {{648, 324}, {428, 214}, {421, 210}, {423, 212}, {1, 0}, {3, 2}, {0, 0}, {4294967295u, 2147483648u}};
  for (const auto& r : rows) EXPECT_EQ(HalfRoundedToEven(r.size), r.half) << r.size;
}

TEST(ApplicationTitle, FileNameCutAtTheFirstStopRestLowerCase) {
  const struct {
    const char *path, *title;
  } rows[] = {
      {"C:/Programs/SOLVER.V2.EXE", "Solver"},
      {"/usr/local/bin/quadratic", "quadratic"},
      {"./build/app/Quadratic.bin", "Quadratic"},
      {"/opt/ПРОГРАММА", "Программа"},
      {"/tmp/.hidden", ""},
  };
  for (const auto& r : rows) EXPECT_EQ(ApplicationTitle(QString::fromUtf8(r.path)).toStdString(), r.title) << r.path;
}

TEST(WithFullStop, AddedWhenTheLastByteSortsAfterTheStop) {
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
  for (const auto& r : rows) EXPECT_EQ(WithFullStop(r.message).toStdString(), r.text) << r.message;
}

TEST(DecimalMarkOf, FirstCharacterOfTheLocalesPointWhenItIsAscii) {
  const struct {
    QLocale locale;
    char mark;
  } rows[] = {
      {QLocale::c(), '.'},
      {QLocale(QLocale::English, QLocale::UnitedStates), '.'},
      {QLocale(QLocale::Russian, QLocale::Russia), ','},
      {QLocale(QLocale::German, QLocale::Germany), ','},
      {QLocale(QLocale::Arabic, QLocale::Egypt), '.'},  // U+066B
  };
  for (const auto& r : rows) EXPECT_EQ(DecimalMarkOf(r.locale), r.mark) << r.locale.name().toStdString();
}

}  // namespace
}  // namespace quadratic
