// What a graph window tells the accessibility layer, read through Qt's own
// accessibility API; the bus itself, and the change notices a listening
// screen reader gets, are exercised by atspi_test.py, and what Orca makes of
// it all by orca_test.py.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <vector>

#include "graph_accessible.h"
#include "graph_window.h"
#include "quadratic.h"

namespace {

using quadratic::Quad;

class GraphWindowWords : public testing::Test {
 protected:
  void SetUp() override { Quad = {}; }
  void TearDown() override { Quad = {}; }
};

TEST_F(GraphWindowWords, TheCaptionsOfEveryPaintInDrawingOrder) {
  TfrmGL window;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_NE(window.Context(), nullptr);
  QAccessibleInterface* iface = window.accessibleRoot();
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::Window);
  EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), "График квадратичной функции");

  // The captions as drawn, and as a screen reader is given them: the
  // report's letters and digits ("300", not "3E002").
  const struct {
    const char *name, *a, *b, *c;
    bool narrowX;  // an x extent of [-0, 0] that leaves out the vertex
    std::vector<const char*> captions, words;
  } pictures[] = {
      {"defaults",
       "-1",
       "6",
       "-5",
       false,
       {"y = -1 x^2 + 6 x -5", "C ( 3, 4 )", "A ( 1, 0 )", "B ( 5, 0 )"},
       {"y = -1 x в квадрате + 6 x -5: ветви параболы направлены вниз, ось X она пересекает в точках А и В, "
        "ось Y в точке ( 0, -5 )",
        "Вершина С ( 3, 4 )", "Корень А ( 1, 0 )", "Корень В ( 5, 0 )"}},
      {"E over D",
       "1",
       "2",
       "2",
       false,
       {"y = 1 x^2 + 2 x + 2", "C ( -1, 1 )", "D ( 0, 2 )", "E ( 0, 2 )", "F ( 1, 5 )"},
       {"y = 1 x в квадрате + 2 x + 2: ветви параболы направлены вверх, ось X она не пересекает, "
        "ось Y в точке ( 0, 2 )",
        "Вершина С ( -1, 1 )", "Дополнительная точка D ( 0, 2 )", "Дополнительная точка E ( 0, 2 )",
        "Дополнительная точка F ( 1, 5 )"}},
      // C, E and F are anchored left of the picture and draw nothing.
      {"points outside",
       "1",
       "30",
       "300",
       true,
       {"y = 1 x^2 + 30 x + 300", "D ( 0, 3E002 )"},
       {"y = 1 x в квадрате + 30 x + 300: ветви параболы направлены вверх, ось X она не пересекает, "
        "ось Y в точке ( 0, 300 )",
        "Дополнительная точка D ( 0, 300 )"}},
  };
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.name);
    Quad = {};
    quadratic::SolveQuadratic(Quad, p.a, p.b, p.c);
    if (p.narrowX) {
      Quad.xMax = 0;
      Quad.xMin = -0.0;
    }
    window.FormPaint();
    QStringList captions, words;
    for (const char* caption : p.captions) captions += QString::fromUtf8(caption);
    for (const char* word : p.words) words += QString::fromUtf8(word);
    quadratic::TDrawnPicture drawn;
    drawn.frame.captions = window.DrawnCaptions();
    drawn.frame.view = window.DrawnView();
    EXPECT_EQ(quadratic::ShownCaptions(drawn), captions);
    EXPECT_EQ(iface->text(QAccessible::Description), words.join(u'\n'));
    ASSERT_EQ(iface->childCount(), words.size());
    for (int i = 0; i < iface->childCount(); ++i) {
      EXPECT_EQ(iface->child(i)->role(), QAccessible::StaticText);
      EXPECT_TRUE(iface->child(i)->state().focusable);
      EXPECT_EQ(iface->child(i)->text(QAccessible::Name), words.at(i));
      EXPECT_EQ(iface->indexOfChild(iface->child(i)), i);
      EXPECT_EQ(iface->child(i)->parent(), iface);
    }
  }
}

TEST_F(GraphWindowWords, OnTheApplicationsListOfWindows) {
  TfrmGL window;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
  ASSERT_NE(application, nullptr);
  QAccessibleInterface* iface = window.accessibleRoot();
  const int index = application->indexOfChild(iface);
  ASSERT_GE(index, 0);
  EXPECT_EQ(application->child(index), iface);
  EXPECT_EQ(iface->parent(), application);
}

}  // namespace
