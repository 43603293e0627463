// The default error box: a stop icon, one OK button, the application title
// as caption and the message as it stands.
#pragma once

#include <QString>

class QWidget;

namespace quadratic {

// The text with every character that would not show, or would turn or break
// the line, made visible: C0 controls as their U+2400 pictures (NUL as
// U+2400, LF as U+240A), DEL as U+2421; other controls, format characters
// (the bidirectional marks, embeddings, overrides and isolates among them),
// line and paragraph separators and lone surrogates as \uXXXX (\UXXXXXXXX
// beyond the first plane). Anything else is left as it is.
QString VisibleText(const QString& text);

// A message longer than any screen shows: its first and last kShownEnds
// characters made visible, "…" between them, and on a line of its own how
// many characters the whole message has. One of at most 2 x kShownEnds
// characters is only made visible.
inline constexpr int kShownEnds = 120;
QString ShortenedText(const QString& message);

// Modal until OK. A message that fits the box is shown whole, made visible:
// in the box's label when it wraps at blanks within the screen, otherwise in
// a view that wraps anywhere. A longer one is shown shortened, so that the
// box comes up at once and stays readable; the box's text() is what it shows.
void ShowErrorBox(QWidget* parent, const QString& title, const QString& message);

}  // namespace quadratic
