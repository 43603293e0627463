// What a graph window tells the accessibility layer, read through Qt's own
// accessibility API; the bus itself, and the change notices a listening
// screen reader gets, are exercised by atspi_test.py.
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

  const struct {
    const char *name, *a, *b, *c;
    bool narrowX;  // an x extent of [-0, 0] that leaves out the vertex
    std::vector<const char*> captions;
  } pictures[] = {
      {"defaults", "-1", "6", "-5", false, {"y = -1 x^2 + 6 x -5", "C ( 3, 4 )", "A ( 1, 0 )", "B ( 5, 0 )"}},
      {"E over D",
       "1",
       "2",
       "2",
       false,
       {"y = 1 x^2 + 2 x + 2", "C ( -1, 1 )", "D ( 0, 2 )", "E ( 0, 2 )", "F ( 1, 5 )"}},
      // C, E and F are anchored left of the picture and draw nothing.
      {"points outside", "1", "30", "300", true, {"y = 1 x^2 + 30 x + 300", "D ( 0, 3E002 )"}},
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
    QStringList expected;
    for (const char* caption : p.captions) expected += QString::fromUtf8(caption);
    EXPECT_EQ(iface->text(QAccessible::Description), expected.join(u'\n'));
    ASSERT_EQ(iface->childCount(), expected.size());
    for (int i = 0; i < iface->childCount(); ++i) {
      EXPECT_EQ(iface->child(i)->role(), QAccessible::StaticText);
      EXPECT_EQ(iface->child(i)->text(QAccessible::Name), expected.at(i));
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
