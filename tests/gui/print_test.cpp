// The printed worksheet: printed to a PDF file (no dialog), its text read
// back with pdftotext and its picture drawn with pdftoppm; and the print
// dialog behind Ctrl+P and the graph window's "Печать…".
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application.h"
#include "graph_design.h"
#include "graph_window.h"
#include "graph_windows.h"
#include "main_window.h"
#include "picture_regions.h"
#include "plot_geometry.h"
#include "quadratic.h"
#include "same_picture.h"
#include "worksheet.h"
#include "worksheet_print.h"

namespace {

using namespace testsupport;
using quadratic::Quad;

QString Tool(const char* name) {
  // An empty path is only recorded as a failure, since gtest's ASSERT macros need a void function;
  // the caller then goes on with an empty program name and fails there too.
  const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
  EXPECT_FALSE(path.isEmpty()) << name << " (poppler-utils) is needed; scripts/setup installs it";
  return path;
}

// The page as a PDF file, through the same painting as a printer gets.
void PrintToPdf(const QString& path, const QStringList& lines) {
  QPrinter printer(QPrinter::HighResolution);
  quadratic::PrepareWorksheetPrinter(printer);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  // The picture comes from the global Quad as it stands at this call, so a test must solve its
  // equation before printing.
  quadratic::PaintWorksheet(printer, lines, Quad);
}

// With KEEP_PICTURES set, a copy of the page there, for a person to look at.
void KeepPage(const QString& pdf, const QString& name) {
  if (const char* keep = getenv("KEEP_PICTURES")) {
    const QString copy = QString(keep) + "/" + name + ".pdf";
    // QFile::copy refuses to overwrite, so without this removal the page of an earlier run would
    // stay in place.
    QFile::remove(copy);
    QFile::copy(pdf, copy);
  }
}

// The page the shell lays out for these lines on A4.
quadratic::TWorksheet SheetOf(const QStringList& lines) {
  std::vector<std::u16string> texts;
  for (const QString& line : lines) texts.push_back(line.toStdU16String());
  // 807 x 692 is the size of the graph window's picture at 1x, which the picture test below
  // asserts before comparing the two.
  return quadratic::Worksheet({texts.begin(), texts.end()}, 807, 692);
}

// What pdftotext reads in the rows' part of the page, a column every 0.6 of
// the fixed-pitch face's size from the rows' left edge; the crop box and
// the column are in pixels of -r.
QString TextOfRows(const QString& pdf, const quadratic::TWorksheetLayout& layout) {
  // 720 makes a point ten pixels, so the column widths come out whole: 0.6 * 10 * 720 / 72 = 60
  // pixels at 10 pt, 45 at 7.5 pt and 36 at 6 pt.
  constexpr double kDpi = 720;
  const auto pixels = [&](double mm) { return QString::number(qFloor(mm * kDpi / 25.4)); };
  QProcess tool;
  // The box runs from the top of the page down to the picture's top edge, which keeps the picture
  // out of the text; the final "-" sends the result to standard output, read below.
  tool.start(Tool("pdftotext"), {"-fixed", QString::number(0.6 * layout.fontPoints * kDpi / 72), "-r",
                                 QString::number(kDpi), "-x", pixels(layout.text.left), "-y", "0", "-W",
                                 pixels(layout.text.width), "-H", pixels(layout.picture.top), pdf, "-"});
  EXPECT_TRUE(tool.waitForFinished(30000));
  return QString::fromUtf8(tool.readAllStandardOutput());
}

// Trailing blanks and the page's form feed are pdftotext's, not the page's.
QStringList PrintedLines(const QString& text) {
  // "a\n\n\f" splits into "a", "" and "\f"; the form feed is chopped to nothing, then both empty
  // lines at the end go, leaving just "a". Empty lines between texts stay.
  QStringList lines = text.split(u'\n');
  for (QString& line : lines) {
    while (line.endsWith(u' ') || line.endsWith(u'\f')) line.chop(1);
  }
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

void Solve(const char* a, const char* b, const char* c) {
  // Clears what the previous equation left, as the picture test solves several in one run.
  Quad = {};
  quadratic::SolveQuadratic(Quad, a, b, c);
}

// Keeps tests apart: Quad is global, so it is cleared before and after each one, and graph windows
// that a test leaves open are deleted after its body has returned.
class Worksheet : public testing::Test {
 protected:
  void SetUp() override { Quad = {}; }
  void TearDown() override {
    for (TfrmGL* w : GraphWindows()) delete w;
    Quad = {};
  }
  // A new directory for each test, removed with its files when the fixture is destroyed; rows of
  // one test overwrite the same file in it.
  QTemporaryDir folder_;
};

// The rows share one form and run in order, so each starts from the fields and box the row before
// left.
TEST_F(Worksheet, TheRowsAreTheBoxsLinesExactly) {
  auto form = std::make_unique<TForm1>();
  form->show();
  const struct {
    const char* name;
    std::function<void()> fill;
  } rows[] = {
      {"Solve with the defaults", [&] { QTest::mouseClick(form->Button1, Qt::LeftButton); }},
      {"Properties", [&] { QTest::mouseClick(form->Button4, Qt::LeftButton); }},
      {"1, 2, 5",
       [&] {
         form->Edit1->setText("1");
         form->Edit2->setText("2");
         form->Edit3->setText("5");
         QTest::mouseClick(form->Button1, Qt::LeftButton);
       }},
      {"typed into the box", [&] { form->RichEdit1->setPlainText("first\n\n   third  line"); }},
      // Two point lines of 101 characters: the face shrinks to 7.5 pt and
      // they print whole.
      {"59, -198, 185",
       [&] {
         form->Edit1->setText("59");
         form->Edit2->setText("-198");
         form->Edit3->setText("185");
         QTest::mouseClick(form->Button1, Qt::LeftButton);
       }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    r.fill();
    const QStringList lines = quadratic::WorksheetLinesOf(*form->RichEdit1->document());
    QStringList expected = form->RichEdit1->toPlainText().split(u'\n');
    // Only one empty string is dropped: "a\n\n" splits into "a", "", "" and must compare as "a",
    // "". The list has at least one element even for an empty box, as split keeps empty parts.
    if (expected.last().isEmpty()) expected.removeLast();  // after the last line break
    ASSERT_EQ(lines, expected);
    const quadratic::TWorksheet sheet = SheetOf(lines);
    ASSERT_LE(lines.size(), sheet.layout.rows);
    qsizetype longest = 0;
    for (const QString& line : lines) longest = std::max(longest, line.size());
    // The limit of 100 only tells the row with 101 characters from the others here. It is not what
    // fits at 10 pt: the test below gets 133 characters across at 6 pt, which makes about 80 at 10
    // pt.
    EXPECT_EQ(sheet.layout.fontPoints, longest > 100 ? 7.5 : 10) << longest;

    const QString pdf = folder_.filePath("sheet.pdf");
    PrintToPdf(pdf, lines);
    // Blanks become underscores in the file name: "1, 2, 5" is kept as "sheet_1,_2,_5.pdf".
    KeepPage(pdf, QStringLiteral("sheet_") + QString::fromUtf8(r.name).replace(u' ', u'_'));
    // The box's lines as they stand, blanks within them included, and the
    // empty lines as empty rows.
    QStringList wanted = lines;
    // PrintedLines strips trailing blanks and empty last lines from what was read, so the expected
    // side must lose them too.
    for (QString& line : wanted)
      while (line.endsWith(u' ')) line.chop(1);
    while (!wanted.isEmpty() && wanted.last().isEmpty()) wanted.removeLast();
    EXPECT_EQ(PrintedLines(TextOfRows(pdf, sheet.layout)).join(u'\n').toStdString(), wanted.join(u'\n').toStdString());
  }
}

TEST_F(Worksheet, ALongLineShrinksTheFaceToItsFloorThenIsCut) {
  QStringList lines;
  // Far more than a page is wide, so the shrinking has to stop at the smallest face, and 50 lines
  // in all are more than its 42 rows.
  lines.append(QString(10'000'000, u'7'));
  for (int i = 1; i < 50; ++i) lines.append(QStringLiteral("line %1").arg(i));
  const quadratic::TWorksheetLayout layout = SheetOf(lines).layout;
  ASSERT_EQ(layout.fontPoints, 6);
  ASSERT_EQ(layout.rows, 42);
  const QString pdf = folder_.filePath("long.pdf");
  PrintToPdf(pdf, lines);
  KeepPage(pdf, QStringLiteral("sheet_long"));
  const QStringList printed = PrintedLines(TextOfRows(pdf, layout));
  ASSERT_EQ(printed.size(), 42);
  EXPECT_EQ(printed[0], QString(132, u'7') + u'…');
  EXPECT_EQ(printed[40], QStringLiteral("line 40"));
  EXPECT_EQ(printed[41], QStringLiteral("…"));
}

TEST_F(Worksheet, TheBoxGivesNoMoreLinesThanThePageCanRead) {
  QTextDocument box;
  QString text;
  for (int i = 0; i < 100; ++i) text += QStringLiteral("line %1\n").arg(i);
  box.setPlainText(text);
  const QStringList lines = quadratic::WorksheetLinesOf(box);
  ASSERT_EQ(lines.size(), 43) << "6 pt's 42 rows and one more";
  EXPECT_EQ(lines.last(), QStringLiteral("line 42"));
}

// The page's picture drawn by pdftoppm at the resolution that makes it as
// wide as the window, read at the same places as the window's picture.
TEST_F(Worksheet, ThePictureMatchesTheWindowAtDotsAxesAndBackground) {
  const quadratic::TWorksheetLayout layout = quadratic::WorksheetLayout(807, 692);
  // Pixels wanted over the picture's width in inches: a picture 6 inches wide would need 807 / 6 =
  // 134.5.
  const double dpi = 807 / (layout.picture.width / 25.4);
  for (const TPictureSamples& row : kPictureSamples) {
    const auto& k = row.coefficients;
    SCOPED_TRACE(std::string(k[0]) + " " + k[1] + " " + k[2]);
    // Must come before the window opens, and Quad stays untouched until the page is printed, so
    // both pictures show the same equation.
    Solve(k[0], k[1], k[2]);
    TfrmGL window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage gl = window.Picture();
    ASSERT_EQ(gl.size(), QSize(807, 692));

    const QString pdf = folder_.filePath("picture.pdf");
    PrintToPdf(pdf, {QStringLiteral("     y = %1 x^2 ...").arg(k[0])});
    const QString stem = folder_.filePath("page");
    // With -singlefile the output is exactly the stem plus ".png", without a page number, which is
    // the name loaded next. Four decimals of resolution keep the width from drifting off 807
    // pixels.
    ASSERT_EQ(
        QProcess::execute(Tool("pdftoppm"), {"-r", QString::number(dpi, 'f', 4), "-png", "-singlefile", pdf, stem}), 0);
    const QImage page = QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    const double dots = dpi / 25.4;
    const int left = qRound(layout.picture.left * dots), top = qRound(layout.picture.top * dots);
    // QImage::copy does not fail beyond the image's edge but fills in blank pixels, so a page too
    // short has to be caught here.
    ASSERT_GE(page.height(), top + 692);
    const QImage printed = page.copy(left, top, 807, 692);
    if (const char* keep = getenv("KEEP_PICTURES")) {
      page.save(QString(keep) + "/page_" + k[2] + ".png");
      printed.save(QString(keep) + "/printed_" + k[2] + ".png");
      gl.save(QString(keep) + "/window_" + k[2] + ".png");
    }

    ExpectSameAtSamples(gl, printed, "on the page", Quad, row, [](QPoint) {});
    // Paper white around the picture.
    EXPECT_TRUE(SameColour(page.pixel(left / 2, top + 346), qRgb(255, 255, 255)));
  }
}

// The folder "missing" is never created, so the file cannot be opened; the exception is caught by
// hand because its text, path included, is part of the check.
TEST_F(Worksheet, APrinterThatCannotOpenSaysWhy) {
  QPrinter printer(QPrinter::HighResolution);
  quadratic::PrepareWorksheetPrinter(printer);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(folder_.filePath("missing/sheet.pdf"));
  try {
    quadratic::PaintWorksheet(printer, {"line"}, Quad);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Не удалось напечатать лист: не открывается файл " + folder_.filePath("missing/sheet.pdf").toStdString());
  }
}

// Runs `action`; the print dialog that comes up meanwhile is cancelled.
bool PrintDialogDuring(const std::function<void()>& action) {
  bool seen = false;
  QTimer poll;
  poll.setInterval(10);
  // A modal dialog run inside `action` blocks it, but its own event loop still fires this timer,
  // and reject() ends that loop so `action` can return. Only a visible QPrintDialog is dismissed;
  // another modal widget is left up.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    poll.stop();
    seen = true;
    dialog->reject();
  });
  poll.start();
  action();
  // Two more polling intervals, for a dialog that comes up only after `action` has returned.
  QTest::qWait(20);
  return seen;
}

TEST_F(Worksheet, CtrlPAndTheGraphWindowsMenuOpenThePrintDialog) {
  auto form = std::make_unique<TForm1>();
  Form1 = form.get();
  form->show();
  form->activateWindow();
  // Keyboard focus and window shortcuts work only in the active window, so being merely exposed is
  // not enough here.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  const QString solved = form->RichEdit1->toPlainText();
  // Both widgets take typed keys themselves, so Ctrl+P has to get past a line edit as well as the
  // text box.
  for (QWidget* focus : {static_cast<QWidget*>(form->Edit1), static_cast<QWidget*>(form->RichEdit1)}) {
    SCOPED_TRACE(focus->metaObject()->className());
    focus->setFocus();
    EXPECT_TRUE(PrintDialogDuring([&] { QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier); }));
    EXPECT_EQ(form->RichEdit1->toPlainText(), solved) << "the key typed nothing";
  }

  QTest::mouseClick(form->Button2, Qt::LeftButton);
  ASSERT_EQ(GraphWindows().size(), 1u);
  TfrmGL* graph = GraphWindows().front();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(graph));
  EXPECT_TRUE(PrintDialogDuring([&] { QTest::keyClick(graph, Qt::Key_P, Qt::ControlModifier); }));
  QTest::mouseClick(graph, Qt::RightButton, {}, QPoint(100, 100));
  QMenu* menu = nullptr;
  // The assignment inside the condition is meant: it yields null until a popup menu is up, and the
  // wait goes on as long as it does.
  ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), 3);
  EXPECT_EQ(actions[2]->text().toStdString(), "Печать…");
  EXPECT_EQ(actions[2]->shortcut(), QKeySequence(QKeySequence::Print));
  // Becomes null by itself once the menu is deleted. Calling trigger() does not close a popup, so
  // it is closed by hand if still there, and the wait then checks that a closed menu is deleted.
  QPointer<QMenu> open(menu);
  EXPECT_TRUE(PrintDialogDuring([&] { actions[2]->trigger(); }));
  if (open) open->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return open.isNull(); }));
  // The form dies when this function returns, and the global must not go on pointing to it during
  // TearDown or the next test.
  Form1 = nullptr;
}

}  // namespace
