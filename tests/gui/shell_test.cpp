// The Qt wrappers of the shell's rules: the title from the executable's
// path, the decimal mark from a QLocale.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <memory>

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

// Qt's own texts follow the program's Russian, whatever the locale: an edit
// box's context menu, for one.
TEST(TApplication, QtsOwnTextsAreRussian) {
  QLineEdit edit(QStringLiteral("-1"));
  const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions())
    if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
  EXPECT_EQ(texts.join(u'|').toStdString(),
            "&Отменить действие|&Повторить действие|&Вырезать|&Копировать|В&ставить|Удалить|Выделить всё");
}

}  // namespace
}  // namespace quadratic
