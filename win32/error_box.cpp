#include "error_box.h"

#include <windows.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "application.h"
#include "error_box_text.h"

namespace quadratic {

namespace {

std::u16string_view U16(std::wstring_view text) {
  return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

std::wstring_view Wide16(std::u16string_view text) {
  return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

// The message box's font and the room its text has on this screen.
class TMessageMeasure {
 public:
  TMessageMeasure() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    area_ = ErrorBoxTextArea(work.right - work.left, work.bottom - work.top);
    dc_ = GetDC(nullptr);
    font_ = CreateFontIndirectW(&metrics.lfMessageFont);
    old_ = SelectObject(dc_, font_);
    TEXTMETRICW text{};
    GetTextMetricsW(dc_, &text);
    lineHeight_ = text.tmHeight + text.tmExternalLeading;
  }
  ~TMessageMeasure() {
    SelectObject(dc_, old_);
    DeleteObject(font_);
    ReleaseDC(nullptr, dc_);
  }
  TMessageMeasure(const TMessageMeasure&) = delete;
  TMessageMeasure& operator=(const TMessageMeasure&) = delete;

  // Wrapped at blanks as MessageBoxW wraps, within the area both ways.
  bool FitsByWords(std::wstring_view text) const {
    // Breaking a long word costs DrawText time that grows with its square:
    // the longest word is measured on its own first.
    std::size_t longest = 0, start = 0, length = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (i == text.size() || text[i] == L' ' || text[i] == L'\n' || text[i] == L'\t') {
        if (i - start > length) longest = start, length = i - start;
        start = i + 1;
      }
    }
    SIZE word{};
    GetTextExtentPoint32W(dc_, text.data() + longest, static_cast<int>(std::min<std::size_t>(length, 4096)), &word);
    if (word.cx > area_.width) return false;
    RECT bounds{0, 0, area_.width, 0};
    DrawTextW(dc_, text.data(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    return bounds.right - bounds.left <= area_.width && bounds.bottom - bounds.top <= area_.height;
  }

  // Wrapped anywhere, within the area's height: each line of the text takes
  // as many rows as its width needs.
  bool FitsAnywhere(std::wstring_view text) const {
    long rows = 0;
    for (std::size_t start = 0; start <= text.size();) {
      std::size_t end = text.find(L'\n', start);
      if (end == std::wstring_view::npos) end = text.size();
      SIZE line{};
      GetTextExtentPoint32W(dc_, text.data() + start, static_cast<int>(end - start), &line);
      rows += std::max<long>(1, (line.cx + area_.width - 1) / area_.width);
      start = end + 1;
    }
    return rows * lineHeight_ <= area_.height;
  }

 private:
  TTextArea area_{};
  HDC dc_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ old_ = nullptr;
  long lineHeight_ = 1;
};

// The in-memory dialog template of the scrolling box, in dialog units.
class TDialogTemplate {
 public:
  void Header(DWORD style, short items, short width, short height, std::wstring_view title) {
    Dword(style), Dword(0), Word(static_cast<WORD>(items));
    Short(0), Short(0), Short(width), Short(height);
    Word(0), Word(0), Text(title);   // no menu, the dialog class, the caption
    Word(8), Text(L"MS Shell Dlg");  // DS_SETFONT
  }
  void Item(DWORD style, short left, short top, short width, short height, WORD id, WORD atom,
            std::wstring_view text = {}) {
    while (words_.size() % 2) words_.push_back(0);  // DWORD alignment
    Dword(style | WS_CHILD | WS_VISIBLE), Dword(0);
    Short(left), Short(top), Short(width), Short(height), Word(id);
    Word(0xFFFF), Word(atom), Text(text), Word(0);  // class by atom, text, no creation data
  }
  const DLGTEMPLATE* Data() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Word(WORD w) { words_.push_back(w); }
  void Short(short s) { words_.push_back(static_cast<WORD>(s)); }
  void Dword(DWORD d) { Word(LOWORD(d)), Word(HIWORD(d)); }
  void Text(std::wstring_view text) {
    for (const wchar_t c : text) words_.push_back(static_cast<WORD>(c));
    words_.push_back(0);
  }
  std::vector<WORD> words_;
};

constexpr WORD kIconId = 100, kTextId = 101;

INT_PTR CALLBACK ScrollingBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SendDlgItemMessageW(box, kIconId, STM_SETICON,
                          reinterpret_cast<WPARAM>(LoadIconW(nullptr, MAKEINTRESOURCEW(32513))), 0);  // IDI_HAND
      SetDlgItemTextW(box, kTextId, reinterpret_cast<const wchar_t*>(lParam));
      SetFocus(GetDlgItem(box, IDOK));
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(box, IDOK);
      return TRUE;
  }
  return FALSE;
}

BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM windows) {
  if (IsWindowVisible(window) && IsWindowEnabled(window))
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

// A box disables its owner by itself; every other window of the thread
// waits for OK too. The owner stays enabled here, so that it is the one
// activated when the box goes.
class TOtherWindowsDisabled {
 public:
  explicit TOtherWindowsDisabled(HWND owner) {
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow, reinterpret_cast<LPARAM>(&windows_));
    std::erase(windows_, owner);
    for (const HWND window : windows_) EnableWindow(window, FALSE);
  }
  ~TOtherWindowsDisabled() {
    for (const HWND window : windows_)
      if (IsWindow(window)) EnableWindow(window, TRUE);
  }
  TOtherWindowsDisabled(const TOtherWindowsDisabled&) = delete;
  TOtherWindowsDisabled& operator=(const TOtherWindowsDisabled&) = delete;

 private:
  std::vector<HWND> windows_;
};

// The edit control breaks lines at "\r\n" only.
std::wstring WithWindowsLineBreaks(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (const wchar_t c : text) {
    if (c == L'\n') out += L'\r';
    out += c;
  }
  return out;
}

void ShowScrollingBox(HWND owner, const std::wstring& title, const std::wstring& text) {
  TDialogTemplate box;
  box.Header(DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 3, 260, 170, title);
  box.Item(SS_ICON, 7, 7, 21, 20, kIconId, 0x0082);
  box.Item(ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 36, 7, 217, 134, kTextId, 0x0081);
  box.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 105, 149, 50, 14, IDOK, 0x0080, L"OK");
  MessageBeep(MB_ICONHAND);
  const std::wstring shown = WithWindowsLineBreaks(text);
  DialogBoxIndirectParamW(Instance(), box.Data(), owner, ScrollingBoxProc, reinterpret_cast<LPARAM>(shown.c_str()));
}

}  // namespace

void ShowErrorBox(HWND owner, const std::wstring& title, const std::wstring& message) {
  const TMessageMeasure measure;
  const TErrorBoxContent content = ErrorBoxContent(
      U16(message), [&](std::u16string_view text) { return measure.FitsByWords(Wide16(text)); },
      [&](std::u16string_view text) { return measure.FitsAnywhere(Wide16(text)); });
  const std::wstring text(Wide16(content.text));
  // Graph windows still repaint while the box is up.
  const TOtherWindowsDisabled others(owner);
  if (content.form == bfLabel) {
    MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONSTOP | MB_APPLMODAL);
  } else {
    ShowScrollingBox(owner, title, text);
  }
}

}  // namespace quadratic
