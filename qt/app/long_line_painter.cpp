#include "long_line_painter.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include "caret_blink.h"

namespace quadratic {

namespace {

// QLineEdit's own margin inside the style's contents rectangle.
constexpr int kHorizontalMargin = 2;

void Paint(QLineEdit& edit) {
  QPainter painter(&edit);
  QStyle* style = edit.style();
  QStyleOptionFrame panel;
  panel.initFrom(&edit);
  panel.rect = edit.rect();
  panel.lineWidth = edit.hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &edit) : 0;
  panel.midLineWidth = 0;
  panel.state |= QStyle::State_Sunken;
  if (edit.isReadOnly()) panel.state |= QStyle::State_ReadOnly;
  panel.features = QStyleOptionFrame::None;
  style->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, &edit);

  // The same rectangles as QLineEdit's own paint, which measures the whole
  // text only for its height.
  const QRect contents =
      style->subElementRect(QStyle::SE_LineEditContents, &panel, &edit).marginsRemoved(edit.textMargins());
  painter.setClipRect(contents);

  // Every glyph is at least a pixel wide or a mark on one, so this many
  // characters either side of the caret cover the box whatever the scroll.
  const QString& text = edit.text();
  const qsizetype cursor = edit.cursorPosition();
  const qsizetype reach = 2 * static_cast<qsizetype>(contents.width()) + 16;
  qsizetype from = qMax<qsizetype>(0, cursor - reach);
  qsizetype to = qMin(text.size(), cursor + reach);
  if (from > 0 && text.at(from).isLowSurrogate()) --from;
  if (to < text.size() && text.at(to).isLowSurrogate()) ++to;
  const QString slice = text.mid(from, to - from);

  const QFontMetrics metrics(edit.font());
  const int height = qMax(metrics.boundingRect(slice).height(), metrics.height());
  const QRect line(contents.x() + kHorizontalMargin, contents.y() + (contents.height() - height + 1) / 2,
                   contents.width() - 2 * kHorizontalMargin, height);

  QTextLayout layout(slice, edit.font());
  QTextOption option;
  option.setTextDirection(edit.layoutDirection());
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine textLine = layout.createLine();
  layout.endLayout();
  if (!textLine.isValid()) return;

  // The caret stays in view: the text starts at the left edge while the
  // caret fits there, otherwise the caret stands at the right edge.
  const int caret = static_cast<int>(cursor - from);
  const int caretX = qRound(textLine.cursorToX(caret));
  const int scroll = from == 0 && caretX < line.width() ? 0 : caretX - line.width() + 1;
  const QPointF origin(line.x() - scroll, line.y());

  const QPalette palette = edit.palette();
  QList<QTextLayout::FormatRange> selections;
  if (edit.hasSelectedText()) {
    const qsizetype start = qMax(edit.selectionStart() - from, qsizetype{0});
    const qsizetype end = qMin(edit.selectionEnd() - from, to - from);
    if (end > start) {
      QTextLayout::FormatRange selected;
      selected.start = static_cast<int>(start);
      selected.length = static_cast<int>(end - start);
      selected.format.setBackground(palette.brush(QPalette::Highlight));
      selected.format.setForeground(palette.brush(QPalette::HighlightedText));
      selections.append(selected);
    }
  }
  painter.setPen(palette.text().color());
  layout.draw(&painter, origin, selections, contents);
  if (edit.hasFocus() && !edit.isReadOnly())
    layout.drawCursor(&painter, origin, caret, style->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, &edit));
}

}  // namespace

bool TLongLinePainter::Paints(const QLineEdit& edit) {
  return edit.echoMode() == QLineEdit::Normal && edit.text().size() > kSteadyCaretLength;
}

bool TLongLinePainter::eventFilter(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::Paint) return false;
  auto* edit = qobject_cast<QLineEdit*>(receiver);
  if (!edit || !Paints(*edit)) return false;
  Paint(*edit);
  return true;
}

}  // namespace quadratic
