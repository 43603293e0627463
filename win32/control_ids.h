// Control identifiers of the main window, for its own dispatch and for
// programs that drive it (tests, accessibility tools). None is IDOK or
// IDCANCEL: the window has no default or cancel button.
#pragma once

#include "main_window_design.h"

namespace quadratic {

enum TWindowId : int {
  idEdit1 = 101,
  idEdit2 = 102,
  idEdit3 = 103,
  idButton1 = 111,
  idButton2 = 112,
  idButton3 = 113,
  idButton4 = 114,
  idRichEdit1 = 121,
  // Commands from keys and menus, not controls.
  idPrint = 131,
  idCopyPicture = 141,
  idSavePicture = 142,
};

// The identifier of a control of the design; 0 for a label, which is no window.
constexpr int ControlIdOf(TControlId control) {
  switch (control) {
    case ciEdit1:
      return idEdit1;
    case ciEdit2:
      return idEdit2;
    case ciEdit3:
      return idEdit3;
    case ciButton1:
      return idButton1;
    case ciButton2:
      return idButton2;
    case ciButton3:
      return idButton3;
    case ciRichEdit1:
      return idRichEdit1;
    case ciButton4:
      return idButton4;
    default:
      return 0;
  }
}

// What the control with this identifier runs when clicked.
constexpr TCommand CommandOf(int controlId) {
  for (std::size_t i = 0; i < kControlCount; ++i)
    if (controlId != 0 && ControlIdOf(TControlId{i}) == controlId) return kMainControls[i].onClick;
  return cmNone;
}
static_assert(CommandOf(idButton1) == cmSolve && CommandOf(idButton3) == cmExit && CommandOf(idEdit1) == cmNone);

// Window class names, as the design's class names.
inline constexpr wchar_t kMainWindowClass[] = L"TForm1";
inline constexpr wchar_t kGraphWindowClass[] = L"TfrmGL";

}  // namespace quadratic
