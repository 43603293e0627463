// The main window TForm1:
//   - labels painted by the window itself in creation order (later over
//     earlier, so the small "2" lies in the gap after "ax"), edit boxes,
//     buttons and the output box at the places of the design, each with its
//     own "MS Sans Serif" font; nothing moves or re-labels them later, but
//     for a change of the monitor's scale, which lays the design out again;
//   - one click handler per command: Solve (Button1Click), Graph
//     (Button2Click), Exit (Button3Click), Properties (Button4Click);
//     Print (Ctrl+P) prints the output box's lines and the graph on a page;
//   - the output box as a list of lines: clear, add line;
//   - the decimal mark, read at start and whenever the regional settings change.
// Owned by the application window, which carries its task-bar button.
// Handlers catch nothing: an exception goes on to the error box.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "main_window_design.h"

class TForm1 {
 public:
  // Made hidden, at 224, 251 in its designed outer size 656 x 455 scaled to
  // the screen's dpi, moved just inside the work area where that is off it.
  TForm1();
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // A label: text painted at its corner in its font.
  struct TLabel {
    int Left, Top;
    std::wstring Caption;
    HFONT Font;
  };

  HWND Handle = nullptr;
  std::array<TLabel, 6> Labels;  // Label1 .. Label6, in painting order
  HWND Edit1 = nullptr, Edit2 = nullptr, Edit3 = nullptr;
  HWND Button1 = nullptr, Button2 = nullptr, Button3 = nullptr;
  HWND RichEdit1 = nullptr;
  HWND Button4 = nullptr;
  int Dpi = 96;  // the design is laid out at this

  void Button1Click();
  void Button3Click();
  void Button2Click();
  void Button4Click();
  void Print();

  // The keys the window takes before its controls do, from the message loop:
  // Tab and Shift+Tab to the next control in the tab order (edit boxes
  // entered with their text selected), Enter on a focused button presses
  // it, Ctrl+P prints. True when the message was taken.
  bool TranslateKey(const MSG& message);

  // The output box's text as lines, without the break after the last.
  std::vector<std::string> OutputLines() const;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  void MakeFonts();
  void DeleteFonts();
  void CreateControls();
  // Fonts, controls and labels at dpi, after a change of the monitor's scale.
  void LayOut(int dpi);
  HWND* ControlHandle(quadratic::TControlId id);
  void FormPaint();

  void OutputClear();
  void OutputAddLine(const std::string& line);
  void ShowLines(const std::vector<std::string>& lines);

  HFONT TitleFont = nullptr, SmallTitleFont = nullptr, EditFont = nullptr, ButtonFont = nullptr;
  HWND SavedFocus = nullptr;  // where the focus goes when the window is activated again
};

// The main window, set by the start-up; Exit closes it through this.
extern TForm1* Form1;
