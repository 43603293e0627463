#include "application.h"

#include <commctrl.h>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <algorithm>
#include <vector>

#include "control_ids.h"
#include "main_window.h"
#include "number_text.h"
#include "shell_text.h"

namespace quadratic {

namespace {

HINSTANCE ThisInstance = nullptr;

std::u16string_view U16(std::wstring_view text) {
  return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

std::wstring FromU16(std::u16string_view text) { return {reinterpret_cast<const wchar_t*>(text.data()), text.size()}; }

// The window system's lower case, as for its own file names.
std::u16string WindowsLowerCase(std::u16string_view text) {
  std::u16string lower(text);
  if (!lower.empty()) CharLowerBuffW(reinterpret_cast<wchar_t*>(lower.data()), static_cast<DWORD>(lower.size()));
  return lower;
}

std::wstring ModuleFileName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

BOOL CALLBACK CollectGraphWindow(HWND window, LPARAM windows) {
  wchar_t name[16] = {};
  if (GetClassNameW(window, name, 16) > 0 && std::wstring_view(name) == kGraphWindowClass)
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

}  // namespace

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::wstring ApplicationTitleOf(std::wstring_view executablePath) {
  const std::size_t slash = executablePath.find_last_of(L"\\/:");
  const std::wstring_view name = slash == std::wstring_view::npos ? executablePath : executablePath.substr(slash + 1);
  return FromU16(TitleFromFileName(U16(name), WindowsLowerCase));
}

const std::wstring& ApplicationTitle() {
  static const std::wstring title = ApplicationTitleOf(ModuleFileName());
  return title;
}

char UserDecimalMark() {
  wchar_t point[8] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, point, 8) <= 0) return '.';
  return DecimalMarkFrom(U16(point));
}

void SetFloatingPointRules() noexcept {
#if defined(__i386__) || defined(__x86_64__)
  const unsigned short x87 = 0x037F;  // every exception masked, 64-bit significand, to nearest
  __asm__ volatile("fldcw %0" : : "m"(x87));
#endif
#if defined(__SSE__)
  _mm_setcsr(_mm_getcsr() | 0x1F80);  // and the SSE unit's exceptions masked too
#endif
}

namespace {

// A message too long for MessageBoxW, which under wine grows a box wider
// than the screen for a long run without blanks, goes into a read-only view
// that scrolls both ways, in a box of a fixed size.
bool FitsMessageBox(const std::wstring& message) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const LONG width = std::min<LONG>(500, (work.right - work.left) / 2);
  const LONG height = (work.bottom - work.top) / 2;

  // Breaking a long word costs DrawText time that grows with its square:
  // the longest word is measured on its own first.
  std::size_t longest = 0, start = 0, length = 0;
  for (std::size_t i = 0; i <= message.size(); ++i) {
    if (i == message.size() || message[i] == L' ' || message[i] == L'\n' || message[i] == L'\t') {
      if (i - start > length) longest = start, length = i - start;
      start = i + 1;
    }
  }
  const HDC dc = GetDC(nullptr);
  const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE word{};
  GetTextExtentPoint32W(dc, message.c_str() + longest, static_cast<int>(std::min<std::size_t>(length, 4096)), &word);
  bool fits = word.cx <= width;
  if (fits) {
    RECT text{0, 0, width, 0};
    DrawTextW(dc, message.c_str(), static_cast<int>(message.size()), &text,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    fits = text.right - text.left <= width && text.bottom - text.top <= height;
  }
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return fits;
}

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

void ShowScrollingBox(const std::wstring& title, const std::wstring& message) {
  TDialogTemplate box;
  box.Header(DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 3, 260, 170, title);
  box.Item(SS_ICON, 7, 7, 21, 20, kIconId, 0x0082);
  // Not wrapped: wrapping one long word in an edit box takes time that
  // grows with its square under wine.
  box.Item(ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 36, 7, 217,
           134, kTextId, 0x0081);
  box.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 105, 149, 50, 14, IDOK, 0x0080, L"OK");
  // Task-modal as the message box: every window of the thread waits for OK.
  std::vector<HWND> disabled;
  EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow, reinterpret_cast<LPARAM>(&disabled));
  for (const HWND window : disabled) EnableWindow(window, FALSE);
  MessageBeep(MB_ICONHAND);
  DialogBoxIndirectParamW(Instance(), box.Data(), nullptr, ScrollingBoxProc, reinterpret_cast<LPARAM>(message.c_str()));
  for (const HWND window : disabled)
    if (IsWindow(window)) EnableWindow(window, TRUE);
}

}  // namespace

void ShowErrorBox(const std::wstring& title, const std::wstring& message) {
  if (FitsMessageBox(message)) {
    // No owner and task-modal: every window of the thread is disabled while
    // the box is up; graph windows still repaint.
    MessageBoxW(nullptr, message.c_str(), title.c_str(), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
  } else {
    ShowScrollingBox(title, message);
  }
}

void ShowException(const std::exception_ptr& error) noexcept {
  try {
    std::string message;
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      message = ErrorBoxText(e.what());
    } catch (...) {
      message = ErrorBoxText("Unknown exception");
    }
    const HWND active = GetActiveWindow();
    const HWND focus = GetFocus();
    ShowErrorBox(ApplicationTitle(), Wide(message));
    if (active && IsWindow(active)) SetActiveWindow(active);
    if (focus && IsWindow(focus)) SetFocus(focus);
  } catch (...) {
    // Out of memory for the message: nothing more can be shown.
  }
}

HINSTANCE Instance() noexcept { return ThisInstance ? ThisInstance : GetModuleHandleW(nullptr); }

HICON ProgramIcon(int size) noexcept {
  return static_cast<HICON>(LoadImageW(Instance(), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

void RegisterProgramClass(const wchar_t* name, UINT style, HBRUSH background, WNDPROC procedure) noexcept {
  WNDCLASSEXW windowClass{};
  if (GetClassInfoExW(Instance(), name, &windowClass)) return;
  windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = Instance();
  windowClass.hIcon = ProgramIcon(GetSystemMetrics(SM_CXICON));
  windowClass.hIconSm = ProgramIcon(GetSystemMetrics(SM_CXSMICON));
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  RegisterClassExW(&windowClass);
}

int RunProgram(HINSTANCE instance, int show) {
  ThisInstance = instance;
  SetFloatingPointRules();
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  int exitCode = 0;
  RunHandler([&] {
    TForm1 form;
    Form1 = &form;
    ShowWindow(form.Handle, show);  // maximised or minimised when the launcher asks
    UpdateWindow(form.Handle);
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
      if (got == -1) break;
      // Tab, Shift+Tab and the arrows between the main window's controls.
      if (Form1 && Form1->Handle && IsDialogMessageW(Form1->Handle, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    exitCode = got == -1 ? 1 : static_cast<int>(message.wParam);
    Form1 = nullptr;
  });
  // Graph windows still open go with the run; release their contexts first.
  std::vector<HWND> graphs;
  EnumThreadWindows(GetCurrentThreadId(), CollectGraphWindow, reinterpret_cast<LPARAM>(&graphs));
  for (const HWND graph : graphs) DestroyWindow(graph);
  return exitCode;
}

}  // namespace quadratic
