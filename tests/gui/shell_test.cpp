#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <memory>

#include "application.h"
#include "error_box.h"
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

TEST(VisibleText, ControlAndFormattingCharactersShowAsSymbolsOrEscapes) {
  const struct {
    const char* name;
    QString text, shown;
  } rows[] = {
      {"plain text stays", QString::fromUtf8("'abc ф 😀' is"), QString::fromUtf8("'abc ф 😀' is")},
      {"NUL",
       QString::fromUtf8("1\0"
                         "2",
                         3),
       QString::fromUtf8("1␀2")},
      {"CR, LF, tab", QStringLiteral("1\r\n\t2"), QString::fromUtf8("1␍␊␉2")},
      {"DEL and ESC", QStringLiteral("\x7f\x1b"), QString::fromUtf8("␡␛")},
      {"right-to-left override", QString::fromUtf8("'\u202e123' is"), QStringLiteral("'\\u202E123' is")},
      {"marks and isolates", QString::fromUtf8("\u200f\u2066\u061c"), QStringLiteral("\\u200F\\u2066\\u061C")},
      {"C1 control, line separator, byte order mark", QString::fromUtf8("\u0085\u2028\ufeff"),
       QStringLiteral("\\u0085\\u2028\\uFEFF")},
      {"beyond the first plane", QString::fromUtf8("\U000E0001"), QStringLiteral("\\U000E0001")},
      {"lone surrogate", QString(QChar(0xD800)) + u'x', QStringLiteral("\\uD800x")},
  };
  for (const auto& r : rows) EXPECT_EQ(VisibleText(r.text).toStdString(), r.shown.toStdString()) << r.name;
}

TEST(ShortenedText, StartAndEndWithTheCharacterCount) {
  const QString tail = QStringLiteral("' is not a valid floating point value.");
  const QString message = u'\'' + QString(1000, u'7') + tail;
  EXPECT_EQ(ShortenedText(message).toStdString(),
            (u'\'' + QString(119, u'7') + QString::fromUtf8("…") + QString(82, u'7') + tail +
             QStringLiteral("\n(the whole message has 1039 characters)"))
                .toStdString());

  // Characters, not UTF-16 units: no pair is split and each counts once.
  const QString smiles = QString::fromUtf8("😀").repeated(300);
  EXPECT_EQ(ShortenedText(smiles).toStdString(),
            (QString::fromUtf8("😀").repeated(120) + QString::fromUtf8("…") + QString::fromUtf8("😀").repeated(120) +
             QStringLiteral("\n(the whole message has 300 characters)"))
                .toStdString());

  // Ends that are made visible; one that is short enough only that.
  EXPECT_EQ(ShortenedText(QString(u'\0').repeated(500)).toStdString(),
            (QString::fromUtf8("␀").repeated(120) + QString::fromUtf8("…") + QString::fromUtf8("␀").repeated(120) +
             QStringLiteral("\n(the whole message has 500 characters)"))
                .toStdString());
  EXPECT_EQ(ShortenedText(QString(239, u'7') + u'\n').toStdString(),
            (QString(239, u'7') + QString::fromUtf8("␊")).toStdString());
  EXPECT_EQ(ShortenedText(QString(240, u'7')).toStdString(), QString(240, u'7').toStdString());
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
