/*
 * Converts sizes between the design's dpi and a screen's, and finds window frames and work areas.
 * The per-window dpi functions are looked up once at first use; where they are absent or fail,
 * system-wide values stand in.
 */
#include "screen_scale.h"

namespace quadratic {

namespace {

// Windows 10 1607 and later; absent before, so looked up rather than imported.
using TGetDpiForWindow = UINT(WINAPI*)(HWND);
using TAdjustWindowRectExForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

template <class Function>
Function User32Function(const char* name) {
  // Takes no reference to user32.dll, so nothing has to be freed; a null result means the function
  // is absent.
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

}  // namespace

int ScaledToDpi(int designPixels, int dpi) { return MulDiv(designPixels, dpi, kDesignDpi); }
// A dpi of zero or less returns pixels unchanged, as MulDiv cannot divide by zero.
int ScaledFromDpi(int pixels, int dpi) { return dpi > 0 ? MulDiv(pixels, kDesignDpi, dpi) : pixels; }

int SystemDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kDesignDpi;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDesignDpi;
}

int DpiOf(HWND window) {
  static const auto getDpiForWindow = User32Function<TGetDpiForWindow>("GetDpiForWindow");
  const int dpi = getDpiForWindow && window ? static_cast<int>(getDpiForWindow(window)) : 0;
  return dpi > 0 ? dpi : SystemDpi();
}

TMargins FrameMarginsAt(DWORD style, DWORD exStyle, int dpi) {
  static const auto adjustForDpi = User32Function<TAdjustWindowRectExForDpi>("AdjustWindowRectExForDpi");
  RECT frame{0, 0, 0, 0};
  // Grows an empty client rectangle, so its edges become the margins: {-8, -31, 8, 8} gives 8, 31,
  // 8, 8. The fallback takes no dpi and ignores the argument.
  if (!adjustForDpi || !adjustForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi)))
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  return {-frame.left, -frame.top, frame.right, frame.bottom};
}

namespace {

RECT WorkAreaOf(HMONITOR handle) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(handle, &monitor)) return monitor.rcWork;
  // The full primary screen stays as the answer if the next call fails too.
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

}  // namespace

RECT WorkAreaNear(const RECT& frame) { return WorkAreaOf(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST)); }
RECT WorkAreaAt(POINT point) { return WorkAreaOf(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST)); }

// Edges become sizes: top 40 and bottom 1080 give a height of 1040.
TRect AreaOf(const RECT& work) { return {work.left, work.top, work.right - work.left, work.bottom - work.top}; }

}  // namespace quadratic
