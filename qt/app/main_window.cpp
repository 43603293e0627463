#include "main_window.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "application.h"
#include "caret_blink.h"
#include "commands.h"
#include "event_guard.h"
#include "focus_ring.h"
#include "graph_window.h"
#include "keep_inside_screen.h"
#include "main_accessible.h"
#include "main_window_design.h"
#include "number_text.h"
#include "quadratic.h"
#include "worksheet_print.h"

TForm1* Form1 = nullptr;

namespace {

using quadratic::kMainControls;
using quadratic::TControlDesign;

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The design's face at the height of its characters; fontconfig picks the
// stand-in face.
QFont DesignFont(int fontHeight, bool bold) {
  QFont font(Text(quadratic::kMainForm.fontFace));
  font.setPixelSize(-fontHeight);
  font.setBold(bold);
  return font;
}
QFont DesignFont(const TControlDesign& control) { return DesignFont(control.fontHeight, control.bold); }

// The title font narrowed, where its stand-in runs wider than the design's
// face, until the long titles fit their designed widths.
QFont NarrowedToDesign(QFont font) {
  const QFontMetrics full(font);
  const int stretch = quadratic::FittedWidthSetting(100, 51, [&](int setting, std::string_view text) {
    if (setting == 100) return full.horizontalAdvance(Text(text));
    QFont candidate = font;
    candidate.setStretch(setting);
    return QFontMetrics(candidate).horizontalAdvance(Text(text));
  });
  font.setStretch(stretch);
  return font;
}

template <class Control>
Control* Place(QWidget* parent, const TControlDesign& design) {
  auto* control = new Control(parent);
  control->setGeometry(design.left, design.top, design.width, design.height);
  control->setFont(DesignFont(design));
  return control;
}

// Labels size themselves to their text from the designed top-left corner.
QLabel* MakeLabel(QWidget* parent, const TControlDesign& design, const QFont& font) {
  auto* label = new QLabel(parent);
  label->move(design.left, design.top);
  label->setFont(font);
  label->setTextFormat(Qt::PlainText);  // keeps the two blanks after "ax"
  label->setText(Text(design.text));
  label->adjustSize();
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const TControlDesign& design) {
  auto* edit = Place<QLineEdit>(parent, design);
  edit->setMaxLength(std::numeric_limits<int>::max());  // no length limit
  edit->setText(Text(design.text));
  return edit;
}

QPushButton* MakeButton(QWidget* parent, const TControlDesign& design) {
  auto* button = Place<QPushButton>(parent, design);
  button->setText(Text(design.text));
  button->setAutoDefault(false);
  return button;
}

// Both scroll bars always, no wrap; the user may type into it.
QPlainTextEdit* MakeOutputBox(QWidget* parent, const TControlDesign& design) {
  auto* box = Place<QPlainTextEdit>(parent, design);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setTabChangesFocus(true);
  return box;
}

std::string TextOf(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

TForm1::TForm1() {
  using namespace quadratic;
  setWindowTitle(Text(kMainForm.caption));

  // Creation order is painting order: the small "2" lies over the gap that
  // Label5 leaves after "ax".
  const QFont title = NarrowedToDesign(DesignFont(kMainControls[ciLabel1]));
  Label1 = MakeLabel(this, kMainControls[ciLabel1], title);
  Label2 = MakeLabel(this, kMainControls[ciLabel2], title);
  Label3 = MakeLabel(this, kMainControls[ciLabel3], title);
  Label4 = MakeLabel(this, kMainControls[ciLabel4], title);
  Label5 = MakeLabel(this, kMainControls[ciLabel5], title);
  Label6 = MakeLabel(this, kMainControls[ciLabel6], DesignFont(kMainControls[ciLabel6]));
  Edit1 = MakeEdit(this, kMainControls[ciEdit1]);
  Edit2 = MakeEdit(this, kMainControls[ciEdit2]);
  Edit3 = MakeEdit(this, kMainControls[ciEdit3]);
  Button1 = MakeButton(this, kMainControls[ciButton1]);
  Button2 = MakeButton(this, kMainControls[ciButton2]);
  Button3 = MakeButton(this, kMainControls[ciButton3]);
  RichEdit1 = MakeOutputBox(this, kMainControls[ciRichEdit1]);
  Button4 = MakeButton(this, kMainControls[ciButton4]);
  // The window's own font, which no text uses, once every control has its
  // own: set before them, it is the one each edit box lays out its text
  // with while it is being made, which costs a font engine of its own.
  setFont(DesignFont(kMainForm.fontHeight, false));

  const std::array<QWidget*, kControlCount> controls = {Label1, Label2, Label3,  Label4,  Label5,  Label6,    Edit1,
                                                        Edit2,  Edit3,  Button1, Button2, Button3, RichEdit1, Button4};
  constexpr auto order = TabOrder();
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(controls[order[i - 1]], controls[order[i]]);
  Edit1->setFocus();
  Edit1->selectAll();  // as entering it by Tab does: typing replaces the text

  for (std::size_t i = 0; i < kControlCount; ++i) {
    void (TForm1::*handler)() = nullptr;
    switch (kMainControls[i].onClick) {
      case cmSolve:
        handler = &TForm1::Button1Click;
        break;
      case cmGraph:
        handler = &TForm1::Button2Click;
        break;
      case cmExit:
        handler = &TForm1::Button3Click;
        break;
      case cmProperties:
        handler = &TForm1::Button4Click;
        break;
      case cmNone:
        continue;
    }
    connect(static_cast<QPushButton*>(controls[i]), &QPushButton::clicked, this,
            [this, handler] { RunParkingError([&] { (this->*handler)(); }); });
  }

  auto* print = new QShortcut(QKeySequence::Print, this);
  connect(print, &QShortcut::activated, this, [this] { RunParkingError([this] { PrintClick(); }); });

  resize(kMainForm.clientWidth, kMainForm.clientHeight);
  move(kMainForm.left, kMainForm.top);
  if (const QScreen* s = screen()) move(InsideArea(frameGeometry(), s->availableGeometry()));
  DescribeMainWindow(*this, controls);
  new TFocusRing(this);
  DecimalMark = DecimalMarkOf(QLocale::system());
}

// Solve: the box is touched only once every conversion has succeeded.
void TForm1::Button1Click() {
  const std::string a = TextOf(Edit1), b = TextOf(Edit2), c = TextOf(Edit3);
  ShowLines(quadratic::SolveCommand(quadratic::Quad, {a, b, c}));
  quadratic::AnnounceResult(*this, quadratic::cmSolve);
}

// Exit.
void TForm1::Button3Click() {
  if (Form1) Form1->close();
}

// Graph: a new window at the generator's next place.
void TForm1::Button2Click() {
  // No owner: it deletes itself when closed. Its worksheet prints this
  // window's lines while there is one.
  auto* graph = new TfrmGL([form = QPointer<TForm1>(this)] {
    return form ? quadratic::WorksheetLinesOf(*form->RichEdit1->document()) : QStringList();
  });
  // Widget sizes are never negative.
  const quadratic::TScreenPoint place =
      quadratic::NextGraphPlace(static_cast<std::uint32_t>(width()), static_cast<std::uint32_t>(height()));
  graph->setFramePosition(QPoint(place.left, place.top));
  quadratic::KeepInsideScreen(*graph);
  graph->show();
  graph->raise();
  graph->requestActivate();
}

// Properties: converts nothing, so it cannot fail.
void TForm1::Button4Click() {
  const std::string a = TextOf(Edit1), b = TextOf(Edit2), c = TextOf(Edit3);
  ShowLines(quadratic::PropertiesCommand(quadratic::Quad, {a, b, c}));
  quadratic::AnnounceResult(*this, quadratic::cmProperties);
}

void TForm1::PrintClick() {
  quadratic::PrintWorksheet(quadratic::WorksheetLinesOf(*RichEdit1->document()), quadratic::Quad, this);
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) quadratic::DecimalMark = quadratic::DecimalMarkOf(QLocale::system());
  QWidget::changeEvent(event);
}

void TForm1::OutputClear() { RichEdit1->clear(); }

// Every line ends in a line break, so the box's text is exactly the lines.
// All of them go in as one edit: the box lays out each line once, when it
// is shown, not again for every line added after it. A line that the box
// paints itself (TLongLinePainter) is still laid out by Qt for the caret
// and the scroll bars; it is told not to shape it, which halves that cost
// and changes nothing drawn.
void TForm1::OutputAddLines(const std::vector<std::string>& lines) {
  QTextCursor cursor(RichEdit1->document());
  cursor.movePosition(QTextCursor::End);
  const QTextCharFormat plain = cursor.charFormat();
  QTextCharFormat unshaped = plain;
  unshaped.setFontStyleStrategy(QFont::PreferNoShaping);
  cursor.beginEditBlock();
  for (const std::string& line : lines) {
    const QString text = QString::fromStdString(line);
    if (text.size() > quadratic::kSteadyCaretLength) {
      cursor.insertText(text, unshaped);
      cursor.insertText(QStringLiteral("\n"), plain);
    } else {
      cursor.insertText(text + u'\n', plain);
    }
  }
  cursor.endEditBlock();
}

void TForm1::ShowLines(const std::vector<std::string>& lines) {
  // The program's lines are no typing of the user's: nothing of the fill
  // goes on the undo stack, and what was typed before it goes with it.
  QTextDocument* document = RichEdit1->document();
  document->setUndoRedoEnabled(false);
  OutputClear();
  OutputAddLines(lines);
  document->setUndoRedoEnabled(true);
  // The report reads from its first line.
  RichEdit1->moveCursor(QTextCursor::Start);
  RichEdit1->verticalScrollBar()->setValue(0);
  RichEdit1->horizontalScrollBar()->setValue(0);
}
