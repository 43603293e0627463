// The main window TForm1:
//   - labels painted by the window itself in creation order (later over
//     earlier, so the small "2" lies in the gap after "ax"), edit boxes,
//     buttons and the output box at the places of the design, each with its
//     own "MS Sans Serif" font; nothing moves or re-labels them later;
//   - one click handler per command: Solve (Button1Click), Graph
//     (Button2Click), Exit (Button3Click), Properties (Button4Click);
//   - the output box as a list of lines: clear, add line;
//   - the decimal mark, read at start and whenever the regional settings change.
// Handlers catch nothing: an exception goes on to the error box.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "main_window_design.h"

class TForm1 {
 public:
  // Made hidden, at 224, 251 in its designed outer size 656 x 455.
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

  void Button1Click();
  void Button3Click();
  void Button2Click();
  void Button4Click();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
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
