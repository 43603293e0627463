// The Windows shell: the title and the application window that carries it,
// the error box, the decimal mark, the text conversions between the core's
// UTF-8 and the window system's UTF-16, and the run itself (main window,
// message loop, shut-down).
#pragma once

#include <windows.h>

#include <exception>
#include <string>
#include <string_view>

namespace quadratic {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// The title rule on a full path: the file name without its directory, cut
// before its first full stop, the rest after the first character in lower case.
std::wstring ApplicationTitleOf(std::wstring_view executablePath);
// From this program's own file name; the error box's caption.
const std::wstring& ApplicationTitle();

// The first character of the user's decimal symbol (LOCALE_SDECIMAL).
char UserDecimalMark();

// All floating-point exceptions masked, 64-bit significand, to nearest.
void SetFloatingPointRules() noexcept;

// The error box for an exception: the title, the message with its full stop,
// a stop icon and OK, owned by the window it interrupts (the top-level window
// of `interrupted`, or the application window when that is not shown), so it
// stays in front of it. Every window of the program is disabled until OK;
// then the window that was active gets its focus back.
void ShowException(const std::exception_ptr& error, HWND interrupted) noexcept;

// No exception crosses a window procedure: one that a handler of window
// `interrupted` lets escape ends the handler there and goes to the error box.
template <class Handler>
void RunShowingError(HWND interrupted, Handler&& handler) noexcept {
  try {
    handler();
  } catch (...) {
    ShowException(std::current_exception(), interrupted);
  }
}

// The application window: never seen (no size), captioned with the
// application title, the program's one task-bar button. Every other window
// of the program is owned by it and so has no button of its own; minimising
// the main window minimises it, which hides them all. Made on first use.
HWND ApplicationWindow();
inline constexpr wchar_t kApplicationWindowClass[] = L"TApplication";

// The object a window procedure serves: handed over in the creation
// parameters, kept in the window's user data from WM_NCCREATE on; null
// before that and after the object lets go.
template <class Window>
Window* WindowObject(HWND window, UINT message, LPARAM lParam) noexcept {
  if (message == WM_NCCREATE) {
    auto* object = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    object->Handle = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
  }
  return reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

HINSTANCE Instance() noexcept;
HICON ProgramIcon(int size) noexcept;

// A window class of the program, with its icon and the arrow cursor; once.
void RegisterProgramClass(const wchar_t* name, UINT style, HBRUSH background, WNDPROC procedure) noexcept;

// Start-up to shut-down; the exit code of the message loop.
int RunProgram(HINSTANCE instance, int show);

}  // namespace quadratic
