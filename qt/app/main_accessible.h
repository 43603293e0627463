// The main window for screen readers and the keyboard:
//   - a name for every control that says what it is, the coefficient boxes
//     named in full ("Коэффициент a": no label relation, which a screen
//     reader would speak instead, as the letter alone), and the formula
//     read as one text (the small "2" drawn over it is left off the bus);
//   - the coefficient boxes and the output box with the text interfaces of
//     text_accessible.h (whole runs, Russian, the output box's signs in
//     words);
//   - a notification, the window's last child, that tells when Solve or
//     Properties has filled the output box, without moving the focus;
//   - what Qt tells the bus when a coefficient box's text is selected or
//     deselected only because the focus moved is not passed on (a screen
//     reader speaks the box's selection with the box anyway);
//   - the window itself on the bus as a window, not as a bare container;
//   - Enter and keypad Enter press a focused button (there is still no
//     default button, so Enter in an edit box does nothing).
// None of it changes what the window shows.
#pragma once

#include <QString>
#include <array>
#include <string_view>

#include "main_window_design.h"

class QWidget;
class TForm1;

namespace quadratic {

// `controls` are the form's controls in the design's order (TControlId).
void DescribeMainWindow(TForm1& form, const std::array<QWidget*, kControlCount>& controls);

// After `command` (cmSolve or cmProperties) has filled the output box: a
// listening screen reader says that the result is ready and its first line
// that matters (ResultAnnouncement). Nothing while no assistive technology
// is active.
void AnnounceResult(TForm1& form, TCommand command);

// The error box's description for an error message: which coefficient box
// was refused, from the texts the boxes hold now (RefusalDescription).
QString ErrorDescription(const TForm1& form, std::string_view message);

}  // namespace quadratic
