#include "main_window.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "application.h"
#include "control_ids.h"
#include "graph_window.h"
#include "number_text.h"
#include "quadratic.h"
#include "random_position.h"
#include "reports.h"

TForm1* Form1 = nullptr;

namespace {

using quadratic::RunHandler;

// Heights are those of the characters, without the internal leading; a
// width of 0 is the font's own.
HFONT MsSansSerif(int fontHeight, bool bold, int averageWidth = 0) {
  return CreateFontW(fontHeight, averageWidth, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                     L"MS Sans Serif");
}

int TextWidth(HDC dc, HFONT font, std::wstring_view text) {
  SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// Where "MS Sans Serif" is missing, its stand-in may run wider than the
// design's font at the same height; such a font is narrowed until the long
// titles fit the widths they were designed with, so no label runs into the
// next. With the real font nothing changes.
HFONT TitleFontFittedToDesign() {
  const struct {
    std::wstring_view text;
    int width;
  } designed[] = {{L"Квадратичная функция", 229}, {L"y = ax  + bx + c", 145}};
  HFONT font = MsSansSerif(-21, true);
  const HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  // Widths scale with the average character width: one measurement gives
  // the answer, the loop only corrects for rounding.
  double scale = 1;
  for (const auto& d : designed) {
    const int width = TextWidth(dc, font, d.text);
    if (width > d.width) scale = std::min(scale, static_cast<double>(d.width) / width);
  }
  if (scale < 1) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    for (int average = static_cast<int>(metrics.tmAveCharWidth * scale); average >= 1; --average) {
      const HFONT narrower = MsSansSerif(-21, true, average);
      bool fits = true;
      for (const auto& d : designed) fits = fits && TextWidth(dc, narrower, d.text) <= d.width;
      SelectObject(dc, old);
      if (fits || average == 1) {
        DeleteObject(font);
        font = narrower;
        break;
      }
      DeleteObject(narrower);
    }
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return font;
}

HWND Control(HWND parent, const wchar_t* kind, DWORD style, DWORD exStyle, int left, int top, int width, int height,
             int id, const wchar_t* text, HFONT font) {
  const HWND control =
      CreateWindowExW(exStyle, kind, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, left, top, width, height, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), quadratic::Instance(), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

HWND MakeEdit(HWND parent, int top, int id, const wchar_t* text, HFONT font) {
  const HWND edit = Control(parent, L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 56, top, 65, 28, id, text, font);
  SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);  // no length limit
  return edit;
}

HWND MakeButton(HWND parent, int left, int top, int width, int id, const wchar_t* text, HFONT font) {
  return Control(parent, L"BUTTON", BS_PUSHBUTTON, 0, left, top, width, 41, id, text, font);
}

std::string TextOf(HWND edit) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
  return quadratic::Utf8(text);
}

}  // namespace

TForm1::TForm1() {
  TitleFont = TitleFontFittedToDesign();
  SmallTitleFont = MsSansSerif(-12, true);
  EditFont = MsSansSerif(-16, false);
  ButtonFont = MsSansSerif(-19, true);
  Label1 = {136, 16, L"Квадратичная функция", TitleFont};
  Label2 = {32, 96, L"a", TitleFont};
  Label3 = {32, 144, L"b", TitleFont};
  Label4 = {32, 192, L"c", TitleFont};
  Label5 = {376, 16, L"y = ax  + bx + c", TitleFont};
  Label6 = {432, 16, L"2", SmallTitleFont};

  quadratic::RegisterProgramClass(quadratic::kMainWindowClass, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS,
                                  reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), WindowProc);
  // Sizeable, with system menu, minimise and maximise boxes; no menu bar.
  Handle =
      CreateWindowExW(0, quadratic::kMainWindowClass, L"Квадратичная функция", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                      224, 251, 656, 455, nullptr, nullptr, quadratic::Instance(), this);
  if (!Handle) throw std::runtime_error("Error creating window");
  quadratic::DecimalMark = quadratic::UserDecimalMark();
}

TForm1::~TForm1() {
  if (Handle) DestroyWindow(Handle);
  for (HFONT font : {TitleFont, SmallTitleFont, EditFont, ButtonFont})
    if (font) DeleteObject(font);
}

// Creation order is the tab order: Edit1 .. Button3, the output box, Button4.
void TForm1::CreateControls() {
  Edit1 = MakeEdit(Handle, 96, quadratic::idEdit1, L"-1", EditFont);
  Edit2 = MakeEdit(Handle, 144, quadratic::idEdit2, L"6", EditFont);
  Edit3 = MakeEdit(Handle, 192, quadratic::idEdit3, L"-5", EditFont);
  Button1 = MakeButton(Handle, 24, 288, 105, quadratic::idButton1, L"Решение", ButtonFont);
  Button2 = MakeButton(Handle, 24, 352, 105, quadratic::idButton2, L"График", ButtonFont);
  Button3 = MakeButton(Handle, 512, 360, 105, quadratic::idButton3, L"Выход", ButtonFont);
  // Both scroll bars always, no wrap; the user may type into it.
  RichEdit1 =
      Control(Handle, L"EDIT",
              ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | ES_NOHIDESEL | WS_VSCROLL | WS_HSCROLL,
              WS_EX_CLIENTEDGE, 168, 96, 449, 233, quadratic::idRichEdit1, L"", EditFont);
  SendMessageW(RichEdit1, EM_SETLIMITTEXT, 0, 0);
  Button4 = MakeButton(Handle, 168, 352, 129, quadratic::idButton4, L"Свойства", ButtonFont);
  SavedFocus = Edit1;
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = quadratic::WindowObject<TForm1>(window, message, lParam);
  if (!form) return DefWindowProcW(window, message, wParam, lParam);
  // A handler that threw has shown its error box and answers 0.
  LRESULT result = 0;
  RunHandler([&] { result = form->Dispatch(message, wParam, lParam); });
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    form->Handle = nullptr;
  }
  return result;
}

LRESULT TForm1::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      CreateControls();
      return 0;
    case WM_PAINT:
      FormPaint();
      return 0;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && lParam) {
        switch (LOWORD(wParam)) {
          case quadratic::idButton1:
            Button1Click();
            return 0;
          case quadratic::idButton2:
            Button2Click();
            return 0;
          case quadratic::idButton3:
            Button3Click();
            return 0;
          case quadratic::idButton4:
            Button4Click();
            return 0;
        }
      }
      break;
    case WM_ACTIVATE:
      // The focus leaves with the window and comes back to the same control.
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(Handle, focus)) SavedFocus = focus;
      } else if (SavedFocus) {
        SetFocus(SavedFocus);
      }
      return 0;
    case WM_NEXTDLGCTL: {
      // A multi-line edit passes Tab on this way, as to a dialog box.
      const HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                       : GetNextDlgTabItem(Handle, GetFocus(), wParam != 0 ? TRUE : FALSE);
      if (next) {
        SetFocus(next);
        if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(next, EM_SETSEL, 0, -1);
      }
      return 0;
    }
    case WM_SETFOCUS:
      if (SavedFocus) SetFocus(SavedFocus);
      return 0;
    case WM_SETTINGCHANGE:
      if (lParam && std::wstring_view(reinterpret_cast<const wchar_t*>(lParam)) == L"intl")
        quadratic::DecimalMark = quadratic::UserDecimalMark();
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(Handle, message, wParam, lParam);
}

// The labels, later over earlier, on the face colour.
void TForm1::FormPaint() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(Handle, &paint);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  const HGDIOBJ old = SelectObject(dc, TitleFont);
  for (const TLabel* label : {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6}) {
    SelectObject(dc, label->Font);
    TextOutW(dc, label->Left, label->Top, label->Caption, static_cast<int>(std::wstring_view(label->Caption).size()));
  }
  SelectObject(dc, old);
  EndPaint(Handle, &paint);
}

// Solve: the box is touched only once every conversion has succeeded.
void TForm1::Button1Click() {
  const std::string a = TextOf(Edit1), b = TextOf(Edit2), c = TextOf(Edit3);
  const quadratic::TSolveOutcome outcome = quadratic::SolveQuadratic(quadratic::Quad, a, b, c);
  ShowLines(quadratic::SolutionReport(quadratic::Quad, outcome, a, b, c));
}

// Exit: the same path as the close box and Alt+F4.
void TForm1::Button3Click() {
  if (Form1 && Form1->Handle) SendMessageW(Form1->Handle, WM_CLOSE, 0, 0);
}

// Graph: the top edge comes from the client width, the left edge from the
// client height, in that order.
void TForm1::Button2Click() {
  auto* graph = new TfrmGL;  // no owner: it is destroyed, and deletes itself, when closed
  RECT client{};
  GetClientRect(Handle, &client);
  const auto width = static_cast<std::uint32_t>(client.right), height = static_cast<std::uint32_t>(client.bottom);
  const int top = static_cast<int>(quadratic::RandomBelow(quadratic::HalfRoundedToEven(width)));
  const int left = static_cast<int>(quadratic::RandomBelow(quadratic::HalfRoundedToEven(height)));
  SetWindowPos(graph->Handle, HWND_TOP, left, top, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(graph->Handle);
}

// Properties: converts nothing, so it cannot fail.
void TForm1::Button4Click() {
  ShowLines(quadratic::PropertiesReport(quadratic::Quad, TextOf(Edit1), TextOf(Edit2), TextOf(Edit3)));
}

void TForm1::OutputClear() { SetWindowTextW(RichEdit1, L""); }

// Every line ends in a line break, so the box's text is exactly the lines.
void TForm1::OutputAddLine(const std::string& line) {
  const int end = GetWindowTextLengthW(RichEdit1);
  SendMessageW(RichEdit1, EM_SETSEL, static_cast<WPARAM>(end), end);
  SendMessageW(RichEdit1, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>((quadratic::Wide(line) + L"\r\n").c_str()));
}

void TForm1::ShowLines(const std::vector<std::string>& lines) {
  OutputClear();
  for (const std::string& line : lines) OutputAddLine(line);
  // The report reads from its first line.
  SendMessageW(RichEdit1, EM_SETSEL, 0, 0);
  SendMessageW(RichEdit1, EM_SCROLLCARET, 0, 0);
  SendMessageW(RichEdit1, WM_HSCROLL, SB_LEFT, 0);
  SendMessageW(RichEdit1, WM_VSCROLL, SB_TOP, 0);
}
