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

// No screen shows more than this of a message, even wrapped anywhere in
// the smallest font; anything longer is shortened without being measured,
// since measuring one long line takes time that grows with its length.
constexpr qsizetype kMeasuredLength = 20000;

bool Hidden(char32_t c) {
  if (c < 0x20 || c == 0x7F) return true;
  switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return false;
  }
}

QString Escape(char32_t c) {
  if (c < 0x20) return QChar(static_cast<char16_t>(0x2400 + c));
  if (c == 0x7F) return QChar(static_cast<char16_t>(0x2421));
  const bool bmp = c <= 0xFFFF;
  return (bmp ? QStringLiteral("\\u") : QStringLiteral("\\U")) +
         QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(bmp ? 4 : 8, u'0');
}

// One code point from i on, and how many UTF-16 units it takes; a lone
// surrogate is a code point of its own.
char32_t CodePointAt(const QString& text, qsizetype i, qsizetype* units) {
  const QChar c = text.at(i);
  if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
    *units = 2;
    return QChar::surrogateToUcs4(c, text.at(i + 1));
  }
  *units = 1;
  return c.unicode();
}

// How many units the first `count` code points take from i on, going
// forward (or, from the end backwards, the last `count`).
qsizetype UnitsOfFirst(const QString& text, qsizetype count) {
  qsizetype i = 0;
  for (qsizetype n = 0; n < count && i < text.size(); ++n) {
    qsizetype units = 1;
    CodePointAt(text, i, &units);
    i += units;
  }
  return i;
}

qsizetype UnitsOfLast(const QString& text, qsizetype count) {
  qsizetype i = text.size();
  for (qsizetype n = 0; n < count && i > 0; ++n) {
    --i;
    if (text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()) --i;
  }
  return text.size() - i;
}

// One a unit, less one for each surrogate pair; a tight loop, since the
// text may be megabytes long.
qsizetype CodePointCount(const QString& text) {
  const QChar* units = text.constData();
  qsizetype pairs = 0;
  for (qsizetype i = 1; i < text.size(); ++i)
    pairs += units[i].isLowSurrogate() && units[i - 1].isHighSurrogate() ? 1 : 0;
  return text.size() - pairs;
}

// QMessageBox wraps a long text to fit the screen's width but not its
// height, and never inside a word; such a text goes into a scrolling view in
// the label's place, at most half the screen high. Returns false, having
// placed nothing, when the text would not fit even there and `last` is not
// set.
bool Place(QMessageBox& box, QWidget* parent, const QString& text, bool last) {
  box.setText(text);
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  if (!label || !grid || !screen) return true;
  const int index = grid->indexOf(label);
  if (index < 0) return true;

  const QRect available = screen->availableGeometry();
  const int width = qMin(500, available.width() / 2);
  const int height = available.height() / 2;
  const QFontMetrics metrics(label->font());
  // The label wraps at blanks only: a pasted run of digits wider than the
  // box would be cut off, and a long message would push OK off the screen.
  const QRect byWords = metrics.boundingRect(QRect(0, 0, width, INT_MAX), Qt::TextWordWrap, text);
  if (byWords.width() <= width && byWords.height() <= height) return true;
  const QRect anywhere = metrics.boundingRect(QRect(0, 0, width, INT_MAX), Qt::TextWrapAnywhere, text);
  if (!last && anywhere.height() > height) return false;

  auto* view = new QPlainTextEdit(&box);
  view->setReadOnly(true);
  view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  view->setPlainText(text);
  const int frame = 2 * view->frameWidth() + 2 * static_cast<int>(view->document()->documentMargin());
  view->setFixedSize(width + frame + view->verticalScrollBar()->sizeHint().width(),
                     qMin(height, anywhere.height() + frame + metrics.height()));
  int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
  grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
  grid->addWidget(view, row, column, rowSpan, columnSpan);
  label->hide();
  return true;
}

}  // namespace

QString VisibleText(const QString& text) {
  qsizetype i = 0, units = 1;
  while (i < text.size() && !Hidden(CodePointAt(text, i, &units))) i += units;
  if (i == text.size()) return text;
  QString visible = text.left(i);
  for (; i < text.size(); i += units) {
    const char32_t c = CodePointAt(text, i, &units);
    if (Hidden(c))
      visible += Escape(c);
    else
      visible += QStringView(text).mid(i, units);
  }
  return visible;
}

QString ShortenedText(const QString& message) {
  const qsizetype head = UnitsOfFirst(message, kShownEnds);
  if (head == message.size() || UnitsOfFirst(message, 2 * kShownEnds) == message.size()) return VisibleText(message);
  const qsizetype tail = UnitsOfLast(message, kShownEnds);
  return VisibleText(message.left(head)) + u'…' + VisibleText(message.right(tail)) +
         QStringLiteral("\n(the whole message has %1 characters)").arg(CodePointCount(message));
}

void ShowErrorBox(QWidget* parent, const QString& title, const QString& message) {
  QMessageBox box(QMessageBox::Critical, title, QString(), QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  if (message.size() > kMeasuredLength || !Place(box, parent, VisibleText(message), false))
    Place(box, parent, ShortenedText(message), true);
  box.exec();
}

}  // namespace quadratic
