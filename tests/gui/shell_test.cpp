// The Qt wrappers of the shell's rules: the title from the executable's
// path, the decimal mark from a QLocale.
#include <gtest/gtest.h>

#include <QLocale>

#include "application.h"

namespace quadratic {
namespace {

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
