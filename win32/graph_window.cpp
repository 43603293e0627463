#include "graph_window.h"

#include <commdlg.h>

#include <cwchar>
#include <stdexcept>
#include <string>
#include <utility>

#include "application.h"
#include "control_ids.h"
#include "frame_buffer.h"
#include "gl_painter.h"
#include "glyph_lists.h"
#include "graph_design.h"
#include "picture_commands.h"
#include "picture_out.h"
#include "quadratic.h"
#include "screen_fit.h"
#include "screen_scale.h"
#include "svg_picture.h"
#include "worksheet_print.h"

namespace {

constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

// Double-buffered RGBA on a window, nothing else asked for.
void SetupPixelFormat(HDC dc) {
  PIXELFORMATDESCRIPTOR descriptor{};
  descriptor.nSize = sizeof descriptor;
  descriptor.nVersion = 1;
  descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  descriptor.iPixelType = PFD_TYPE_RGBA;
  descriptor.iLayerType = PFD_MAIN_PLANE;
  const int format = ChoosePixelFormat(dc, &descriptor);
  SetPixelFormat(dc, format, &descriptor);
}

// The frame round the design's client area at dpi, or round what of it the
// work area has room for (the picture keeps its world rectangle), with its
// top-left corner at `corner` or the nearest that keeps it inside.
RECT FittedFrame(POINT corner, const RECT& work, int dpi) {
  using namespace quadratic;
  const TMargins margins = FrameMarginsAt(kStyle, 0, dpi);
  const TRect area = AreaOf(work);
  const TSize client =
      FitInArea({ScaledToDpi(kGraphClientWidth, dpi), ScaledToDpi(kGraphClientHeight, dpi)}, margins, area);
  const int width = client.width + margins.left + margins.right;
  const int height = client.height + margins.top + margins.bottom;
  const TPoint inside = InsideArea({corner.x, corner.y, width, height}, area);
  return {inside.x, inside.y, inside.x + width, inside.y + height};
}

}  // namespace

TfrmGL::TfrmGL(TWorksheetLines lines) : WorksheetLines(std::move(lines)) {
  using namespace quadratic;
  ScreenDpi = SystemDpi();
  // One device context for the window's life, so its pixel format and font stay.
  RegisterProgramClass(kGraphWindowClass, CS_OWNDC | CS_HREDRAW | CS_VREDRAW,
                       static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), WindowProc);

  // Centred on the primary monitor's work area.
  const RECT work = WorkAreaAt({0, 0});
  const RECT fitted = FittedFrame({work.left, work.top}, work, ScreenDpi);
  const int width = fitted.right - fitted.left, height = fitted.bottom - fitted.top;
  const int left = work.left + (work.right - work.left - width) / 2;
  const int top = work.top + (work.bottom - work.top - height) / 2;

  Handle = CreateWindowExW(0, kGraphWindowClass, Wide(kGraphCaption).c_str(), kStyle, left, top, width, height,
                           ApplicationWindow(), nullptr, Instance(), this);
  if (!Handle) throw std::runtime_error("Error creating window");
  const int madeAt = ScreenDpi;
  FormCreate();
  if (ScreenDpi != madeAt) {
    RECT frame{};
    GetWindowRect(Handle, &frame);
    const RECT scaled = FittedFrame({frame.left, frame.top}, WorkAreaNear(frame), ScreenDpi);
    SetWindowPos(Handle, nullptr, scaled.left, scaled.top, scaled.right - scaled.left, scaled.bottom - scaled.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(Handle, SW_SHOW);
}

void TfrmGL::PlaceAt(POINT corner) {
  const RECT frame = FittedFrame(corner, quadratic::WorkAreaAt(corner), ScreenDpi);
  SetWindowPos(Handle, HWND_TOP, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
               SWP_SHOWWINDOW);
}

TfrmGL::~TfrmGL() {
  if (Font) DeleteObject(Font);
}

void TfrmGL::UseFontFor(int dpi) {
  using namespace quadratic;
  const double ratio = static_cast<double>(dpi) / kDesignDpi;
  const HFONT font = CreateFontW(-CaptionFontPixelsAt(ratio), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                                 DEFAULT_PITCH | FF_DONTCARE, Wide(kCaptionFontFace).c_str());
  SelectObject(WinDC, font);
  if (Font) DeleteObject(Font);
  Font = font;
  Glyphs = GlyphMetricsOf(WinDC);
  ScreenDpi = dpi;
  PixelRatio = RoundedPixelRatio(ratio);
  GlyphFontPixels = CaptionFontPixelsAt(ratio);
}

void TfrmGL::BuildGlyphLists() {
  quadratic::UseFontBitmaps(WinDC, 0, quadratic::kGlyphListCount, quadratic::kGlyphListBase);
}

void TfrmGL::FormCreate() {
  WinDC = GetDC(Handle);
  // Made on a monitor of another scale than the system's: that monitor's.
  UseFontFor(quadratic::DpiOf(Handle));
  SetupPixelFormat(WinDC);
  GLContext = wglCreateContext(WinDC);
  if (!GLContext) return;  // the window shows its black background only
  wglMakeCurrent(WinDC, GLContext);
  BuildGlyphLists();
  wglMakeCurrent(nullptr, nullptr);
}

void TfrmGL::FormPaint() {
  RECT client{};
  GetClientRect(Handle, &client);
  // Size notices come before the context exists; the captions are still
  // what this record would show, placed once the font is known.
  if (!GLContext || !wglMakeCurrent(WinDC, GLContext)) {
    const quadratic::TViewBounds view = quadratic::ViewBoundsOf(quadratic::Quad);
    Captions = quadratic::PictureTexts(quadratic::Quad, view, client.right, client.bottom, WinDC ? &Glyphs : nullptr,
                                       PixelRatio)
                   .captions;
    return;
  }
  Captions =
      quadratic::PaintFrame(quadratic::Quad, client.right, client.bottom, quadratic::kGlyphListBase, Style()).captions;
  SwapBuffers(WinDC);
  wglMakeCurrent(nullptr, nullptr);
}

quadratic::TPixels TfrmGL::Picture() {
  if (!GLContext || !wglMakeCurrent(WinDC, GLContext)) return {};
  RECT client{};
  GetClientRect(Handle, &client);
  quadratic::TPixels picture = quadratic::DrawnApart(client.right, client.bottom, [&] {
    quadratic::PaintFrame(quadratic::Quad, client.right, client.bottom, quadratic::kGlyphListBase, Style());
  });
  wglMakeCurrent(nullptr, nullptr);
  return picture;
}

std::string TfrmGL::SvgText() const {
  RECT client{};
  GetClientRect(Handle, &client);
  return quadratic::SvgPicture(quadratic::Quad, client.right, client.bottom, {PixelRatio, &Glyphs, GlyphFontPixels});
}

void TfrmGL::CopyPicture() {
  const quadratic::TPixels picture = Picture();
  if (picture.rows.empty()) throw std::runtime_error(std::string(quadratic::kNoPictureText));
  quadratic::CopyToClipboard(Handle, picture);
}

void TfrmGL::SavePicture(const std::wstring& path) {
  using namespace quadratic;
  const std::string name = Utf8(path);
  std::string bytes;
  try {
    if (PictureTypeOf(name, ptPng) == ptSvg) {
      bytes = SvgText();
    } else {
      const TPixels picture = Picture();
      if (picture.rows.empty()) throw std::runtime_error(std::string(kNoPictureReason));
      bytes = PngBytes(picture);
    }
    WriteWholeFile(path, bytes);
  } catch (const std::runtime_error& reason) {
    throw std::runtime_error(SaveFailureText(name, reason.what()));
  }
}

void TfrmGL::SaveDialog() {
  using namespace quadratic;
  // Name and pattern of each type, each ended by a zero; a zero more at the end.
  std::wstring filter;
  for (const TPictureFileType& type : kPictureFileTypes)
    filter += Wide(FileTypeFilter(type)) + L'\0' + Wide(type.pattern) + L'\0';
  std::wstring file = Wide(kFirstPictureName);
  file.resize(32768, L'\0');
  const std::wstring title = Wide(kSaveDialogTitle);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = Handle;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = L"png";  // the chosen type's, where the dialog knows it
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  const HWND window = Handle;
  if (!GetSaveFileNameW(&dialog)) return;  // cancelled
  if (!IsWindow(window)) return;           // closed meanwhile, and this object with it
  file.resize(wcslen(file.c_str()));
  const TPictureType chosen = dialog.nFilterIndex == 2 ? ptSvg : ptPng;
  SavePicture(Wide(WithPictureEnding(Utf8(file), chosen)));
}

HMENU TfrmGL::MakeMenu() {
  using namespace quadratic;
  const HMENU menu = CreatePopupMenu();
  const struct {
    const TPictureMenuEntry& entry;
    int id;
  } items[] = {{kCopyPictureEntry, idCopyPicture}, {kSavePictureEntry, idSavePicture}, {kPrintEntry, idPrint}};
  for (const auto& item : items) {
    const std::wstring text = Wide(item.entry.text) + L"\tCtrl+" + wchar_t(item.entry.key);
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(item.id), text.c_str());
  }
  return menu;
}

void TfrmGL::ShowMenu(LPARAM at) {
  POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  if (at == -1) {  // from the keyboard: at the client area's corner
    point = {0, 0};
    ClientToScreen(Handle, &point);
  }
  const HMENU menu = MakeMenu();
  const HWND window = Handle;
  const int id = static_cast<int>(
      TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, point.x, point.y, 0, Handle, nullptr));
  DestroyMenu(menu);
  // The window may have closed while the menu was up; then nothing happens.
  if (id != 0 && IsWindow(window)) RunCommand(id);
}

bool TfrmGL::RunCommand(int id) {
  switch (id) {
    case quadratic::idCopyPicture:
      CopyPicture();
      return true;
    case quadratic::idSavePicture:
      SaveDialog();
      return true;
    case quadratic::idPrint:
      quadratic::PrintWorksheet(Handle, WorksheetLines ? WorksheetLines() : std::vector<std::string>{});
      return true;
  }
  return false;
}

void TfrmGL::FormDestroy() {
  if (GLContext) {
    // The lists belong to this context: make it current before deleting them.
    if (wglMakeCurrent(WinDC, GLContext)) glDeleteLists(quadratic::kGlyphListBase, quadratic::kGlyphListCount);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(GLContext);
    GLContext = nullptr;
  }
  if (WinDC) ReleaseDC(Handle, WinDC);
  WinDC = nullptr;
}

LRESULT CALLBACK TfrmGL::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* graph = quadratic::WindowObject<TfrmGL>(window, message, lParam);
  if (!graph) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
    delete graph;
    return result;
  }
  // A handler that threw has shown its error box and answers 0.
  LRESULT result = 0;
  quadratic::RunShowingError(window, [&] { result = graph->Dispatch(message, wParam, lParam); });
  return result;
}

LRESULT TfrmGL::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(Handle, &paint);
      FormPaint();
      EndPaint(Handle, &paint);
      return 0;
    }
    case WM_SIZE:
      FormPaint();
      break;
    case WM_ERASEBKGND:
      // The picture covers the whole client area; without a context the
      // class's black brush shows.
      if (GLContext) return 1;
      break;
    case WM_KEYDOWN: {
      // Ctrl and a menu entry's letter, no other key held.
      const bool control = GetKeyState(VK_CONTROL) < 0, others = GetKeyState(VK_MENU) < 0 || GetKeyState(VK_SHIFT) < 0;
      if (control && !others) {
        for (const auto& [entry, id] : {std::pair{quadratic::kCopyPictureEntry, quadratic::idCopyPicture},
                                        std::pair{quadratic::kSavePictureEntry, quadratic::idSavePicture},
                                        std::pair{quadratic::kPrintEntry, quadratic::idPrint}})
          if (wParam == static_cast<WPARAM>(entry.key)) return RunCommand(id), 0;
      }
      break;
    }
    case WM_CONTEXTMENU:
      ShowMenu(lParam);
      return 0;
    case WM_DPICHANGED: {
      // The lists again from the font at the new size, then the new frame,
      // whose size notice paints with them.
      UseFontFor(HIWORD(wParam));
      if (GLContext && wglMakeCurrent(WinDC, GLContext)) {
        glDeleteLists(quadratic::kGlyphListBase, quadratic::kGlyphListCount);
        BuildGlyphLists();
        wglMakeCurrent(nullptr, nullptr);
      }
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(Handle, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      InvalidateRect(Handle, nullptr, FALSE);
      return 0;
    }
    case WM_DESTROY:
      FormDestroy();
      return 0;
  }
  return DefWindowProcW(Handle, message, wParam, lParam);
}
