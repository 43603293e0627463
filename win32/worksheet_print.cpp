/*
 * Prints the worksheet as a single page. PrintWorksheet gets a device context from the print
 * dialog, measures its paper and calls DrawWorksheet between StartPage and EndPage. DrawWorksheet
 * has the page laid out in millimetres, turns them into device pixels through TPaperMap, writes
 * the text rows and then draws the graph through TPictureOnPage. The context's state is saved
 * before drawing and restored after it, which also ends the clipping to the picture's box.
 */
#include "worksheet_print.h"

#include <cderr.h>
#include <commdlg.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

#include "application.h"
#include "error_box_text.h"
#include "glyph_lists.h"
#include "graph_design.h"
#include "picture_out.h"
#include "vector_picture.h"
#include "windows_1251.h"
#include "worksheet.h"

namespace quadratic {

namespace {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(double value) { return static_cast<int>(std::lround(value)); }

COLORREF ColourRef(const TColour& colour) {
  const TLevels levels = LevelsOf(colour);
  return RGB(levels.red, levels.green, levels.blue);
}

// A GDI object selected into a context for as long as it lives.
class TSelected {
 public:
  // Takes ownership of the object: the caller must not delete it or use it after this goes out of
  // scope.
  TSelected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), old_(SelectObject(dc, object)) {}
  ~TSelected() {
    // The old object goes back first, because GDI does not delete a pen, brush or font properly
    // while it is selected.
    SelectObject(dc_, old_);
    DeleteObject(object_);
  }
  // A copy would delete the same object twice.
  TSelected(const TSelected&) = delete;
  TSelected& operator=(const TSelected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ object_, old_;
};

// A face at a character height in device pixels, TrueType only: the
// printer scales it.
HFONT PaperFont(std::string_view face, int pixels, BYTE pitchAndFamily = VARIABLE_PITCH | FF_SWISS) {
  // A negative height asks for the character height without internal leading. Zero would mean a
  // default size, hence at least 1.
  return CreateFontW(-std::max(1, pixels), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily, Wide(face).c_str());
}

// The shell's millimetres on the paper: device pixels from the context's
// origin.
class TPaperMap {
 public:
  TPaperMap(const TPaper& paper, POINT origin) : paper_(paper), origin_(origin) {}

  // Pixels over dpi are inches, at 25.4 mm each: 6000 pixels at 600 dpi are 254 mm. The origin
  // plays no part in the size.
  TPageSize Size() const { return {paper_.width * 25.4 / paper_.dpiX, paper_.height * 25.4 / paper_.dpiY}; }
  // With 600 dpi and an origin of -100, 25.4 mm is 600 - 100 = 500 in the context. The result
  // stays fractional so that callers round once, at the end.
  double X(double mm) const { return mm * paper_.dpiX / 25.4 + origin_.x; }
  double Y(double mm) const { return mm * paper_.dpiY / 25.4 + origin_.y; }
  POINT At(const TPagePoint& p) const { return {Round(X(p.x)), Round(Y(p.y))}; }
  double AcrossPerMm() const { return paper_.dpiX / 25.4; }
  double DownPerMm() const { return paper_.dpiY / 25.4; }

 private:
  TPaper paper_;
  POINT origin_;
};

// Caption bytes as the glyph lists draw them; codes without a character,
// and control codes, draw nothing.
std::wstring FromWindows1251(const std::string& bytes) {
  std::wstring text;
  for (const char byte : bytes)
    if (const char16_t ch = Cp1251ToUnicode(static_cast<unsigned char>(byte)); ch >= 0x20) text += wchar_t(ch);
  return text;
}

// What the window's 11-pixel glyph lists measure at 96 dpi, so the captions
// are placed as on a plain screen.
TGlyphMetrics PlainCaptionGlyphs() {
  const HDC screen = GetDC(nullptr);
  const HFONT font = CreateFontW(-kCaptionFontPixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                                 DEFAULT_PITCH | FF_DONTCARE, Wide(kCaptionFontFace).c_str());
  // The font must be selected while the metrics are read, then deselected before it is deleted and
  // the screen's context released.
  const HGDIOBJ old = SelectObject(screen, font);
  const TGlyphMetrics glyphs = GlyphMetricsOf(screen);
  SelectObject(screen, old);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  return glyphs;
}

// The plain picture in its box on the page: its pixels by the shell's
// mapping, its sizes by a pixel's width on the paper.
class TPictureOnPage {
 public:
  // scale_ uses the horizontal resolution only; dots and caption heights work out their vertical
  // scale themselves.
  TPictureOnPage(HDC dc, const TWorksheetLayout& layout, const TPaperMap& paper)
      : dc_(dc), layout_(layout), paper_(paper), scale_(layout.picturePixel * paper.AcrossPerMm()) {}

  POINT At(const TVectorPoint& inPicture) const { return paper_.At(PictureOnPage(layout_, inPicture.x, inPicture.y)); }
  int Size(double pixels) const { return Round(pixels * scale_); }

  void Background(const TColour& colour) const {
    const TPageBox& box = layout_.picture;
    // Both edges are rounded from their own page positions, not from a rounded width.
    const RECT area{Round(paper_.X(box.left)), Round(paper_.Y(box.top)), Round(paper_.X(box.left + box.width)),
                    Round(paper_.Y(box.top + box.height))};
    const HBRUSH brush = CreateSolidBrush(ColourRef(colour));
    FillRect(dc_, &area, brush);
    DeleteObject(brush);
    // Shapes that reach past the box are cut off from here on, until the caller's RestoreDC.
    IntersectClipRect(dc_, area.left, area.top, area.right, area.bottom);
  }

  void Draw(const TVectorDots& dots) const {
    const TSelected pen(dc_, CreatePen(PS_NULL, 0, 0));
    const TSelected brush(dc_, CreateSolidBrush(ColourRef(dots.fill)));
    // Separate radii keep a dot round on paper when the resolutions differ: 1 mm is 23.6 pixels
    // across at 600 dpi but 11.8 down at 300.
    const double across = dots.radius * layout_.picturePixel * paper_.AcrossPerMm();
    const double down = dots.radius * layout_.picturePixel * paper_.DownPerMm();
    for (const TVectorPoint& centre : dots.centres) {
      const TPagePoint p = PictureOnPage(layout_, centre.x, centre.y);
      const double x = paper_.X(p.x), y = paper_.Y(p.y);
      // Without a pen the right and bottom edges are left out: one more.
      Ellipse(dc_, Round(x - across), Round(y - down), Round(x + across) + 1, Round(y + down) + 1);
    }
  }

  void Draw(const TVectorStrokes& strokes) const {
    const LOGBRUSH brush{BS_SOLID, ColourRef(strokes.stroke), 0};
    const bool dashed = strokes.dash.on > 0 || strokes.dash.off > 0;
    // Short dashes and gaps are kept to at least one pixel, so rounding cannot make them vanish.
    const DWORD dashes[2] = {static_cast<DWORD>(std::max(1, Size(strokes.dash.on))),
                             static_cast<DWORD>(std::max(1, Size(strokes.dash.off)))};
    // Only a geometric pen takes both a real width and flat ends; other caps would reach into the
    // gaps between dashes. The dash array and its count are given for the user style only, and
    // must be null and 0 for a solid pen.
    const TSelected pen(dc_, ExtCreatePen(PS_GEOMETRIC | (dashed ? PS_USERSTYLE : PS_SOLID) | PS_ENDCAP_FLAT,
                                          static_cast<DWORD>(std::max(1, Size(strokes.width))), &brush, dashed ? 2 : 0,
                                          dashed ? dashes : nullptr));
    for (const TVectorLine& line : strokes.lines) {
      const POINT from = At(line.from), to = At(line.to);
      MoveToEx(dc_, from.x, from.y, nullptr);
      LineTo(dc_, to.x, to.y);
    }
  }

  void Draw(const TVectorTexts& texts) const {
    // A font's height runs down the page, so the vertical resolution applies here, not scale_.
    const int pixels = Round(texts.fontPixels * layout_.picturePixel * paper_.DownPerMm());
    const TSelected font(dc_, PaperFont(kCaptionFontFace, pixels));
    SetTextColor(dc_, ColourRef(texts.fill));
    // The point given to TextOutW is the left end of the baseline, so the caption stands on it
    // whatever the face's ascent.
    SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    for (const TVectorText& text : texts.texts) {
      const POINT at = At(text.at);
      const std::wstring wide = FromWindows1251(text.text);
      TextOutW(dc_, at.x, at.y, wide.c_str(), static_cast<int>(wide.size()));
    }
  }

 private:
  HDC dc_;
  TWorksheetLayout layout_;
  TPaperMap paper_;
  double scale_;  // device pixels a pixel of the picture takes across
};

// Throws, so a context still held has to be deleted before the call.
[[noreturn]] void PrintFailed(DWORD error) { throw std::runtime_error(PrintFailureText(Utf8(SystemErrorText(error)))); }

}  // namespace

void DrawWorksheet(HDC dc, const TPaper& paper, POINT origin, const std::vector<std::string>& lines,
                   const TQuadratic& quad) {
  assert(paper.width > 0 && paper.height > 0 && paper.dpiX > 0 && paper.dpiY > 0);
  const TPaperMap map(paper, origin);
  // Only the lines the page can read: the box may hold millions.
  const std::size_t read =
      std::min(lines.size(), WorksheetLinesRead(kGraphClientWidth, kGraphClientHeight, map.Size()));
  std::vector<std::u16string> texts;
  texts.reserve(read);
  for (std::size_t i = 0; i < read; ++i) texts.push_back(Utf16FromUtf8(lines[i]));
  const TWorksheet sheet = Worksheet({texts.begin(), texts.end()}, kGraphClientWidth, kGraphClientHeight, map.Size());
  const TWorksheetLayout& layout = sheet.layout;
  // Taken before the first change to the context, so text mode, colours, alignment and clipping
  // all come back.
  const int saved = SaveDC(dc);
  SetBkMode(dc, TRANSPARENT);

  {
    // Never larger than the size the columns were counted for.
    const int pixels = static_cast<int>(std::floor(layout.fontPoints * paper.dpiY / 72.0));
    // The enclosing block puts the old font back and deletes this one before the picture is drawn.
    // At 600 dpi, 10 points are 83.3 pixels, cut to 83.
    const TSelected font(dc, PaperFont(kWorksheetFontFace, pixels, FIXED_PITCH | FF_MODERN));
    SetTextColor(dc, RGB(0, 0, 0));
    SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
      const std::wstring row(sheet.rows[i].begin(), sheet.rows[i].end());
      // Each row is placed from its index, so rounding does not add up: with a 4 mm pitch at 600
      // dpi, row 10 lands at 945 pixels, where ten rounded steps of 94 would give 940.
      const POINT at = map.At({layout.text.left, layout.text.top + static_cast<double>(i) * layout.rowPitch});
      ExtTextOutW(dc, at.x, at.y, 0, nullptr, row.c_str(), static_cast<UINT>(row.size()), nullptr);
    }
  }

  // Captions are laid out in picture pixels with screen metrics; only the finished positions are
  // scaled to the paper.
  const TGlyphMetrics glyphs = PlainCaptionGlyphs();
  const TVectorPicture picture =
      VectorPicture(quad, kGraphClientWidth, kGraphClientHeight, {1, &glyphs, kCaptionFontPixels});
  const TPictureOnPage onPage(dc, layout, map);
  // Has to come before the shapes, which it would otherwise paint over.
  onPage.Background(picture.background);
  // The type of each group picks the matching Draw overload, so a new kind of group needs an
  // overload of its own.
  DrawInOrder(picture, [&](const auto& group) { onPage.Draw(group); });
  RestoreDC(dc, saved);
}

void PrintWorksheet(HWND owner, const std::vector<std::string>& lines) {
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  // Copies and collation are left to the driver, so the page is sent once whatever number the user
  // chose.
  dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE;
  dialog.nCopies = 1;
  const BOOL chosen = PrintDlgW(&dialog);
  // The dialog hands these blocks to the caller; the returned context no longer needs them.
  if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
  if (!chosen) {
    // Cancelled, or no printer, which the dialog has said itself.
    const DWORD error = CommDlgExtendedError();
    if (error == 0 || error == PDERR_NODEFAULTPRN) return;
    PrintFailed(error);
  }
  const HDC dc = dialog.hDC;
  if (!dc) PrintFailed(ERROR_INVALID_HANDLE);
  // The physical size includes the margins the printer cannot reach, so the layout is made for the
  // whole sheet.
  TPaper paper{GetDeviceCaps(dc, PHYSICALWIDTH), GetDeviceCaps(dc, PHYSICALHEIGHT), GetDeviceCaps(dc, LOGPIXELSX),
               GetDeviceCaps(dc, LOGPIXELSY)};
  // The context's zero is the corner of the printable area. If that starts 100 pixels inside the
  // sheet, the sheet's own corner is at -100.
  POINT origin{-GetDeviceCaps(dc, PHYSICALOFFSETX), -GetDeviceCaps(dc, PHYSICALOFFSETY)};
  if (paper.width <= 0 || paper.height <= 0) {  // no paper: the printable area is the page
    paper.width = GetDeviceCaps(dc, HORZRES), paper.height = GetDeviceCaps(dc, VERTRES);
    origin = {0, 0};
  }
  const std::wstring title = Wide(kWorksheetTitle);
  DOCINFOW document{};
  document.cbSize = sizeof document;
  document.lpszDocName = title.c_str();
  // Kept at the moment of failure, since the calls that clean up may overwrite the thread's last
  // error.
  DWORD error = ERROR_SUCCESS;
  // Nothing has started when this fails, so there is no document to abort, unlike after a failed
  // StartPage or EndPage.
  if (StartDocW(dc, &document) <= 0) {
    error = GetLastError();
  } else if (StartPage(dc) <= 0) {
    error = GetLastError();
    AbortDoc(dc);
  } else {
    DrawWorksheet(dc, paper, origin, lines, Quad);
    if (EndPage(dc) <= 0) {
      error = GetLastError();
      AbortDoc(dc);
    } else if (EndDoc(dc) <= 0) {
      error = GetLastError();
    }
  }
  // Deleted before the error is raised, as PrintFailed does not return.
  DeleteDC(dc);
  // A file name the driver asked for and the user cancelled is no failure.
  if (error != ERROR_SUCCESS && error != ERROR_CANCELLED) PrintFailed(error);
}

}  // namespace quadratic
