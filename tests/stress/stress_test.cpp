// The program pushed as a user would push it, through the real main window
// and real graph windows (needs a display: xvfb-run -a).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "application.h"
#include "error_box.h"
#include "error_box_text.h"
#include "graph_window.h"
#include "graph_windows.h"
#include "main_window.h"
#include "quadratic.h"
#include "resident_memory.h"

namespace {

// Runs the event loop until `done`; a hang fails instead of blocking the run.
bool ProcessUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10000); }

// Closing a graph window destroys it later, from the event loop.
void FlushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

class Stress : public testing::Test {
 protected:
  void SetUp() override {
    quadratic::Quad = {};
    Form1 = &form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  void TearDown() override {
    for (TfrmGL* graph : testsupport::GraphWindows()) delete graph;
    Form1 = nullptr;
    quadratic::Quad = {};
  }

  // The window that one press of Graph opens, once it has been painted.
  TfrmGL* PressGraph() {
    const std::vector<TfrmGL*> before = testsupport::GraphWindows();
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    TfrmGL* opened = nullptr;
    for (TfrmGL* graph : testsupport::GraphWindows()) {
      if (std::find(before.begin(), before.end(), graph) == before.end()) opened = graph;
    }
    if (opened && !ProcessUntil([&] { return opened->isExposed(); })) return nullptr;
    return opened;
  }

  // The event loop still turns: a queued call runs.
  static bool Responsive() {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    return ProcessUntil([&] { return ran; });
  }

  TForm1 form;
};

TEST_F(Stress, TwoHundredGraphWindowsLeaveNeitherMemoryNorContextsBehind) {
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  // Whatever is made once per process (driver, font cache) is made here.
  for (int i = 0; i < 5; ++i) {
    TfrmGL* graph = PressGraph();
    ASSERT_NE(graph, nullptr);
    graph->close();
    FlushDeletes();
  }
  [[maybe_unused]] const long before = testsupport::ResidentKiB();

  int contextsMade = 0, contextsGone = 0, windowsGone = 0;
  for (int i = 0; i < 200; ++i) {
    TfrmGL* graph = PressGraph();
    ASSERT_NE(graph, nullptr) << "press " << i;
    ASSERT_NE(graph->Context(), nullptr) << "press " << i;
    ++contextsMade;
    QObject::connect(graph->Context(), &QObject::destroyed, [&] { ++contextsGone; });
    QObject::connect(graph, &QObject::destroyed, [&] { ++windowsGone; });
    graph->close();
    FlushDeletes();
  }

  EXPECT_EQ(testsupport::GraphWindows().size(), 0u);
  EXPECT_EQ(windowsGone, 200);
  EXPECT_EQ(contextsGone, contextsMade);
#ifndef __SANITIZE_ADDRESS__  // its quarantine keeps freed blocks resident
  // One open window costs about 10 MiB; 200 of them left behind would be 2 GiB.
  EXPECT_LT(testsupport::ResidentKiB() - before, 16 * 1024);
#endif
}

// With llvmpipe each window's context frees its heap in arenas of its own
// rasteriser threads; closing windows must give that back, not only make it
// reusable.
TEST_F(Stress, TwentyGraphWindowsClosedGiveTheirMemoryBack) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's quarantine keeps freed blocks resident";
#endif
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  constexpr long kSlackKiB = 15 * 1024;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::vector<TfrmGL*> open{PressGraph()};
    ASSERT_NE(open.back(), nullptr);
    QTest::qWait(50);
    const long withOne = testsupport::ResidentKiB();
    while (open.size() < 20) {
      open.push_back(PressGraph());
      ASSERT_NE(open.back(), nullptr);
    }
    QTest::qWait(50);
    const long withTwenty = testsupport::ResidentKiB();
    for (TfrmGL* graph : open) graph->close();
    FlushDeletes();
    QTest::qWait(50);
    ASSERT_EQ(testsupport::GraphWindows().size(), 0u);
    const long closed = testsupport::ResidentKiB();
    EXPECT_LT(closed - withOne, kSlackKiB)
        << withOne << " KiB with one window, " << withTwenty << " KiB with 20, " << closed << " KiB after closing them";
  }
}

TEST_F(Stress, PastedTextOfHundredThousandCharactersIsRejectedWithAUsableBox) {
  const std::string digits(100000, '7');
  QApplication::clipboard()->setText(QString::fromStdString(digits));
  form.Edit1->clear();
  form.Edit1->setFocus();
  form.Edit1->paste();
  ASSERT_FALSE(form.Edit1->text().isEmpty());
  form.RichEdit1->setPlainText(QStringLiteral("before"));

  bool seen = false, fits = false, okInReach = false;
  QString text;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen = true;
    text = box->text();
    const QRect screen = box->screen()->availableGeometry();
    fits = screen.contains(box->frameGeometry());
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (ok && ok->isVisible()) {
      okInReach = screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()));
      QTest::mouseClick(ok, Qt::LeftButton);
    } else {
      box->done(0);
    }
  });
  QTest::mouseClick(form.Button1, Qt::LeftButton);

  ASSERT_TRUE(seen);
  const QString typed = form.Edit1->text();
  // Too long for any screen: the start and the end, and the count.
  EXPECT_EQ(text, QString::fromStdU16String(quadratic::ShortenedText(
                      (u'\'' + typed + QStringLiteral("' is not a valid floating point value.")).toStdU16String())));
  EXPECT_TRUE(text.endsWith(QStringLiteral("(the whole message has 100039 characters)")));
  EXPECT_TRUE(fits);
  EXPECT_TRUE(okInReach);
  EXPECT_EQ(form.RichEdit1->toPlainText(), QStringLiteral("before"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(Responsive());
}

// A run of digits wider than the box cannot wrap at blanks; it is shown
// whole in a scrolling view rather than cut off at the box's edge.
TEST_F(Stress, UnbrokenTextWiderThanTheBoxIsShownWhole) {
  form.Edit1->setText(QString(300, u'1') + u'x');
  bool seen = false, shownWhole = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen = true;
    for (const auto* view : box->findChildren<QPlainTextEdit*>())
      shownWhole = shownWhole || (view->isVisible() && view->toPlainText() == box->text());
    box->done(0);
  });
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  ASSERT_TRUE(seen);
  EXPECT_TRUE(shownWhole);
}

struct ExtremeRow {
  const char* name;
  const char *a, *b, *c;
};

// Test names and failures show the texts, not the pointers' bytes.
void PrintTo(const ExtremeRow& row, std::ostream* os) {
  *os << row.name << " (" << row.a << ", " << row.b << ", " << row.c << ")";
}

class Extreme : public Stress, public testing::WithParamInterface<ExtremeRow> {};

TEST_P(Extreme, SolvePropertiesAndGraphKeepEveryWindowResponsive) {
  const ExtremeRow& row = GetParam();
  form.Edit1->setText(QString::fromUtf8(row.a));
  form.Edit2->setText(QString::fromUtf8(row.b));
  form.Edit3->setText(QString::fromUtf8(row.c));

  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "every row's texts convert";
  EXPECT_FALSE(form.RichEdit1->toPlainText().isEmpty());
  QTest::mouseClick(form.Button4, Qt::LeftButton);
  EXPECT_TRUE(form.RichEdit1->toPlainText().startsWith(QString::fromUtf8("Свойства функции")));

  TfrmGL* graph = PressGraph();
  ASSERT_NE(graph, nullptr);
  // Repaints after a resize and back, as a user dragging the frame would cause.
  graph->resize(400, 300);
  graph->resize(807, 692);
  graph->FormPaint();
  form.repaint();
  EXPECT_TRUE(Responsive());
  graph->close();
  FlushDeletes();
  EXPECT_TRUE(Responsive());
}

INSTANTIATE_TEST_SUITE_P(Coefficients, Extreme,
                         testing::Values(ExtremeRow{"a_1e308", "1e308", "6", "-5"},
                                         ExtremeRow{"a_minus_1e308", "-1e308", "6", "-5"},
                                         ExtremeRow{"a_1e_minus_320", "1e-320", "6", "-5"},
                                         ExtremeRow{"a_1e400", "1e400", "6", "-5"},
                                         ExtremeRow{"all_1e308", "1e308", "1e308", "1e308"},
                                         ExtremeRow{"all_minus_1e308", "-1e308", "-1e308", "-1e308"},
                                         ExtremeRow{"all_1e_minus_320", "1e-320", "1e-320", "1e-320"},
                                         ExtremeRow{"all_1e400", "1e400", "1e400", "1e400"},
                                         ExtremeRow{"b_c_extreme", "1", "1e308", "-1e308"},
                                         // Both roots near 1e16: the x bounds round to one float.
                                         ExtremeRow{"roots_near_1e16", "1", "-2e16", "9.999999999999999e31"},
                                         ExtremeRow{"roots_near_1e16_small_a", "1e-16", "-2", "9.999999999999999e15"}),
                         [](const testing::TestParamInfo<ExtremeRow>& row) { return row.param.name; });

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  quadratic::TApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
