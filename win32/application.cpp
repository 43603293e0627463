#include "application.h"

#include <commctrl.h>
#include <objbase.h>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <algorithm>
#include <vector>

#include "control_ids.h"
#include "error_box.h"
#include "error_box_text.h"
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

// Posted when the application window becomes active.
constexpr UINT kActivateLastWindow = WM_APP + 1;

// The application window hands the activation on: its task-bar button, Alt+Tab
// or a closed window's owner going active all land in the window the user
// last worked in, or in the main window.
LRESULT CALLBACK ApplicationWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) PostMessageW(window, kActivateLastWindow, 0, 0);
      return 0;
    case kActivateLastWindow: {
      if (GetActiveWindow() != window || IsIconic(window)) return 0;
      HWND last = GetLastActivePopup(window);
      if (last == window || !IsWindowVisible(last)) last = Form1 ? Form1->Handle : nullptr;
      if (last && IsWindowVisible(last)) SetActiveWindow(last);
      return 0;
    }
    case WM_SIZE:
      // Its windows go with it when it is minimised and come back with it.
      if (wParam == SIZE_MINIMIZED) ShowOwnedPopups(window, FALSE);
      if (wParam == SIZE_RESTORED) ShowOwnedPopups(window, TRUE);
      return 0;
    case WM_CLOSE:
      // Closed from the task bar: the main window closes, which ends the run.
      if (Form1 && Form1->Handle) PostMessageW(Form1->Handle, WM_CLOSE, 0, 0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool Minimised(int show) {
  return show == SW_MINIMIZE || show == SW_SHOWMINIMIZED || show == SW_SHOWMINNOACTIVE || show == SW_FORCEMINIMIZE;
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

void ShowException(const std::exception_ptr& error, HWND interrupted) noexcept {
  try {
    const std::string message = ErrorBoxText(ErrorMessageOf(error));
    const HWND active = GetActiveWindow();
    const HWND focus = GetFocus();
    HWND owner = interrupted ? GetAncestor(interrupted, GA_ROOT) : nullptr;
    if (!owner || !IsWindowVisible(owner)) owner = ApplicationWindow();
    ShowErrorBox(owner, ApplicationTitle(), Wide(message));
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

HWND ApplicationWindow() {
  static HWND window = nullptr;
  if (window && IsWindow(window)) return window;
  RegisterProgramClass(kApplicationWindowClass, 0, nullptr, ApplicationWindowProc);
  // A caption and a system menu for the task bar's button and its menu; no
  // size, so nothing of it is ever seen.
  window = CreateWindowExW(0, kApplicationWindowClass, ApplicationTitle().c_str(),
                           WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                           GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr,
                           Instance(), nullptr);
  return window;
}

int RunProgram(HINSTANCE instance, int show) {
  ThisInstance = instance;
  SetFloatingPointRules();
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  // The file and print dialogs and the imaging component want COM on the one thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

  const HWND application = ApplicationWindow();
  int exitCode = 0;
  RunShowingError(application, [&] {
    TForm1 form;
    Form1 = &form;
    // Maximised or minimised when the launcher asks; minimised, the
    // application window hides the main window until it is restored.
    ShowWindow(application, SW_SHOWNOACTIVATE);
    ShowWindow(form.Handle, Minimised(show) ? SW_SHOWNOACTIVATE : show);
    if (Minimised(show)) ShowWindow(application, SW_SHOWMINNOACTIVE);
    UpdateWindow(form.Handle);
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
      if (got == -1) break;
      // Tab, Enter and Ctrl+P as the main window has them; the arrows
      // between its controls as in a dialog box.
      if (Form1 && Form1->Handle && (Form1->TranslateKey(message) || IsDialogMessageW(Form1->Handle, &message)))
        continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    exitCode = got == -1 ? 1 : static_cast<int>(message.wParam);
    Form1 = nullptr;
  });
  // Graph windows still open go with their owner; each releases its context.
  if (application) DestroyWindow(application);
  if (SUCCEEDED(com)) CoUninitialize();
  return exitCode;
}

}  // namespace quadratic
