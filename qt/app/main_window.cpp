#include "main_window.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>
#include <limits>

#include "application.h"
#include "event_guard.h"
#include "graph_window.h"
#include "main_accessible.h"
#include "number_text.h"
#include "quadratic.h"
#include "random_position.h"
#include "reports.h"
#include "screen_fit.h"

TForm1* Form1 = nullptr;

namespace {

// Heights are those of the characters; fontconfig picks the stand-in face.
QFont MsSansSerif(int pixelHeight, bool bold) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  return font;
}

template <class Control>
Control* Place(QWidget* parent, int left, int top, int width, int height, int fontHeight, bool bold) {
  auto* control = new Control(parent);
  control->setGeometry(left, top, width, height);
  control->setFont(MsSansSerif(fontHeight, bold));
  return control;
}

// The usual stand-in face runs about a quarter wider than the design's font
// at the same height; narrow it until the long titles fit the widths they
// were designed with, so that no label runs into the next.
QFont NarrowedToDesign(QFont font) {
  const struct {
    const char* text;
    int width;
  } designed[] = {{"Квадратичная функция", 229}, {"y = ax  + bx + c", 145}};
  const auto overflows = [&](const QFont& candidate) {
    const QFontMetrics metrics(candidate);
    for (const auto& d : designed)
      if (metrics.horizontalAdvance(QString::fromUtf8(d.text)) > d.width) return true;
    return false;
  };
  // Width scales with the stretch, so one measurement gives the answer and
  // the loop only corrects for rounding: every stretch tried loads font
  // engines, the largest part of start-up.
  const QFontMetrics full(font);
  int stretch = 100;
  for (const auto& d : designed) {
    const int advance = full.horizontalAdvance(QString::fromUtf8(d.text));
    if (advance > d.width) stretch = std::min(stretch, 100 * d.width / advance);
  }
  stretch = std::max(stretch, 51);
  font.setStretch(stretch);
  while (stretch > 51 && overflows(font)) font.setStretch(--stretch);
  return font;
}

// Labels size themselves to their text from the designed top-left corner.
QLabel* MakeLabel(QWidget* parent, int left, int top, const char* text, const QFont& font) {
  auto* label = new QLabel(parent);
  label->move(left, top);
  label->setFont(font);
  label->setTextFormat(Qt::PlainText);  // keeps the two blanks after "ax"
  label->setText(QString::fromUtf8(text));
  label->adjustSize();
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, int top, const char* text) {
  auto* edit = Place<QLineEdit>(parent, 56, top, 65, 28, 16, false);
  edit->setMaxLength(std::numeric_limits<int>::max());  // no length limit
  edit->setText(QString::fromUtf8(text));
  return edit;
}

QPushButton* MakeButton(QWidget* parent, int left, int top, int width, const char* text) {
  auto* button = Place<QPushButton>(parent, left, top, width, 41, 19, true);
  button->setText(QString::fromUtf8(text));
  button->setAutoDefault(false);
  return button;
}

std::string TextOf(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

TForm1::TForm1() {
  setWindowTitle(QString::fromUtf8("Квадратичная функция"));

  // Creation order is painting order: the small "2" lies over the gap that
  // Label5 leaves after "ax".
  const QFont title = NarrowedToDesign(MsSansSerif(21, true));
  Label1 = MakeLabel(this, 136, 16, "Квадратичная функция", title);
  Label2 = MakeLabel(this, 32, 96, "a", title);
  Label3 = MakeLabel(this, 32, 144, "b", title);
  Label4 = MakeLabel(this, 32, 192, "c", title);
  Label5 = MakeLabel(this, 376, 16, "y = ax  + bx + c", title);
  Label6 = MakeLabel(this, 432, 16, "2", MsSansSerif(12, true));
  Edit1 = MakeEdit(this, 96, "-1");
  Edit2 = MakeEdit(this, 144, "6");
  Edit3 = MakeEdit(this, 192, "-5");
  Button1 = MakeButton(this, 24, 288, 105, "Решение");
  Button2 = MakeButton(this, 24, 352, 105, "График");
  Button3 = MakeButton(this, 512, 360, 105, "Выход");
  RichEdit1 = Place<QPlainTextEdit>(this, 168, 96, 449, 233, 16, false);
  RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
  RichEdit1->setTabChangesFocus(true);
  Button4 = MakeButton(this, 168, 352, 129, "Свойства");
  // The window's own font, which no text uses, once every control has its
  // own: set before them, it is the one each edit box lays out its text
  // with while it is being made, which costs a font engine of its own.
  setFont(MsSansSerif(11, false));

  setTabOrder(Edit1, Edit2);
  setTabOrder(Edit2, Edit3);
  setTabOrder(Edit3, Button1);
  setTabOrder(Button1, Button2);
  setTabOrder(Button2, Button3);
  setTabOrder(Button3, RichEdit1);
  setTabOrder(RichEdit1, Button4);
  Edit1->setFocus();
  Edit1->selectAll();  // as entering it by Tab does: typing replaces the text

  const auto bind = [this](QPushButton* button, void (TForm1::*handler)()) {
    connect(button, &QPushButton::clicked, this,
            [this, handler] { quadratic::RunHandler([&] { (this->*handler)(); }); });
  };
  bind(Button1, &TForm1::Button1Click);
  bind(Button2, &TForm1::Button2Click);
  bind(Button3, &TForm1::Button3Click);
  bind(Button4, &TForm1::Button4Click);

  resize(648, 428);
  move(224, 251);
  if (const QScreen* s = screen()) move(quadratic::InsideArea(frameGeometry(), s->availableGeometry()));
  quadratic::DescribeMainWindow(*this);
  quadratic::DecimalMark = quadratic::DecimalMarkOf(QLocale::system());
}

// Solve: the box is touched only once every conversion has succeeded.
void TForm1::Button1Click() {
  const std::string a = TextOf(Edit1), b = TextOf(Edit2), c = TextOf(Edit3);
  const quadratic::TSolveOutcome outcome = quadratic::SolveQuadratic(quadratic::Quad, a, b, c);
  ShowLines(quadratic::SolutionReport(quadratic::Quad, outcome, a, b, c));
}

// Exit.
void TForm1::Button3Click() {
  if (Form1) Form1->close();
}

// Graph: the top edge comes from the client width, the left edge from the
// client height, in that order.
void TForm1::Button2Click() {
  auto* graph = new TfrmGL;  // no owner: it deletes itself when closed
  // Widget sizes are never negative.
  const int top =
      static_cast<int>(quadratic::RandomBelow(quadratic::HalfRoundedToEven(static_cast<std::uint32_t>(width()))));
  const int left =
      static_cast<int>(quadratic::RandomBelow(quadratic::HalfRoundedToEven(static_cast<std::uint32_t>(height()))));
  graph->setFramePosition(QPoint(left, top));
  quadratic::KeepInsideScreen(*graph);
  graph->show();
  graph->raise();
  graph->requestActivate();
}

// Properties: converts nothing, so it cannot fail.
void TForm1::Button4Click() {
  ShowLines(quadratic::PropertiesReport(quadratic::Quad, TextOf(Edit1), TextOf(Edit2), TextOf(Edit3)));
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) quadratic::DecimalMark = quadratic::DecimalMarkOf(QLocale::system());
  QWidget::changeEvent(event);
}

void TForm1::OutputClear() { RichEdit1->clear(); }

// Every line ends in a line break, so the box's text is exactly the lines.
void TForm1::OutputAddLine(const std::string& line) {
  QTextCursor cursor(RichEdit1->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QString::fromStdString(line) + u'\n');
}

void TForm1::ShowLines(const std::vector<std::string>& lines) {
  OutputClear();
  for (const std::string& line : lines) OutputAddLine(line);
  // The report reads from its first line.
  RichEdit1->moveCursor(QTextCursor::Start);
  RichEdit1->verticalScrollBar()->setValue(0);
  RichEdit1->horizontalScrollBar()->setValue(0);
}
