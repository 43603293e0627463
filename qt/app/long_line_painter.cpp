/*
 * Takes over the paint events of line edits and plain-text boxes that hold very long lines, and
 * lays out just a slice of such a line. eventFilter asks Paints whether the widget qualifies and,
 * if so, calls the matching Paint and swallows the event. The line edit's slice is cut round the
 * caret; the text box's is found by adding up character advances from the start of the line. Those
 * advances and the measured widths of long lines are kept in static storage between paints, so a
 * repaint mostly adds up known numbers.
 */
#include "long_line_painter.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <climits>
#include <cmath>
#include <vector>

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
  // Qt draws nothing for this event, so the panel with its background and frame has to be drawn
  // here; a line width of 0 tells the style that the edit has no frame.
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
  // A contents width of 200 pixels gives 416 characters on either side of the caret.
  const qsizetype reach = 2 * static_cast<qsizetype>(contents.width()) + 16;
  qsizetype from = qMax<qsizetype>(0, cursor - reach);
  qsizetype to = qMin(text.size(), cursor + reach);
  // A cut between the two halves of a surrogate pair would draw a broken character, so each end
  // moves outwards by one to take in the whole pair.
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
  // No width is set on the line, so endLayout gives it the whole slice.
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
    // Selection positions count from the start of the text, the layout's from the slice. With
    // `from` at 1000, a selection from 900 to 1100 becomes 0 to 100; one wholly outside the slice
    // ends up with end <= start and is dropped.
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

// --- The output box -------------------------------------------------------

// The box's protected geometry, through member pointers named in a class
// derived from it; no object of that class is ever made.
struct TBoxGeometry : QPlainTextEdit {
  using QPlainTextEdit::blockBoundingRect;
  using QPlainTextEdit::contentOffset;
  using QPlainTextEdit::firstVisibleBlock;
  using QPlainTextEdit::getPaintContext;
};
// The using declarations make the names reachable, but each pointer keeps the type of a
// QPlainTextEdit member, so it can be applied to any box.
constexpr QTextBlock (QPlainTextEdit::*kFirstVisibleBlock)() const = &TBoxGeometry::firstVisibleBlock;
constexpr QRectF (QPlainTextEdit::*kBlockBoundingRect)(const QTextBlock&) const = &TBoxGeometry::blockBoundingRect;
constexpr QPointF (QPlainTextEdit::*kContentOffset)() const = &TBoxGeometry::contentOffset;
constexpr QAbstractTextDocumentLayout::PaintContext (QPlainTextEdit::*kPaintContext)() const =
    &TBoxGeometry::getPaintContext;

// A block's length counts its closing separator, hence the 1 taken off.
bool IsLong(const QTextBlock& block) { return block.length() - 1 > kSteadyCaretLength; }

// Each character's advance in the box's font, measured once; a tab goes on
// to the next tab stop, as Qt's layout takes it.
class TAdvances {
 public:
  TAdvances(const QFont& font, qreal tabStop) : metrics_(font), tabStop_(tabStop > 0 ? tabStop : 80) {
    // The table is shared by all instances and holds one font's advances, one entry per UTF-16
    // unit, with -1 for not yet measured. Making an instance with another font empties it, so two
    // instances with different fonts must not be used side by side.
    if (cachedFont_ != font) {
      cachedFont_ = font;
      table_.assign(0x10000, -1);
    }
  }

  // The pen's x after the character at `at` of `text`, from x; `at` moves
  // past the character (both halves of a pair).
  double Next(const QString& text, qsizetype& at, double x) const {
    const char16_t unit = text.at(at).unicode();
    if (unit == u'\t') {
      ++at;
      // With stops every 80, x = 30 goes to 80, and x = 80 goes on to 160, so a tab always has
      // some width.
      return (std::floor(x / tabStop_) + 1) * tabStop_;
    }
    // A pair is measured as one character and not cached; a lone half falls through to the table.
    if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
      const double advance = metrics_.horizontalAdvance(text.mid(at, 2));
      at += 2;
      return x + advance;
    }
    ++at;
    double& advance = table_[unit];
    if (advance < 0) advance = metrics_.horizontalAdvance(QChar(unit));
    return x + advance;
  }

  double Width(const QString& text) const {
    double x = 0;
    for (qsizetype at = 0; at < text.size();) x = Next(text, at, x);
    return x;
  }

 private:
  QFontMetricsF metrics_;
  double tabStop_;
  static inline QFont cachedFont_;
  static inline std::vector<double> table_;
};

// A long block's line, from the stretch of it that meets [left, right]:
// `origin` is where the line's pen starts in the viewport.
void PaintLongBlock(QPainter& painter, const QPlainTextEdit& box, const QTextBlock& block, QPointF origin, double left,
                    double right, const QAbstractTextDocumentLayout::PaintContext& context) {
  // Walks from the line's start to the first character whose right edge passes `left`, then on
  // until the pen passes `right`. With advances of 10, origin.x() at -1000, left 0 and right 100,
  // the slice starts at character 100 with fromX 1000, and ends after character 111, the last
  // being the extra one. If the line ends before `left`, the slice is empty.
  const QString text = block.text();
  const TAdvances advances(box.document()->defaultFont(), box.document()->defaultTextOption().tabStopDistance());
  qsizetype at = 0;
  double x = 0;
  qsizetype from = 0;
  double fromX = 0;
  while (at < text.size()) {
    const qsizetype here = at;
    const double next = advances.Next(text, at, x);
    if (origin.x() + next > left) {
      from = here;
      fromX = x;
      x = next;
      break;
    }
    x = next;
    from = at;
    fromX = x;
  }
  while (at < text.size() && origin.x() + x <= right) x = advances.Next(text, at, x);
  if (at < text.size()) advances.Next(text, at, x);  // one more for a glyph reaching back
  const QString slice = text.mid(from, at - from);

  QTextLayout layout(slice, box.document()->defaultFont());
  QTextOption option = box.document()->defaultTextOption();
  // The slice must stay on one line, as only one is created, whatever wrapping the document asks
  // for.
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) {
    line.setLeadingIncluded(true);
    line.setPosition(QPointF(0, 0));
  }
  layout.endLayout();
  if (!line.isValid()) return;

  const int position = block.position();
  QList<QTextLayout::FormatRange> selections;
  for (const QAbstractTextDocumentLayout::Selection& range : context.selections) {
    // Document positions become slice positions by taking off the block's start and `from`, then
    // are clipped to the slice.
    const qsizetype start = qMax<qsizetype>(range.cursor.selectionStart() - position - from, 0);
    const qsizetype end = qMin<qsizetype>(range.cursor.selectionEnd() - position - from, slice.size());
    if (end <= start) continue;
    QTextLayout::FormatRange selected;
    selected.start = static_cast<int>(start);
    selected.length = static_cast<int>(end - start);
    selected.format = range.format;
    selections.append(selected);
  }
  const QPointF sliceOrigin(origin.x() + fromX, origin.y());
  layout.draw(&painter, sliceOrigin, selections);
  // A caret just after the slice's last character still counts. A negative cursorPosition gives a
  // negative caret, so nothing is drawn.
  const qsizetype caret = context.cursorPosition - position - from;
  if (!box.isReadOnly() && caret >= 0 && caret <= slice.size() && context.cursorPosition >= position &&
      context.cursorPosition < position + block.length())
    layout.drawCursor(&painter, sliceOrigin, static_cast<int>(caret), box.cursorWidth());
}

// A long line's width, measured again only when its block has changed: a
// sum over ten million characters is some tens of milliseconds.
double LongWidth(const QTextBlock& block, const TAdvances& advances) {
  struct TMeasured {
    const QTextLayout* layout;
    int revision, length;
    double width;
  };
  static std::vector<TMeasured> measured;
  for (const TMeasured& m : measured)
    if (m.layout == block.layout() && m.revision == block.revision() && m.length == block.length()) return m.width;
  // Clearing keeps the list, which is searched from end to end, short; a dropped width is simply
  // measured again.
  if (measured.size() >= 64) measured.clear();
  measured.push_back({block.layout(), block.revision(), block.length(), advances.Width(block.text())});
  return measured.back().width;
}

// The widest line: a long one by its advances, any other by its layout.
double DocumentWidth(const QPlainTextEdit& box) {
  const QTextDocument& document = *box.document();
  const TAdvances advances(document.defaultFont(), document.defaultTextOption().tabStopDistance());
  double widest = 0;
  // Every block is visited, not just those in view, because the scroll bar must reach the end of
  // the widest line anywhere. A block without a laid-out line adds nothing.
  for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
    if (IsLong(block))
      widest = qMax(widest, LongWidth(block, advances));
    else if (block.layout()->lineCount() > 0)
      widest = qMax(widest, block.layout()->lineAt(0).naturalTextWidth());
  }
  return widest + 2 * document.documentMargin();
}

void Paint(QPlainTextEdit& box, const QPaintEvent& event) {
  QScrollBar* bar = box.horizontalScrollBar();
  const double reach = std::ceil(DocumentWidth(box)) - box.viewport()->width();
  // The limit is tested before the cast, since converting a double too large for int is undefined.
  // A document 5001 wide in a viewport of 600 gives a maximum of 4401.
  const int maximum = reach >= INT_MAX ? INT_MAX : qMax(0, static_cast<int>(reach));
  // The range is set before the content offset is read below: a smaller maximum can pull the bar's
  // value back, and with it the offset.
  if (bar->maximum() != maximum) bar->setRange(0, maximum);

  QPainter painter(box.viewport());
  const QRect clip = event.rect();
  painter.setClipRect(clip);
  const QAbstractTextDocumentLayout::PaintContext context = (box.*kPaintContext)();
  painter.setPen(context.palette.text().color());
  const double margin = box.document()->documentMargin();
  QPointF offset = (box.*kContentOffset)();
  painter.setBrushOrigin(offset);
  const int height = box.viewport()->height();
  for (QTextBlock block = (box.*kFirstVisibleBlock)(); block.isValid(); block = block.next()) {
    const QRectF r = (box.*kBlockBoundingRect)(block).translated(offset);
    if (block.isVisible() && r.bottom() >= clip.top() && r.top() <= clip.bottom()) {
      if (IsLong(block)) {
        // QRect::right() is the last pixel inside, so 1 is added to get the edge itself: a clip of
        // 100 pixels from 0 runs to 100, not 99.
        PaintLongBlock(painter, box, block, QPointF(offset.x() + margin, r.top()), clip.left(), clip.right() + 1,
                       context);
      } else {
        // As the box draws a line itself.
        const int position = block.position(), length = block.length();
        QList<QTextLayout::FormatRange> selections;
        for (const QAbstractTextDocumentLayout::Selection& range : context.selections) {
          const int start = range.cursor.selectionStart() - position, end = range.cursor.selectionEnd() - position;
          // A selection begun in an earlier block has a negative start here: for a block at 50,
          // one from 40 to 55 gives start -10 and length 15.
          if (start < length && end > 0 && end > start) selections.append({start, end - start, range.format});
        }
        block.layout()->draw(&painter, offset, selections, clip);
        if (!box.isReadOnly() && context.cursorPosition >= position && context.cursorPosition < position + length)
          block.layout()->drawCursor(&painter, offset, context.cursorPosition - position, box.cursorWidth());
      }
    }
    // The offset moves on for skipped blocks as well, or the later ones would be drawn too high.
    offset.ry() += r.height();
    if (offset.y() > height) break;
  }
}

}  // namespace

// Follows the same blocks from the same offset as Paint, but stops at the first long one or below
// the viewport.
bool TLongLinePainter::Paints(const QPlainTextEdit& box) {
  const int height = box.viewport()->height();
  double y = (box.*kContentOffset)().y();
  for (QTextBlock block = (box.*kFirstVisibleBlock)(); block.isValid() && y <= height; block = block.next()) {
    if (block.isVisible() && IsLong(block)) return true;
    y += (box.*kBlockBoundingRect)(block).height();
  }
  return false;
}

bool TLongLinePainter::Paints(const QLineEdit& edit) {
  // Paint draws text() as it stands, so any other echo mode must stay with Qt, or a password would
  // appear in clear.
  return edit.echoMode() == QLineEdit::Normal && edit.text().size() > kSteadyCaretLength;
}

bool TLongLinePainter::eventFilter(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::Paint) return false;
  // A text box's paint events go to its viewport, so the filter must be installed there, not on
  // the box. Other children of the box, such as scroll bars, fall through and fail the QLineEdit
  // cast.
  if (auto* box = qobject_cast<QPlainTextEdit*>(receiver->parent()); box && receiver == box->viewport()) {
    if (!Paints(*box)) return false;
    Paint(*box, *static_cast<QPaintEvent*>(event));
    return true;
  }
  auto* edit = qobject_cast<QLineEdit*>(receiver);
  if (!edit || !Paints(*edit)) return false;
  Paint(*edit);
  return true;
}

}  // namespace quadratic
