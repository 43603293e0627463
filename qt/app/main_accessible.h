// The main window for screen readers and the keyboard:
//   - a name for every control that says what it is, each coefficient box
//     tied to its letter's label, and the formula read as one text (the
//     small "2" drawn over it is left off the bus);
//   - the window itself on the bus as a window, not as a bare container;
//   - Enter and keypad Enter press a focused button (there is still no
//     default button, so Enter in an edit box does nothing).
// None of it changes what the window shows.
#pragma once

#include <array>

#include "main_window_design.h"

class QWidget;
class TForm1;

namespace quadratic {

// `controls` are the form's controls in the design's order (TControlId).
void DescribeMainWindow(TForm1& form, const std::array<QWidget*, kControlCount>& controls);

}  // namespace quadratic
