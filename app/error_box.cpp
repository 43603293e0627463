#include "error_box.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QWidget>
#include <climits>

namespace quadratic {

namespace {

// QMessageBox wraps a long text to fit the screen's width but not its
// height, and never inside a word; such a text goes into a scrolling view in
// the label's place, at most half the screen high.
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
  const QFontMetrics metrics(label->font());
  // The label wraps at blanks only: a pasted run of digits wider than the
  // box would be cut off, and a long message would push OK off the screen.
  const QRect byWords = metrics.boundingRect(QRect(0, 0, width, INT_MAX), Qt::TextWordWrap, box.text());
  if (byWords.width() <= width && byWords.height() <= height) return;
  const QRect anywhere = metrics.boundingRect(QRect(0, 0, width, INT_MAX), Qt::TextWrapAnywhere, box.text());

  auto* view = new QPlainTextEdit(&box);
  view->setReadOnly(true);
  view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  view->setPlainText(box.text());
  const int frame = 2 * view->frameWidth() + 2 * static_cast<int>(view->document()->documentMargin());
  view->setFixedSize(width + frame + view->verticalScrollBar()->sizeHint().width(),
                     qMin(height, anywhere.height() + frame + metrics.height()));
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
