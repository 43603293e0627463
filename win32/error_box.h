// The default error box on Windows: the application title as caption, a stop
// icon, OK, and the message as the shell's rules have it shown: made
// visible and wrapped at blanks in MessageBoxW when it fits there;
// otherwise in a box of a fixed size whose view scrolls and wraps anywhere,
// shortened when even that would not hold it.
#pragma once

#include <windows.h>

#include <string>

namespace quadratic {

// Owned by `owner` and modal for every window of the thread until OK;
// `message` has its full stop.
void ShowErrorBox(HWND owner, const std::wstring& title, const std::wstring& message);

}  // namespace quadratic
