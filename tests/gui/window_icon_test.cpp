// Every window carries the program's icon, and the desktop entry's id names
// the application, so a desktop shell matches the windows to the menu entry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "application.h"
#include "command_line.h"
#include "error_box.h"
#include "graph_window.h"
#include "main_window.h"

namespace {

// IsProgramIcon compares this list with availableSizes() as a whole, so the order counts as well
// as the sizes.
const QList<QSize> kIconSizes = {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64)};

// True when the icon is the program's: every size, each drawn from its own render.
testing::AssertionResult IsProgramIcon(const QIcon& icon) {
  if (icon.availableSizes() != kIconSizes) return testing::AssertionFailure() << "sizes differ";
  for (const QSize& size : kIconSizes) {
    // arg() fills both %1 markers, so 16 gives ":/icons/16x16/apps/...". Both images are converted
    // to one pixel format, because the same picture held in two formats need not compare equal.
    const QImage render = QImage(QStringLiteral(":/icons/%1x%1/apps/org.quadratic.Quadratic.png").arg(size.width()))
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage drawn = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A missing resource loads as a null image, and two null images compare equal. Without the
    // isNull() test an icon with neither file nor pixmap would pass.
    if (render.isNull() || drawn != render) return testing::AssertionFailure() << "differs at " << size.width();
  }
  return testing::AssertionSuccess();
}

TEST(WindowIcon, TheApplicationNamesItsDesktopEntryAndCarriesTheIcon) {
  EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), "org.quadratic.Quadratic");
  EXPECT_STREQ(quadratic::kApplicationId, "org.quadratic.Quadratic");
  EXPECT_TRUE(IsProgramIcon(QGuiApplication::windowIcon()));
}

TEST(WindowIcon, MainWindowGraphWindowAndErrorBoxCarryIt) {
  auto form = std::make_unique<TForm1>();
  form->show();
  EXPECT_TRUE(IsProgramIcon(form->windowIcon())) << "main window";

  auto graph = std::make_unique<TfrmGL>();
  EXPECT_TRUE(IsProgramIcon(graph->icon())) << "graph window";

  bool seen = false;
  QTimer poll;
  poll.setInterval(10);
  // ShowErrorBox has to block while the box is open, so the check runs from a timer inside the
  // box's own event loop. Ticks before the box is visible do nothing; the first one after that
  // stops the timer, checks the icon and accepts the box, which lets the call return.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    poll.stop();
    seen = true;
    EXPECT_TRUE(IsProgramIcon(box->windowIcon())) << "error box";
    box->accept();
  });
  poll.start();
  QTimer giveUp;  // no hang on failure
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [] {
    if (auto* box = QApplication::activeModalWidget()) box->close();
  });
  giveUp.start(10000);
  quadratic::ShowErrorBox(form.get(), QStringLiteral("quadratic"), QStringLiteral("message."));
  // Fails when the box was closed by giveUp or never appeared, in which case the icon check above
  // did not run.
  EXPECT_TRUE(seen);
}

}  // namespace
