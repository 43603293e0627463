// The main window TForm1:
//   - the controls of the design with their fonts, places, tab order and
//     start texts; nothing moves or re-labels them later;
//   - one click handler per command: Solve (Button1Click), Graph
//     (Button2Click), Exit (Button3Click), Properties (Button4Click), each a
//     thin call into the core or the graph window;
//   - the output box as a list of lines: clear, add line; the program's own
//     lines are no typing that Ctrl+Z could take back;
//   - Ctrl+P prints the worksheet: the box's lines and the graph;
//   - the decimal mark, read from the locale at start and on every change.
// Handlers catch nothing: an exception goes on to the application's error box.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QPlainTextEdit;

class TForm1 : public QWidget {
 public:
  TForm1();

  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
  QLineEdit *Edit1, *Edit2, *Edit3;
  QPushButton *Button1, *Button2, *Button3;
  QPlainTextEdit* RichEdit1;
  QPushButton* Button4;

  void Button1Click();
  void Button3Click();
  void Button2Click();
  void Button4Click();
  // Ctrl+P: the print dialog, then the worksheet.
  void PrintClick();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void OutputClear();
  void OutputAddLines(const std::vector<std::string>& lines);
  void ShowLines(const std::vector<std::string>& lines);
};

// The main window, set by the start-up; Exit closes it through this.
extern TForm1* Form1;
