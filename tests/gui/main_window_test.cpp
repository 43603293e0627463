// The main window driven through real clicks and keys.
#include "main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "application.h"
#include "error_box.h"
#include "error_box_text.h"
#include "graph_window.h"
#include "graph_windows.h"
#include "long_line_painter.h"
#include "number_text.h"
#include "quadratic.h"
#include "random_position.h"
#include "scoped_decimal_mark.h"

namespace {

quadratic::TApplication* App() { return static_cast<quadratic::TApplication*>(qApp); }

// What a message box showed before the helper pressed its OK button.
struct SeenBox {
  bool shown = false;
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QList<QAbstractButton*>::size_type buttonCount = 0;
  bool fitsScreen = false, okOnScreen = false;
};

// Runs `action`; a modal message box that comes up meanwhile is read and,
// once it is the active window (as it is when a user gets to it), closed with
// a click on OK.
SeenBox CloseBoxDuring(const std::function<void()>& action) {
  SeenBox seen;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !box->isActiveWindow()) return;
    poll.stop();
    seen.shown = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.buttonCount = box->buttons().size();
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    const QRect screen = box->screen()->availableGeometry();
    seen.fitsScreen = screen.contains(box->frameGeometry());
    seen.okOnScreen = ok && screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()));
    if (ok) QTest::mouseClick(ok, Qt::LeftButton);
  });
  poll.start();
  action();
  return seen;
}

class MainWindow : public testing::Test {
 protected:
  void SetUp() override {
    quadratic::Quad = {};
    quadratic::RandomSeed = 0;
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    App()->SetMainForm(form_.get());
    form_->show();
    form_->activateWindow();  // as the start-up does; Xvfb has no window manager to do it
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }

  void TearDown() override {
    for (TfrmGL* w : testsupport::GraphWindows()) delete w;
    App()->SetMainForm(nullptr);
    Form1 = nullptr;
  }

  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  QString Output() const { return form_->RichEdit1->toPlainText(); }
  void Type(QLineEdit* edit, const char* text) {
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(text));
  }

  std::unique_ptr<TForm1> form_;
};

// Each line followed by a line break.
QString Lines(std::initializer_list<const char*> lines) {
  QString text;
  for (const char* line : lines) text += QString::fromUtf8(line) + u'\n';
  return text;
}

const QString kDefaultSolution = Lines({
    "Задание:",
    "     Построить график функции",
    "     y = -1 x^2 + 6 x -5",
    "",
    "Решение:",
    "     1. Находим корни квадратного уравнения:",
    "        -1 x^2 + 6 x -5 = 0",
    "        x1 = 1",
    "        x2 = 5",
    "        Точки искомой параболы: А ( 1, 0 ) и В ( 5, 0 )",
    "",
    "     2. Находим вершину параболы:",
    "        x0 = 3",
    "        y0 = 4",
    "        Вершиной параболы служит точка: С ( 3, 4 )",
    "",
});

TEST_F(MainWindow, StartsWithTheDesignedLayoutAndTabOrder) {
  EXPECT_EQ(form_->windowTitle().toStdString(), "Квадратичная функция");
  EXPECT_EQ(form_->size(), QSize(648, 428));
  EXPECT_EQ(form_->pos(), QPoint(224, 251));

  const struct {
    QWidget* control;
    QRect geometry;
    int fontHeight;
    bool bold;
  } controls[] = {
      {form_->Edit1, {56, 96, 65, 28}, 16, false},        {form_->Edit2, {56, 144, 65, 28}, 16, false},
      {form_->Edit3, {56, 192, 65, 28}, 16, false},       {form_->Button1, {24, 288, 105, 41}, 19, true},
      {form_->Button2, {24, 352, 105, 41}, 19, true},     {form_->Button3, {512, 360, 105, 41}, 19, true},
      {form_->RichEdit1, {168, 96, 449, 233}, 16, false}, {form_->Button4, {168, 352, 129, 41}, 19, true},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.control->metaObject()->className());
    EXPECT_EQ(c.control->geometry(), c.geometry);
    EXPECT_EQ(c.control->font().pixelSize(), c.fontHeight);
    EXPECT_EQ(c.control->font().bold(), c.bold);
  }
  // Labels size themselves; their corners are the design's, and the "2"
  // starts level with the formula's top edge.
  const struct {
    QLabel* label;
    QPoint corner;
    const char* text;
  } labels[] = {
      {form_->Label1, {136, 16}, "Квадратичная функция"},
      {form_->Label2, {32, 96}, "a"},
      {form_->Label3, {32, 144}, "b"},
      {form_->Label4, {32, 192}, "c"},
      {form_->Label5, {376, 16}, "y = ax  + bx + c"},
      {form_->Label6, {432, 16}, "2"},
  };
  for (const auto& l : labels) {
    EXPECT_EQ(l.label->pos(), l.corner) << l.text;
    EXPECT_EQ(l.label->text().toStdString(), l.text);
  }
  EXPECT_LE(form_->Label1->geometry().right(), 376) << "the title runs into the formula";

  EXPECT_EQ(form_->Edit1->text(), "-1");
  EXPECT_EQ(form_->Edit2->text(), "6");
  EXPECT_EQ(form_->Edit3->text(), "-5");
  EXPECT_EQ(Output(), "");
  QPlainTextEdit* box = form_->RichEdit1;
  EXPECT_FALSE(box->isReadOnly());
  EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_TRUE(testsupport::GraphWindows().empty());

  // Tab runs through the controls in the designed order and wraps round.
  EXPECT_EQ(QApplication::focusWidget(), form_->Edit1);
  const std::vector<QWidget*> order = {form_->Edit2,   form_->Edit3,     form_->Button1, form_->Button2,
                                       form_->Button3, form_->RichEdit1, form_->Button4, form_->Edit1};
  for (QWidget* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
  }
}

TEST_F(MainWindow, SolveReplacesTheBoxWithTheSolutionFirstLineInView) {
  QTest::keyClicks(form_->RichEdit1, "typed by the user");
  Click(form_->Button1);
  EXPECT_EQ(Output(), kDefaultSolution);
  EXPECT_EQ(quadratic::Quad.Discr, 16);
  QScrollBar* bar = form_->RichEdit1->verticalScrollBar();
  EXPECT_GT(bar->maximum(), 0) << "the report should be longer than the box";
  EXPECT_EQ(bar->value(), 0);
}

// The program's lines are no typing of the user's: no key takes them back,
// while what the user types into the box can still be undone.
TEST_F(MainWindow, CtrlZTakesBackTheUsersTypingNotTheProgramsLines) {
  QPlainTextEdit* box = form_->RichEdit1;
  QTest::keyClicks(box, "typed before");  // goes with the fill
  const struct {
    const char* name;
    QPushButton* button;
  } commands[] = {{"Solve", form_->Button1}, {"Properties", form_->Button4}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command.name);
    Click(command.button);
    const QString filled = Output();
    ASSERT_FALSE(filled.isEmpty());
    box->setFocus();
    for (int i = 0; i < 6; ++i) QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Output(), filled);
    QTest::keySequence(box, QKeySequence::Redo);
    EXPECT_EQ(Output(), filled);

    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, "x");
    EXPECT_EQ(Output(), filled + u'x');
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Output(), filled);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Output(), filled);
  }
  Click(form_->Button1);
  EXPECT_EQ(Output(), kDefaultSolution);
}

TEST_F(MainWindow, PropertiesWorksFromTheRecordAsTheLastSolveLeftIt) {
  Click(form_->Button4);  // before any solve: the all-zero record
  EXPECT_EQ(Output(), Lines({
                          "Свойства функции  y = -1 x^2 :",
                          "",
                          "   1. Область определения:  R",
                          "",
                          "   2. Область значений:  ( - ~ ; 0 ]",
                          "",
                          "   3. Нули функции:",
                          "        x1 = 0",
                          "",
                          "   4. Промежутки знакопостоянства функции:",
                          "",
                          "   5. Промежутки возрастания (убывания) функции:",
                          "",
                          "   6. Четность (нечетность) функции:",
                          "        функция четная",
                      }));

  Click(form_->Button1);
  Type(form_->Edit2, "7");  // texts as they stand now, numbers from the record
  Click(form_->Button4);
  const QStringList lines = Output().split(u'\n');
  ASSERT_EQ(lines.size(), 21);
  EXPECT_EQ(lines[0].toStdString(), "Свойства функции  y = -1 x^2 + 7 x -5 :");
  EXPECT_EQ(lines[8].toStdString(), "        x2 = 5");
  EXPECT_EQ(lines[20], "");
  EXPECT_EQ(form_->RichEdit1->verticalScrollBar()->value(), 0);
}

// The message carries the whole text, and what cannot be seen is shown.
TEST_F(MainWindow, RefusedTextsShowEveryCharacter) {
  const struct {
    const char* name;
    QString typed;
    const char* shown;
  } rows[] = {
      {"NUL between digits",
       QString::fromUtf8("1\0"
                         "2",
                         3),
       "'1␀2' is not a valid floating point value."},
      {"CR and LF", QStringLiteral("1\r\n"), "'1␍␊' is not a valid floating point value."},
      {"right-to-left override", QString::fromUtf8("\u202e12"), "'\\u202E12' is not a valid floating point value."},
  };
  for (const auto& r : rows) {
    form_->Edit1->setText(r.typed);
    const SeenBox box = CloseBoxDuring([&] { Click(form_->Button1); });
    ASSERT_TRUE(box.shown) << r.name;
    EXPECT_EQ(box.text.toStdString(), r.shown) << r.name;
    // Without a window manager only the first box of a run hands the focus
    // back by itself (Xvfb); the next row needs it.
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get())) << r.name;
  }
}

// A blink repaints the caret's whole line: a long one keeps a steady,
// shown caret, so the idle program stays idle; short ones blink as before.
TEST_F(MainWindow, ALongLineKeepsTheCaretSteadyAndShown) {
  const int blink = QApplication::cursorFlashTime();
  ASSERT_GT(blink, 0);
  QLineEdit* edit = form_->Edit1;
  edit->setText(QString(2000, u'7'));
  edit->setCursorPosition(0);
  edit->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
  EXPECT_EQ(QApplication::cursorFlashTime(), 0);
  const QImage focused = edit->grab().toImage();
  // A blinking caret would be gone in one of these.
  for (int waited = 0; waited < blink; waited += 100) {
    QTest::qWait(100);
    EXPECT_EQ(edit->grab().toImage(), focused) << waited;
  }
  form_->Edit2->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form_->Edit2->hasFocus(); }));
  EXPECT_EQ(QApplication::cursorFlashTime(), blink);
  EXPECT_NE(edit->grab().toImage(), focused) << "the caret was shown";

  // The output box: the line the cursor is on decides.
  form_->RichEdit1->setPlainText(QStringLiteral("short\n") + QString(2000, u'7'));
  form_->RichEdit1->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form_->RichEdit1->hasFocus(); }));
  form_->RichEdit1->moveCursor(QTextCursor::Start);
  EXPECT_EQ(QApplication::cursorFlashTime(), blink);
  form_->RichEdit1->moveCursor(QTextCursor::End);
  EXPECT_EQ(QApplication::cursorFlashTime(), 0);
  edit->setText(QStringLiteral("1"));
  edit->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
  EXPECT_EQ(QApplication::cursorFlashTime(), blink);
}

// A long text's box is painted from the stretch around the caret, so a
// paint costs the same for any length; it looks as Qt's own paint does,
// exactly from the start of the text, elsewhere up to glyphs that stand a
// fraction of a pixel apart (Qt places them from the start of the text).
TEST_F(MainWindow, ALongTextsBoxLooksAsQtPaintsIt) {
  quadratic::TLongLinePainter* painter = nullptr;
  for (QObject* child : qApp->children())
    if (auto* p = dynamic_cast<quadratic::TLongLinePainter*>(child)) painter = p;
  ASSERT_NE(painter, nullptr);
  QLineEdit* edit = form_->Edit1;
  const auto differing = [&] {
    const QImage ours = edit->grab().toImage();
    qApp->removeEventFilter(painter);
    const QImage qts = edit->grab().toImage();
    qApp->installEventFilter(painter);
    int count = 0;
    for (int y = 0; y < ours.height(); ++y)
      for (int x = 0; x < ours.width(); ++x) count += ours.pixel(x, y) != qts.pixel(x, y) ? 1 : 0;
    return count;
  };
  const struct {
    const char* name;
    std::function<void()> set;
    int most;  // of 65 x 28 pixels
  } rows[] = {
      {"caret at the end, no focus", [&] { form_->Edit2->setFocus(); }, 80},
      {"caret at the end, focus", [&] { edit->setFocus(); }, 80},
      {"caret at the start", [&] { edit->setCursorPosition(0); }, 0},
      {"all selected", [&] { edit->selectAll(); }, 80},
      {"all selected, no focus", [&] { form_->Edit2->setFocus(); }, 80},
  };
  edit->setText(QStringLiteral("-1234567890e").repeated(100) + u'x');
  ASSERT_TRUE(quadratic::TLongLinePainter::Paints(*edit));
  for (const auto& r : rows) {
    r.set();
    QCoreApplication::processEvents();
    EXPECT_LE(differing(), r.most) << r.name;
  }
  edit->setText(QStringLiteral("-1"));
  EXPECT_FALSE(quadratic::TLongLinePainter::Paints(*edit));
}

// A line of millions of characters in the output box looks as a short one
// does, at its start and scrolled to its end. Qt's own layout of it would
// wrap its glyph positions past 2^31 / 64 pixels and overdraw its start.
TEST_F(MainWindow, TheOutputBoxDrawsALineOfAnyLengthRight) {
  QPlainTextEdit* box = form_->RichEdit1;
  QScrollBar* bar = box->horizontalScrollBar();
  // Properties with a of `zeros` leading zeros: the header line quotes it.
  const auto properties = [&](qsizetype zeros) {
    form_->Edit1->setText(u'-' + QString(zeros, u'0') + u'1');
    Click(form_->Button4);
  };
  const auto view = [&](bool atEnd) {
    bar->setValue(atEnd ? bar->maximum() : 0);
    QCoreApplication::processEvents();
    return box->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  const auto differing = [](const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
  };
  // The text's ink: how much, and its rightmost column.
  struct Ink {
    int count = 0, right = -1;
  };
  const auto ink = [](const QImage& image) {
    Ink found;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) ++found.count, found.right = std::max(found.right, x);
    return found;
  };

  // Selected whole, with the focus: the start as a short line's.
  const auto selected = [&] {
    box->setFocus();
    box->selectAll();
    const QImage image = view(false);
    box->moveCursor(QTextCursor::Start);
    form_->Edit2->setFocus();
    return image;
  };

  properties(500);
  ASSERT_FALSE(quadratic::TLongLinePainter::Paints(*box));
  const QImage shortStart = view(false), shortEnd = view(true), shortSelected = selected();
  properties(8'000'000);
  ASSERT_TRUE(quadratic::TLongLinePainter::Paints(*box));
  EXPECT_EQ(differing(shortStart, view(false)), 0) << "the start";
  EXPECT_EQ(differing(shortSelected, selected()), 0) << "the start, selected";
  EXPECT_GT(bar->maximum(), 80'000'000) << "eight million zeros of about ten pixels";
  // At the end the glyphs stand where the sums of their advances put them,
  // a fraction of a pixel from where one layout of the short line does.
  const Ink shortInk = ink(shortEnd), longInk = ink(view(true));
  EXPECT_GT(shortInk.count, 100);
  EXPECT_NEAR(longInk.count, shortInk.count, shortInk.count / 10) << "the end";
  EXPECT_NEAR(longInk.right, shortInk.right, 2) << "the end";
  EXPECT_TRUE(Output().startsWith(QString::fromUtf8("Свойства функции  y = -") + QString(8'000'000, u'0') + u'1'));
}

TEST_F(MainWindow, ZeroAGivesTheErrorLineWithoutReadingBOrC) {
  for (const char* zero : {"0", "-0"}) {
    Type(form_->Edit1, zero);
    Type(form_->Edit2, "x");
    const SeenBox box = CloseBoxDuring([&] { Click(form_->Button1); });
    EXPECT_FALSE(box.shown) << zero;
    EXPECT_EQ(Output().toStdString(), "Ошибка! а = 0\n") << zero;
  }
}

TEST_F(MainWindow, AFailedConversionShowsTheErrorBoxAndLeavesTheBox) {
  Click(form_->Button1);
  Type(form_->Edit1, "abc");
  SeenBox box = CloseBoxDuring([&] { Click(form_->Button1); });
  ASSERT_TRUE(box.shown);
  EXPECT_EQ(box.title.toStdString(), "gui_tests");
  EXPECT_EQ(box.text.toStdString(), "'abc' is not a valid floating point value.");
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.buttonCount, 1);
  EXPECT_EQ(Output(), kDefaultSolution);
  EXPECT_EQ(quadratic::Quad.a, -1);
  // The program goes on: the main window is back in front with its focus.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form_.get(); }));
  EXPECT_EQ(QApplication::focusWidget(), form_->Button1);

  // a converts and is stored; b fails and nothing else of the record changes.
  Type(form_->Edit1, "2");
  Type(form_->Edit2, "ab<b>c");
  box = CloseBoxDuring([&] { Click(form_->Button1); });
  ASSERT_TRUE(box.shown);
  EXPECT_EQ(box.text.toStdString(), "'ab<b>c' is not a valid floating point value.");
  EXPECT_EQ(quadratic::Quad.a, 2);
  EXPECT_EQ(quadratic::Quad.b, 6);
  EXPECT_EQ(quadratic::Quad.Discr, 16);
  EXPECT_EQ(Output(), kDefaultSolution);
}

TEST_F(MainWindow, AVeryLongMessageIsShortenedAndTheBoxOnScreen) {
  const QString pasted(100000, u'7');
  QApplication::clipboard()->setText(pasted + u'x');
  form_->Edit1->selectAll();
  QTest::keySequence(form_->Edit1, QKeySequence::Paste);
  ASSERT_EQ(form_->Edit1->text().size(), 100001);

  const SeenBox box = CloseBoxDuring([&] { Click(form_->Button1); });
  ASSERT_TRUE(box.shown);
  EXPECT_EQ(box.text, QString::fromStdU16String(quadratic::ShortenedText(
                          (QStringLiteral("'") + pasted + QStringLiteral("x' is not a valid floating point value."))
                              .toStdU16String())));
  EXPECT_TRUE(box.fitsScreen);
  EXPECT_TRUE(box.okOnScreen);
}

// The generator's states 1, 134775814, 3698175007, 870078620 drawn against
// the halves of the client size.
TEST_F(MainWindow, GraphWindowsGoWhereTheGeneratorSays) {
  const struct {
    int height;
    std::vector<QPoint> places;
  } runs[] = {
      {428, {{6, 0}, {43, 278}, {143, 88}, {34, 103}}},
      {421, {{6, 0}, {42, 278}, {141, 88}, {33, 103}}},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.height);
    quadratic::RandomSeed = 0;
    form_->resize(648, run.height);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form_->size() == QSize(648, run.height); }));
    for (const QPoint& place : run.places) {
      const std::vector<TfrmGL*> before = testsupport::GraphWindows();
      Click(form_->Button2);
      const std::vector<TfrmGL*> after = testsupport::GraphWindows();
      ASSERT_EQ(after.size(), before.size() + 1);
      TfrmGL* graph = nullptr;
      for (TfrmGL* w : after)
        if (std::find(before.begin(), before.end(), w) == before.end()) graph = w;
      ASSERT_NE(graph, nullptr);
      EXPECT_TRUE(QTest::qWaitFor([&] { return graph->framePosition() == place; }));
      EXPECT_EQ(graph->framePosition(), place);
      EXPECT_TRUE(graph->isVisible());
      EXPECT_EQ(graph->title().toStdString(), "График квадратичной функции");
      EXPECT_EQ(graph->size(), QSize(807, 692));
    }
    for (TfrmGL* w : testsupport::GraphWindows()) delete w;
  }
}

TEST_F(MainWindow, ExitEndsTheRunWithCodeZeroWhateverGraphWindowsAreOpen) {
  QTimer::singleShot(0, [&] {
    Click(form_->Button2);
    Click(form_->Button3);
  });
  QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });  // no hang on failure
  EXPECT_EQ(App()->exec(), 0);
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(testsupport::GraphWindows().size(), 1u);
}

TEST_F(MainWindow, DecimalMarkReadAtStartAndOnALocaleChange) {
  const char systemMark = quadratic::DecimalMarkOf(QLocale::system());
  testsupport::ScopedDecimalMark mark('#');
  TForm1 another;
  EXPECT_EQ(quadratic::DecimalMark, systemMark);

  mark.Set('#');
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(qApp, &change);
  EXPECT_EQ(quadratic::DecimalMark, systemMark);
}

}  // namespace

namespace {

TEST_F(MainWindow, EnterAndKeypadEnterPressAFocusedButton) {
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } enters[] = {{"Enter", Qt::Key_Return, Qt::NoModifier}, {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
  for (const auto& enter : enters) {
    SCOPED_TRACE(enter.name);
    quadratic::Quad = {};
    form_->RichEdit1->clear();

    // In an edit box Enter does nothing: there is no default button.
    for (QLineEdit* edit : {form_->Edit1, form_->Edit2, form_->Edit3}) {
      edit->setFocus(Qt::TabFocusReason);
      QTest::keyClick(edit, enter.key, enter.modifiers);
    }
    EXPECT_EQ(Output(), "");
    EXPECT_TRUE(testsupport::GraphWindows().empty());

    form_->Button1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form_->Button1, enter.key, enter.modifiers);
    EXPECT_EQ(Output(), kDefaultSolution);

    form_->Button4->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form_->Button4, enter.key, enter.modifiers);
    EXPECT_TRUE(Output().startsWith(QString::fromUtf8("Свойства функции  y = -1 x^2 + 6 x -5 :\n")))
        << Output().toStdString();

    form_->Button2->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form_->Button2, enter.key, enter.modifiers);
    EXPECT_EQ(testsupport::GraphWindows().size(), 1u);
    for (TfrmGL* w : testsupport::GraphWindows()) delete w;
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }
  // With a modifier it stays a key the button does not take.
  form_->RichEdit1->clear();
  form_->Button1->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form_->Button1, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(Output(), "");
}

TEST_F(MainWindow, TypingAtStartReplacesTheSelectedA) {
  ASSERT_EQ(QApplication::focusWidget(), form_->Edit1);
  EXPECT_EQ(form_->Edit1->selectedText(), "-1");
  QTest::keyClicks(QApplication::focusWidget(), "2");
  EXPECT_EQ(form_->Edit1->text(), "2");
  Click(form_->Button1);
  EXPECT_EQ(quadratic::Quad.a, 2);
}

}  // namespace
