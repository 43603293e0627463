// The program on screens of more than 96 dots per inch. It declares itself
// aware of each monitor's scale (quadratic.manifest), so Windows stretches
// nothing: the program lays out its 96 dpi design at the monitor's dpi
// itself, as the Linux program does at its device pixel ratio.
//   ScaledToDpi(656, 144) -> 984, ScaledToDpi(-21, 144) -> -32 (a half away from zero),
//   ScaledToDpi(x, 96) -> x, ScaledFromDpi(972, 144) -> 648
// The functions of Windows 10 that this needs are looked up when there;
// Windows 7 and 8 have one dpi for all monitors, which is the system's.
#pragma once

#include <windows.h>

#include "screen_fit.h"

namespace quadratic {

inline constexpr int kDesignDpi = 96;

// A size of the design at dpi, to the nearest pixel; exact at 96.
int ScaledToDpi(int designPixels, int dpi);
// A size at dpi in pixels of the design, to the nearest pixel.
int ScaledFromDpi(int pixels, int dpi);

// The system's dpi, for a window not yet made; its monitor's once made.
int SystemDpi();
int DpiOf(HWND window);

// How far the frame of a window of this style reaches round its client
// area at dpi.
TMargins FrameMarginsAt(DWORD style, DWORD exStyle, int dpi);

// The work area of the monitor nearest to the rectangle, or to the point.
RECT WorkAreaNear(const RECT& frame);
RECT WorkAreaAt(POINT point);
// The same as the shell's rectangles take it.
TRect AreaOf(const RECT& work);

}  // namespace quadratic
