#include "worksheet_print.h"

#include <cderr.h>
#include <commdlg.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "application.h"
#include "glyph_lists.h"
#include "graph_design.h"
#include "picture_out.h"
#include "vector_picture.h"
#include "windows_1251.h"

namespace quadratic {

namespace {

int Round(double value) { return static_cast<int>(std::lround(value)); }

COLORREF ColourRef(const TColour& colour) {
  const TLevels levels = LevelsOf(colour);
  return RGB(levels.red, levels.green, levels.blue);
}

// A GDI object selected into a context for as long as it lives.
class TSelected {
 public:
  TSelected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), old_(SelectObject(dc, object)) {}
  ~TSelected() {
    SelectObject(dc_, old_);
    DeleteObject(object_);
  }
  TSelected(const TSelected&) = delete;
  TSelected& operator=(const TSelected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ object_, old_;
};

// A face at a height in device pixels, TrueType only: the printer scales it.
HFONT PaperFont(std::string_view face, int pixels) {
  return CreateFontW(-std::max(1, pixels), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, Wide(face).c_str());
}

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
  const HGDIOBJ old = SelectObject(screen, font);
  const TGlyphMetrics glyphs = GlyphMetricsOf(screen);
  SelectObject(screen, old);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  return glyphs;
}

// The plain picture in its box on the page.
class TPictureOnPage {
 public:
  TPictureOnPage(HDC dc, const TPrintedBox& box, POINT origin) : dc_(dc), box_(box), origin_(origin) {}

  POINT At(const TVectorPoint& inPicture) const {
    const TVectorPoint p = OnPage(box_, inPicture);
    return {Round(p.x) + origin_.x, Round(p.y) + origin_.y};
  }
  int Size(double pixels) const { return Round(pixels * PictureScale(box_)); }

  void Background(const TColour& colour) const {
    const RECT area{box_.left + origin_.x, box_.top + origin_.y, box_.left + box_.width + origin_.x,
                    box_.top + box_.height + origin_.y};
    const HBRUSH brush = CreateSolidBrush(ColourRef(colour));
    FillRect(dc_, &area, brush);
    DeleteObject(brush);
    IntersectClipRect(dc_, area.left, area.top, area.right, area.bottom);
  }

  void Dots(const TVectorDots& dots) const {
    const TSelected pen(dc_, CreatePen(PS_NULL, 0, 0));
    const TSelected brush(dc_, CreateSolidBrush(ColourRef(dots.fill)));
    const double radius = dots.radius * PictureScale(box_);
    for (const TVectorPoint& centre : dots.centres) {
      const TVectorPoint p = OnPage(box_, centre);
      const double x = p.x + origin_.x, y = p.y + origin_.y;
      // Without a pen the right and bottom edges are left out: one more.
      Ellipse(dc_, Round(x - radius), Round(y - radius), Round(x + radius) + 1, Round(y + radius) + 1);
    }
  }

  void Strokes(const TVectorStrokes& strokes) const {
    const LOGBRUSH brush{BS_SOLID, ColourRef(strokes.stroke), 0};
    const bool dashed = strokes.dash.on > 0 || strokes.dash.off > 0;
    const DWORD dashes[2] = {static_cast<DWORD>(std::max(1, Size(strokes.dash.on))),
                             static_cast<DWORD>(std::max(1, Size(strokes.dash.off)))};
    const TSelected pen(dc_, ExtCreatePen(PS_GEOMETRIC | (dashed ? PS_USERSTYLE : PS_SOLID) | PS_ENDCAP_FLAT,
                                          static_cast<DWORD>(std::max(1, Size(strokes.width))), &brush, dashed ? 2 : 0,
                                          dashed ? dashes : nullptr));
    for (const TVectorLine& line : strokes.lines) {
      const POINT from = At(line.from), to = At(line.to);
      MoveToEx(dc_, from.x, from.y, nullptr);
      LineTo(dc_, to.x, to.y);
    }
  }

  void Texts(const TVectorTexts& texts) const {
    const TSelected font(dc_, PaperFont(kCaptionFontFace, Size(texts.fontPixels)));
    SetTextColor(dc_, ColourRef(texts.fill));
    SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    for (const TVectorText& text : texts.texts) {
      const POINT at = At(text.at);
      const std::wstring wide = FromWindows1251(text.text);
      TextOutW(dc_, at.x, at.y, wide.c_str(), static_cast<int>(wide.size()));
    }
  }

 private:
  HDC dc_;
  TPrintedBox box_;
  POINT origin_;
};

[[noreturn]] void PrintFailed(DWORD error) { throw std::runtime_error(PrintFailureText(Utf8(SystemErrorText(error)))); }

}  // namespace

void DrawWorksheet(HDC dc, const TPaper& paper, POINT origin, const std::vector<std::string>& lines,
                   const TQuadratic& quad) {
  const TPrintedPage page = PrintedPage(paper, lines.size());
  const int saved = SaveDC(dc);
  SetBkMode(dc, TRANSPARENT);

  {
    const TSelected font(dc, PaperFont(kPrintedFontFace, page.fontPixels));
    SetTextColor(dc, RGB(0, 0, 0));
    SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    for (std::size_t i = 0; i < page.lineCount; ++i) {
      const int top = page.text.top + static_cast<int>(i) * page.lineStep + origin.y;
      const RECT line{page.text.left + origin.x, top, page.text.left + page.text.width + origin.x, top + page.lineStep};
      const std::wstring text = Wide(lines[i]);
      ExtTextOutW(dc, line.left, line.top, ETO_CLIPPED, &line, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    }
  }

  const TGlyphMetrics glyphs = PlainCaptionGlyphs();
  const TVectorPicture picture =
      VectorPicture(quad, kWorksheetPictureWidth, kWorksheetPictureHeight, {1, &glyphs, kCaptionFontPixels});
  const TPictureOnPage onPage(dc, page.picture, origin);
  onPage.Background(picture.background);
  onPage.Dots(picture.curve);
  onPage.Strokes(picture.axes);
  onPage.Texts(picture.unitLabels);
  onPage.Strokes(picture.grid);
  onPage.Dots(picture.points);
  onPage.Texts(picture.captions);
  RestoreDC(dc, saved);
}

void PrintWorksheet(HWND owner, const std::vector<std::string>& lines) {
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE;
  dialog.nCopies = 1;
  const BOOL chosen = PrintDlgW(&dialog);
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
  TPaper paper{GetDeviceCaps(dc, PHYSICALWIDTH), GetDeviceCaps(dc, PHYSICALHEIGHT), GetDeviceCaps(dc, LOGPIXELSX),
               GetDeviceCaps(dc, LOGPIXELSY)};
  POINT origin{-GetDeviceCaps(dc, PHYSICALOFFSETX), -GetDeviceCaps(dc, PHYSICALOFFSETY)};
  if (paper.width <= 0 || paper.height <= 0) {  // no paper: the printable area is the page
    paper.width = GetDeviceCaps(dc, HORZRES), paper.height = GetDeviceCaps(dc, VERTRES);
    origin = {0, 0};
  }
  const std::wstring title = Wide(kWorksheetTitle);
  DOCINFOW document{};
  document.cbSize = sizeof document;
  document.lpszDocName = title.c_str();
  DWORD error = ERROR_SUCCESS;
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
  DeleteDC(dc);
  // A file name the driver asked for and the user cancelled is no failure.
  if (error != ERROR_SUCCESS && error != ERROR_CANCELLED) PrintFailed(error);
}

}  // namespace quadratic
