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
#include <string>
#include <string_view>

#include "error_box_text.h"

namespace quadratic {

namespace {

QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void ShowErrorBox(QWidget* parent, const QString& title, const QString& message, const QString& description) {
  QMessageBox box(QMessageBox::Critical, title, QString(), QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  if (!description.isEmpty()) box.setAccessibleDescription(description);
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  const TTextArea area = ErrorBoxTextArea(available.width(), available.height());
  const QFontMetrics metrics(label ? label->font() : box.font());
  // Without them there is nothing to measure or to replace: the label shows all.
  const bool measurable = label && grid && screen;

  // QMessageBox wraps a long text to fit the screen's width but not its
  // height, and never inside a word: a pasted run of digits wider than the
  // box would be cut off, and a long message would push OK off the screen.
  const auto bounds = [&](std::u16string_view text, int flags) {
    return metrics.boundingRect(QRect(0, 0, area.width, INT_MAX), flags,
                                QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
  };
  const TErrorBoxContent content = ErrorBoxContent(
      message.toStdU16String(),
      [&](std::u16string_view text) {
        if (!measurable) return true;
        const QRect byWords = bounds(text, Qt::TextWordWrap);
        return byWords.width() <= area.width && byWords.height() <= area.height;
      },
      [&](std::u16string_view text) { return bounds(text, Qt::TextWrapAnywhere).height() <= area.height; });

  const QString text = FromU16(content.text);
  box.setText(text);
  const int index = measurable ? grid->indexOf(label) : -1;
  if (content.form == bfScrollingView && index >= 0) {
    // A view that scrolls, in the label's place, at most half the screen high.
    auto* view = new QPlainTextEdit(&box);
    view->setReadOnly(true);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view->setPlainText(text);
    const int frame = 2 * view->frameWidth() + 2 * static_cast<int>(view->document()->documentMargin());
    view->setFixedSize(
        area.width + frame + view->verticalScrollBar()->sizeHint().width(),
        qMin(area.height, bounds(content.text, Qt::TextWrapAnywhere).height() + frame + metrics.height()));
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    grid->addWidget(view, row, column, rowSpan, columnSpan);
    label->hide();
  }
  box.exec();
}

}  // namespace quadratic
