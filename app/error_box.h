// The default error box: a stop icon, one OK button, the application title
// as caption and the message as it stands.
#pragma once

#include <QString>

class QWidget;

namespace quadratic {

// Modal until OK. A message too long for the screen scrolls inside a view
// that keeps to the screen, so OK stays in reach; the box's text() is still
// the whole message.
void ShowErrorBox(QWidget* parent, const QString& title, const QString& message);

}  // namespace quadratic
