// Control identifiers of the main window, for its own dispatch and for
// programs that drive it (tests, accessibility tools). None is IDOK or
// IDCANCEL: the window has no default or cancel button.
#pragma once

namespace quadratic {

enum TControlId : int {
  idEdit1 = 101,
  idEdit2 = 102,
  idEdit3 = 103,
  idButton1 = 111,
  idButton2 = 112,
  idButton3 = 113,
  idButton4 = 114,
  idRichEdit1 = 121,
};

// Window class names, as the design's class names.
inline constexpr wchar_t kMainWindowClass[] = L"TForm1";
inline constexpr wchar_t kGraphWindowClass[] = L"TfrmGL";

}  // namespace quadratic
