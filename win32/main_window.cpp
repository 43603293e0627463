#include "main_window.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "application.h"
#include "commands.h"
#include "control_ids.h"
#include "graph_window.h"
#include "main_window_design.h"
#include "number_text.h"
#include "quadratic.h"
#include "screen_fit.h"
#include "screen_scale.h"
#include "worksheet_print.h"

TForm1* Form1 = nullptr;

namespace {

using quadratic::kMainControls;
using quadratic::RunShowingError;
using quadratic::TControlDesign;

// Heights are those of the characters, without the internal leading, at
// the design's 96 dpi; a width of 0 is the font's own.
HFONT DesignFont(int fontHeight, bool bold, int dpi, int averageWidth = 0) {
  return CreateFontW(quadratic::ScaledToDpi(fontHeight, dpi), averageWidth, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE,
                     FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, quadratic::Wide(quadratic::kMainForm.fontFace).c_str());
}
HFONT DesignFont(const TControlDesign& control, int dpi, int averageWidth = 0) {
  return DesignFont(control.fontHeight, control.bold, dpi, averageWidth);
}

int TextWidth(HDC dc, HFONT font, std::string_view text) {
  SelectObject(dc, font);
  const std::wstring wide = quadratic::Wide(text);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.data(), static_cast<int>(wide.size()), &size);
  return size.cx;
}

// A width at dpi in pixels of the design, rounded up: it fits a designed
// width exactly when it fits that width scaled.
int DesignWidth(int pixels, int dpi) { return (pixels * quadratic::kDesignDpi + dpi - 1) / dpi; }

// Where "MS Sans Serif" is missing its stand-in may run wider than the
// design's font; such a font is narrowed, by its average character width,
// until the long titles fit their designed widths. With the real font
// nothing changes.
HFONT TitleFontFittedToDesign(int dpi) {
  const TControlDesign& title = kMainControls[quadratic::ciLabel1];
  HFONT font = DesignFont(title, dpi);
  const HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int full = metrics.tmAveCharWidth;
  const int average = quadratic::FittedWidthSetting(full, 1, [&](int setting, std::string_view text) {
    if (setting == full) return DesignWidth(TextWidth(dc, font, text), dpi);
    const HFONT narrower = DesignFont(title, dpi, setting);
    const int width = TextWidth(dc, narrower, text);
    SelectObject(dc, old);
    DeleteObject(narrower);
    return DesignWidth(width, dpi);
  });
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  if (average == full) return font;
  DeleteObject(font);
  return DesignFont(title, dpi, average);
}

// A control's place in its window at dpi.
RECT PlaceOf(const TControlDesign& design, int dpi) {
  using quadratic::ScaledToDpi;
  return {ScaledToDpi(design.left, dpi), ScaledToDpi(design.top, dpi), ScaledToDpi(design.width, dpi),
          ScaledToDpi(design.height, dpi)};
}

HWND Control(HWND parent, const TControlDesign& design, int dpi, const wchar_t* kind, DWORD style, DWORD exStyle,
             int id, HFONT font) {
  const RECT place = PlaceOf(design, dpi);  // left, top, width, height
  const HWND control =
      CreateWindowExW(exStyle, kind, quadratic::Wide(design.text).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | style,
                      place.left, place.top, place.right, place.bottom, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), quadratic::Instance(), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

std::string TextOf(HWND edit) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
  return quadratic::Utf8(text);
}

constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

}  // namespace

TForm1::TForm1() {
  using namespace quadratic;
  Dpi = SystemDpi();
  MakeFonts();

  RegisterProgramClass(kMainWindowClass, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS,
                       reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), WindowProc);
  // Sizeable, with system menu, minimise and maximise boxes; no menu bar.
  // The design's frame at this dpi, kept inside the work area.
  const TRect designed{ScaledToDpi(kMainForm.left, Dpi), ScaledToDpi(kMainForm.top, Dpi),
                       ScaledToDpi(kMainForm.width, Dpi), ScaledToDpi(kMainForm.height, Dpi)};
  const RECT frame{designed.left, designed.top, designed.left + designed.width, designed.top + designed.height};
  const RECT work = WorkAreaNear(frame);
  const TPoint corner = InsideArea(designed, {work.left, work.top, work.right - work.left, work.bottom - work.top});
  Handle = CreateWindowExW(0, kMainWindowClass, Wide(kMainForm.caption).c_str(), kStyle, corner.x, corner.y,
                           designed.width, designed.height, ApplicationWindow(), nullptr, Instance(), this);
  if (!Handle) throw std::runtime_error("Error creating window");
  // Made on a monitor of another scale than the system's.
  if (const int dpi = DpiOf(Handle); dpi != Dpi) {
    LayOut(dpi);
    SetWindowPos(Handle, nullptr, 0, 0, ScaledToDpi(kMainForm.width, dpi), ScaledToDpi(kMainForm.height, dpi),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  DecimalMark = UserDecimalMark();
}

TForm1::~TForm1() {
  if (Handle) DestroyWindow(Handle);
  DeleteFonts();
}

void TForm1::MakeFonts() {
  using namespace quadratic;
  TitleFont = TitleFontFittedToDesign(Dpi);
  SmallTitleFont = DesignFont(kMainControls[ciLabel6], Dpi);
  EditFont = DesignFont(kMainControls[ciEdit1], Dpi);
  ButtonFont = DesignFont(kMainControls[ciButton1], Dpi);
  for (std::size_t i = 0; i < Labels.size(); ++i) {
    const TControlDesign& label = kMainControls[ciLabel1 + i];
    Labels[i] = {ScaledToDpi(label.left, Dpi), ScaledToDpi(label.top, Dpi), Wide(label.text),
                 i == ciLabel6 ? SmallTitleFont : TitleFont};
  }
}

void TForm1::DeleteFonts() {
  for (HFONT& font : {std::ref(TitleFont), std::ref(SmallTitleFont), std::ref(EditFont), std::ref(ButtonFont)}) {
    if (font) DeleteObject(font);
    font = nullptr;
  }
}

// Created in tab order, which is the order Tab walks them in.
void TForm1::CreateControls() {
  using namespace quadratic;
  for (const TControlId id : TabOrder()) {
    const TControlDesign& design = kMainControls[id];
    const int controlId = ControlIdOf(id);
    HWND control = nullptr;
    switch (design.kind) {
      case ckEdit:
        control = Control(Handle, design, Dpi, L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, controlId, EditFont);
        SendMessageW(control, EM_SETLIMITTEXT, 0, 0);  // no length limit
        break;
      case ckButton:
        control = Control(Handle, design, Dpi, L"BUTTON", BS_PUSHBUTTON, 0, controlId, ButtonFont);
        break;
      case ckOutputBox:
        // Both scroll bars always, no wrap; the user may type into it.
        control = Control(
            Handle, design, Dpi, L"EDIT",
            ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | ES_NOHIDESEL | WS_VSCROLL | WS_HSCROLL,
            WS_EX_CLIENTEDGE, controlId, EditFont);
        SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
        break;
      case ckLabel:
        break;
    }
    *ControlHandle(id) = control;
  }
  // The focus starts in Edit1 with its text selected, as Tab enters it:
  // typing replaces the text.
  SendMessageW(Edit1, EM_SETSEL, 0, -1);
  SavedFocus = Edit1;
}

void TForm1::LayOut(int dpi) {
  using namespace quadratic;
  const HFONT old[] = {TitleFont, SmallTitleFont, EditFont, ButtonFont};
  Dpi = dpi;
  MakeFonts();
  for (const TControlId id : TabOrder()) {
    const TControlDesign& design = kMainControls[id];
    const HWND control = *ControlHandle(id);
    if (!control) continue;
    const RECT place = PlaceOf(design, Dpi);
    SetWindowPos(control, nullptr, place.left, place.top, place.right, place.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    const HFONT font = design.kind == ckButton ? ButtonFont : EditFont;
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  // Only now are the old fonts no control's.
  for (const HFONT font : old)
    if (font) DeleteObject(font);
  InvalidateRect(Handle, nullptr, TRUE);
}

HWND* TForm1::ControlHandle(quadratic::TControlId id) {
  using namespace quadratic;
  switch (id) {
    case ciEdit1:
      return &Edit1;
    case ciEdit2:
      return &Edit2;
    case ciEdit3:
      return &Edit3;
    case ciButton1:
      return &Button1;
    case ciButton2:
      return &Button2;
    case ciButton3:
      return &Button3;
    case ciRichEdit1:
      return &RichEdit1;
    case ciButton4:
      return &Button4;
    default:
      return nullptr;
  }
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = quadratic::WindowObject<TForm1>(window, message, lParam);
  if (!form) return DefWindowProcW(window, message, wParam, lParam);
  // A handler that threw has shown its error box and answers 0.
  LRESULT result = 0;
  RunShowingError(window, [&] { result = form->Dispatch(message, wParam, lParam); });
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
        switch (quadratic::CommandOf(LOWORD(wParam))) {
          case quadratic::cmSolve:
            Button1Click();
            return 0;
          case quadratic::cmGraph:
            Button2Click();
            return 0;
          case quadratic::cmExit:
            Button3Click();
            return 0;
          case quadratic::cmProperties:
            Button4Click();
            return 0;
          case quadratic::cmNone:
            break;
        }
      } else if (HIWORD(wParam) == 1 && LOWORD(wParam) == quadratic::idPrint) {
        Print();
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      // The application minimises, and its windows go with it.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        ShowWindow(quadratic::ApplicationWindow(), SW_MINIMIZE);
        return 0;
      }
      break;
    case WM_DPICHANGED: {
      // Moved to a monitor of another scale, or its scale changed.
      LayOut(HIWORD(wParam));
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(Handle, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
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
  for (const TLabel& label : Labels) {
    SelectObject(dc, label.Font);
    TextOutW(dc, label.Left, label.Top, label.Caption.c_str(), static_cast<int>(label.Caption.size()));
  }
  SelectObject(dc, old);
  EndPaint(Handle, &paint);
}

// Solve: the box is touched only once every conversion has succeeded.
void TForm1::Button1Click() {
  const std::string a = TextOf(Edit1), b = TextOf(Edit2), c = TextOf(Edit3);
  ShowLines(quadratic::SolveCommand(quadratic::Quad, {a, b, c}));
}

// Exit: the same path as the close box and Alt+F4.
void TForm1::Button3Click() {
  if (Form1 && Form1->Handle) SendMessageW(Form1->Handle, WM_CLOSE, 0, 0);
}

// Graph: a new window at the generator's next place, drawn from the client
// size and scaled back to the screen in pixels of the design.
void TForm1::Button2Click() {
  using quadratic::ScaledFromDpi, quadratic::ScaledToDpi;
  // Its Ctrl+P prints the box's lines, as Ctrl+P here does, while there is a
  // main window. It is destroyed, and deletes itself, when closed.
  auto* graph = new TfrmGL([] { return Form1 ? Form1->OutputLines() : std::vector<std::string>{}; });
  RECT client{};
  GetClientRect(Handle, &client);
  const quadratic::TScreenPoint place =
      quadratic::NextGraphPlace(static_cast<std::uint32_t>(ScaledFromDpi(client.right, Dpi)),
                                static_cast<std::uint32_t>(ScaledFromDpi(client.bottom, Dpi)));
  graph->PlaceAt({ScaledToDpi(place.left, Dpi), ScaledToDpi(place.top, Dpi)});
  SetForegroundWindow(graph->Handle);
}

// Properties: converts nothing, so it cannot fail.
void TForm1::Button4Click() {
  const std::string a = TextOf(Edit1), b = TextOf(Edit2), c = TextOf(Edit3);
  ShowLines(quadratic::PropertiesCommand(quadratic::Quad, {a, b, c}));
}

bool TForm1::TranslateKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || (message.hwnd != Handle && !IsChild(Handle, message.hwnd))) return false;
  const bool control = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0, shift = GetKeyState(VK_SHIFT) < 0;
  switch (message.wParam) {
    case VK_TAB:
      // Here rather than in the dialog manager, which would give a button it
      // enters the default button's frame, and the window has none.
      if (control || alt) return false;
      if (SendMessageW(message.hwnd, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message)) &
          (DLGC_WANTTAB | DLGC_WANTALLKEYS))
        return false;  // the output box passes Tab on by itself
      SendMessageW(Handle, WM_NEXTDLGCTL, shift ? 1 : 0, FALSE);
      return true;
    case VK_RETURN:
      for (const HWND button : {Button1, Button2, Button3, Button4}) {
        if (message.hwnd != button || control || alt || shift) continue;
        SendMessageW(Handle, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
        return true;
      }
      return false;
    case 'P':
      if (!control || alt || shift) return false;
      // Through the window procedure, which shows what a failure throws.
      SendMessageW(Handle, WM_COMMAND, MAKEWPARAM(quadratic::idPrint, 1), 0);
      return true;
  }
  return false;
}

std::vector<std::string> TForm1::OutputLines() const {
  std::vector<std::string> lines;
  const std::string text = TextOf(RichEdit1);
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::size_t stop = end > start && text[end - 1] == '\r' ? end - 1 : end;
    lines.push_back(text.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}

// Print: the box's lines as they stand and the graph of Quad on one page.
void TForm1::Print() { quadratic::PrintWorksheet(Handle, OutputLines()); }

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
