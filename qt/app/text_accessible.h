// The coefficient boxes and the output box as a screen reader reads them:
//   - their text in one attribute run that declares it Russian
//     ("language:ru"); Qt 6.4's own line edit answers every offset with an
//     empty run, and Orca 43, splitting the text by language over those runs,
//     then drops its last character ("-1" is heard as "-", "6" not at all);
//   - the output box's picture-signs said in words (SaidText: "- ~" as
//     "−∞", "x^2" as "x в квадрате"), the caret and the selection translated
//     between the two texts; the box shows its lines unchanged;
//   - everything else as Qt's own text boxes have it: role, states, the
//     name from the design, the editable text, the children.
#pragma once

class QAccessibleInterface;
class QLineEdit;
class QPlainTextEdit;

namespace quadratic {

// New interfaces for the accessibility factory; the cache owns them.
QAccessibleInterface* CoefficientBoxAccessible(QLineEdit* box);
QAccessibleInterface* OutputBoxAccessible(QPlainTextEdit* box);

}  // namespace quadratic
