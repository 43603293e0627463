// The worksheet on a Windows printer (shell/worksheet.h): the print dialog,
// then one page drawn with GDI, laid out in millimetres by the shell and
// turned into the printer's device pixels by its dpi: the rows in "Courier
// New", the graph's vector picture as shapes and text, in TrueType faces the
// printer can scale (the screen's "MS Sans Serif" is a bitmap font).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "quadratic.h"

namespace quadratic {

// The paper in device pixels and its resolution.
struct TPaper {
  int width, height;
  int dpiX, dpiY;
};

// Asks for the printer, then prints the page of the lines (UTF-8) and of
// the graph of Quad there. Nothing when the dialog is cancelled or there is
// no printer (Windows says so itself); throws PrintFailureText on a failure.
void PrintWorksheet(HWND owner, const std::vector<std::string>& lines);

// The page into any device context in its current mapping: paper pixels
// of `paper` plus `origin` give the context's coordinates (a printer's
// printable area starts inside the paper). An enhanced metafile's context
// takes it as well as a printer's.
void DrawWorksheet(HDC dc, const TPaper& paper, POINT origin, const std::vector<std::string>& lines,
                   const TQuadratic& quad);

}  // namespace quadratic
