// The default error box: a stop icon, one OK button, the application title
// as caption and the message as the shell's rules have it shown (made
// visible, wrapped, shortened when no screen would hold it).
#pragma once

#include <QString>

class QWidget;

namespace quadratic {

// Modal until OK; `message` has its full stop already. The box's text()
// is what it shows; `description`, when there is one, is what a screen
// reader is told besides (the message is the design's, in English).
void ShowErrorBox(QWidget* parent, const QString& title, const QString& message, const QString& description = {});

}  // namespace quadratic
