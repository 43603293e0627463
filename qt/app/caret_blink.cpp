/*
 * Follows the keyboard focus and switches the application-wide caret flash time between the
 * desktop's value and 0. Each focus change runs Watch, which listens to the new box's edits and
 * caret moves, and each of those signals runs Update.
 */
#include "caret_blink.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace quadratic {

// The desktop's flash time is read once, before Update can set it to 0.
TCaretBlink::TCaretBlink(QApplication* application)
    : QObject(application), flashTime_(QApplication::cursorFlashTime()) {
  connect(application, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Watch(now); });
}

bool TCaretBlink::Blinks(const QWidget* widget) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text().size() <= kSteadyCaretLength;
  // A block's length counts its separator too, so here 999 characters is the longest line that
  // blinks.
  if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget))
    return box->textCursor().block().length() <= kSteadyCaretLength;
  return true;
}

void TCaretBlink::Watch(QWidget* widget) {
  // Drops the signals of the box that lost focus, so that its later edits do not trigger updates.
  disconnect(text_);
  disconnect(cursor_);
  watched_ = widget;
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    text_ = connect(edit, &QLineEdit::textChanged, this, &TCaretBlink::Update);
  } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
    text_ = connect(box, &QPlainTextEdit::textChanged, this, &TCaretBlink::Update);
    cursor_ = connect(box, &QPlainTextEdit::cursorPositionChanged, this, &TCaretBlink::Update);
  }
  Update();
}

// A flash time of 0 stops every caret's timer and leaves the caret shown;
// only the focused widget has a caret, so the setting follows it.
void TCaretBlink::Update() {
  const int wanted = !watched_ || Blinks(watched_) ? flashTime_ : 0;
  if (QApplication::cursorFlashTime() != wanted) QApplication::setCursorFlashTime(wanted);
}

}  // namespace quadratic
