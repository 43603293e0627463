// The worksheet on paper: the output box's rows in a fixed-pitch face, then
// the current function's graph as vector drawing (the graph window's
// vector picture at 1x, drawn with QPainter: dots, lines in the grid's
// dashes, captions in the captions' face), laid out by the shell's
// worksheet rules on the printer's paper (A4 unless the dialog changed it).
// Ctrl+P in the main window and "Печать…" in a graph window print it.
#pragma once

#include <QStringList>
#include <functional>

#include "quadratic.h"

class QPrinter;
class QTextDocument;
class QWidget;

namespace quadratic {

// Where a graph window gets the lines it prints: the main window's box as
// it stands when printing starts.
using TWorksheetLines = std::function<QStringList()>;

// The box's lines the page can show: its first blocks, the empty one after
// the last line break left off.
QStringList WorksheetLinesOf(const QTextDocument& box);

// A4 portrait, the whole paper the painter's, one copy.
void PrepareWorksheetPrinter(QPrinter& printer);

// The page on a prepared printer. Throws PrintFailureText when the printer
// cannot be opened (a PDF file that cannot be written, say).
void PaintWorksheet(QPrinter& printer, const QStringList& lines, const TQuadratic& quad);

// Qt's print dialog, which also offers a PDF file, then the page; nothing
// when the dialog is cancelled.
void PrintWorksheet(const QStringList& lines, const TQuadratic& quad, QWidget* parent = nullptr);

}  // namespace quadratic
