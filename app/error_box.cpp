#include "error_box.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWidget>
#include <climits>

namespace quadratic {

namespace {

// QMessageBox wraps a long text to fit the screen's width but not its
// height; past half the screen's height the text goes into a scrolling view
// in the label's place.
void KeepToScreen(QMessageBox& box, QWidget* parent) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  if (!label || !grid || !screen) return;
  const int index = grid->indexOf(label);
  if (index < 0) return;

  const QRect available = screen->availableGeometry();
  const int width = qMin(500, available.width() / 2);
  const int height = available.height() / 2;
  const QRect needed =
      QFontMetrics(label->font()).boundingRect(QRect(0, 0, width, INT_MAX), Qt::TextWrapAnywhere, box.text());
  if (needed.height() <= height) return;

  auto* view = new QPlainTextEdit(&box);
  view->setReadOnly(true);
  view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  view->setPlainText(box.text());
  view->setFixedSize(width, height);
  int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
  grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
  grid->addWidget(view, row, column, rowSpan, columnSpan);
  label->hide();
}

}  // namespace

void ShowErrorBox(QWidget* parent, const QString& title, const QString& message) {
  QMessageBox box(QMessageBox::Critical, title, QString(), QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.setText(message);
  KeepToScreen(box, parent);
  box.exec();
}

}  // namespace quadratic
