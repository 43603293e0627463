// The Windows front end's own parts, in this process: the title rule with
// the window system's lower case, the Windows-1251 table, the glyph lists
// and their advances in a real context, and the decimal mark on a change of
// the regional settings; captions placed in pixels with the window's font.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <psapi.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "application.h"
#include "control_ids.h"
#include "gl_painter.h"
#include "glyph_lists.h"
#include "graph_design.h"
#include "graph_window.h"
#include "main_window.h"
#include "number_text.h"
#include "picture_commands.h"
#include "png_file.h"
#include "quadratic.h"
#include "reports.h"
#include "svg_picture.h"
#include "windows_1251.h"
#include "worksheet.h"
#include "worksheet_print.h"

namespace {

void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

TEST(ApplicationTitleOf, FileNameCutAtTheFirstStopRestInTheSystemsLowerCase) {
  const struct {
    const wchar_t *path, *title;
  } rows[] = {
      {L"C:\\Programs\\SOLVER.V2.EXE", L"Solver"}, {L"C:\\Program Files\\Quadratic\\quadratic.exe", L"quadratic"},
      {L"D:/x/QUADRATIC.EXE", L"Quadratic"},       {L"C:\\ПРОГРАММА.EXE", L"Программа"},
      {L"\\\\server\\share\\.hidden", L""},        {L"E:ALGEBRA", L"Algebra"},
  };
  for (const auto& r : rows) EXPECT_EQ(quadratic::ApplicationTitleOf(r.path), r.title) << quadratic::Utf8(r.path);
}

// The program's own table against the system's code page 1251, byte for
// byte; the system passes the unassigned 0x98 through as a control
// character, which the table leaves out.
TEST(Cp1251ToUnicode, TheSystemsTableForEveryByte) {
  for (int code = 1; code < 256; ++code) {
    wchar_t ch = 0;
    const char byte = static_cast<char>(code);
    ASSERT_EQ(MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, &byte, 1, &ch, 1), 1) << code;
    const wchar_t expected = code == 0x98 ? L'\0' : ch;
    EXPECT_EQ(static_cast<wchar_t>(quadratic::Cp1251ToUnicode(static_cast<unsigned char>(code))), expected) << code;
  }
}

class GraphWindow : public testing::Test {
 protected:
  void SetUp() override {
    quadratic::Quad = {};
    graph_ = new TfrmGL;
    handle_ = graph_->Handle;
    PumpMessages();
    ASSERT_NE(graph_->GLContext, nullptr) << "no OpenGL context";
  }
  void TearDown() override {
    if (IsWindow(handle_)) DestroyWindow(handle_);
    PumpMessages();
    quadratic::Quad = {};
  }

  TfrmGL* graph_ = nullptr;  // deletes itself with its window
  HWND handle_ = nullptr;
};

TEST_F(GraphWindow, ClientAreaCaptionAndNoContextLeftCurrent) {
  RECT client{};
  GetClientRect(handle_, &client);
  EXPECT_EQ(client.right, 807);
  EXPECT_EQ(client.bottom, 692);
  wchar_t caption[64] = {};
  GetWindowTextW(handle_, caption, 64);
  EXPECT_STREQ(caption, L"График квадратичной функции");
  EXPECT_TRUE(GetClassLongPtrW(handle_, GCL_STYLE) & CS_OWNDC);
  InvalidateRect(handle_, nullptr, FALSE);
  UpdateWindow(handle_);
  EXPECT_EQ(wglGetCurrentContext(), nullptr) << "a paint leaves no context current";
}

TEST_F(GraphWindow, GlyphListsFrom1000To1254AndEveryCaptionCharacterAdvances) {
  ASSERT_TRUE(wglMakeCurrent(graph_->WinDC, graph_->GLContext));
  EXPECT_FALSE(glIsList(999));
  EXPECT_TRUE(glIsList(1000));
  EXPECT_TRUE(glIsList(1254));
  EXPECT_FALSE(glIsList(1255)) << "byte 255 has no glyph";

  // Each character of the captions moves the raster position right by its
  // advance in the window's font (the glyph's cell advance, as
  // wglUseFontBitmaps takes it), blanks included.
  glViewport(0, 0, 807, 692);
  glListBase(quadratic::kGlyphListBase);
  for (const char ch : std::string(" 0123456789-+.,E()ABCDFxy=^INA")) {
    SCOPED_TRACE(std::string(1, ch));
    GLYPHMETRICS metrics{};
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    ASSERT_NE(GetGlyphOutlineW(graph_->WinDC, static_cast<UINT>(ch), GGO_BITMAP, &metrics, 0, nullptr, &identity),
              GDI_ERROR);
    const int advance = metrics.gmCellIncX;
    EXPECT_GT(advance, 0);
    glRasterPos2f(-1, -1);
    glCallLists(1, GL_UNSIGNED_BYTE, &ch);
    GLfloat position[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    EXPECT_EQ(position[0], static_cast<GLfloat>(advance));
    EXPECT_EQ(position[1], 0);
  }
  wglMakeCurrent(nullptr, nullptr);
}

// The screen's picture is the GUI driver's; here the frame as this context
// and pixel format draw it, read back before the swap.
TEST_F(GraphWindow, TheDefaultsFrameInThisContext) {
  quadratic::SolveQuadratic(quadratic::Quad, "-1", "6", "-5");
  InvalidateRect(handle_, nullptr, FALSE);
  UpdateWindow(handle_);
  ASSERT_EQ(graph_->DrawnCaptions().size(), 4u);
  EXPECT_EQ(graph_->DrawnCaptions()[0].text, "y = -1 x^2 + 6 x -5");
  EXPECT_EQ(graph_->DrawnCaptions()[1].text, "C ( 3, 4 )");

  ASSERT_TRUE(wglMakeCurrent(graph_->WinDC, graph_->GLContext));
  quadratic::PaintFrame(quadratic::Quad, 807, 692);
  glFinish();
  glReadBuffer(GL_BACK);
  const auto pixel = [](int x, int y) {
    GLubyte rgb[3] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return RGB(rgb[0], rgb[1], rgb[2]);
  };
  EXPECT_EQ(pixel(403, 403), RGB(0, 255, 0)) << "the vertex (3, 4)";
  EXPECT_EQ(pixel(336, 288), RGB(0, 255, 0)) << "A (1, 0)";
  EXPECT_EQ(pixel(470, 288), RGB(0, 255, 0)) << "B (5, 0)";
  EXPECT_EQ(pixel(16, 650), RGB(128, 128, 191)) << "background";
  EXPECT_EQ(pixel(320, 286), RGB(255, 255, 255)) << "x axis";
  wglMakeCurrent(nullptr, nullptr);
}

// The advances captions are placed with are the ones the lists really
// move by, for every code, blanks and codes without a character included.
TEST_F(GraphWindow, EveryGlyphListMovesByTheAdvanceCaptionsArePlacedWith) {
  const quadratic::TGlyphMetrics& glyphs = graph_->GlyphMetrics();
  EXPECT_GT(glyphs.ascent, 0);
  EXPECT_GT(glyphs.descent, 0);
  EXPECT_GE(glyphs.lineHeight, glyphs.ascent + glyphs.descent);
  EXPECT_EQ(glyphs.advance[255], 0) << "byte 255 has no list";
  EXPECT_EQ(glyphs.advance[0x98], 0) << "the unassigned code";
  EXPECT_GT(glyphs.advance[' '], 0);
  ASSERT_TRUE(wglMakeCurrent(graph_->WinDC, graph_->GLContext));
  glViewport(0, 0, 807, 692);
  for (int code = 0; code < 255; ++code) {
    glRasterPos2f(-1, -1);
    glCallList(quadratic::kGlyphListBase + static_cast<GLuint>(code));
    GLfloat position[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    EXPECT_EQ(position[0], static_cast<GLfloat>(glyphs.advance[static_cast<std::size_t>(code)])) << code;
  }
  wglMakeCurrent(nullptr, nullptr);
}

struct Glyph {
  float x, y;
  bool white;
};

// The glyphs of one frame of the window on its 807 x 692 client area,
// through feedback, in the order drawn; the unit labels' white ones first.
std::vector<Glyph> Glyphs(const TfrmGL& graph, const quadratic::TPaintStyle& style) {
  std::vector<GLfloat> buffer(1 << 18);
  EXPECT_TRUE(wglMakeCurrent(graph.WinDC, graph.GLContext));
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  quadratic::PaintFrame(quadratic::Quad, 807, 692, quadratic::kGlyphListBase, style);
  const GLint size = glRenderMode(GL_RENDER);
  wglMakeCurrent(nullptr, nullptr);
  EXPECT_GT(size, 0) << "feedback buffer overflowed";
  std::vector<Glyph> glyphs;
  for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(size, 0));) {
    const auto token = static_cast<GLint>(buffer[i++]);
    if (token == GL_BITMAP_TOKEN) glyphs.push_back({buffer[i], buffer[i + 1], buffer[i + 4] == 1});
    i += token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN ? 14 : 7;
  }
  return glyphs;
}

// The first glyph of each caption, by the captions' lengths; glyphs[from]
// is the formula's first.
std::vector<Glyph> CaptionStarts(const std::vector<Glyph>& glyphs, std::size_t from,
                                 const std::vector<quadratic::TCaption>& captions) {
  std::vector<Glyph> starts;
  for (const auto& caption : captions) {
    if (from >= glyphs.size()) break;
    starts.push_back(glyphs[from]);
    from += caption.text.size();
  }
  return starts;
}

std::vector<GLubyte> FramePixels(const TfrmGL& graph, const quadratic::TPaintStyle& style) {
  std::vector<GLubyte> pixels(807 * 692 * 3);
  EXPECT_TRUE(wglMakeCurrent(graph.WinDC, graph.GLContext));
  quadratic::PaintFrame(quadratic::Quad, 807, 692, quadratic::kGlyphListBase, style);
  glFinish();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 807, 692, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  wglMakeCurrent(nullptr, nullptr);
  return pixels;
}

void Repaint(HWND handle) {
  InvalidateRect(handle, nullptr, FALSE);
  UpdateWindow(handle);
}

// Nothing overlaps at the defaults and the formula fits: the window's own
// placement keeps every anchor, and so every pixel.
TEST_F(GraphWindow, DefaultsKeepEveryAnchorAndPixelWithTheWindowsFont) {
  for (const auto& coefficients : {std::array{"-1", "6", "-5"}, std::array{"1", "-4", "3"}}) {
    SCOPED_TRACE(coefficients[0]);
    quadratic::Quad = {};
    quadratic::SolveQuadratic(quadratic::Quad, coefficients[0], coefficients[1], coefficients[2]);
    Repaint(handle_);
    const std::vector<quadratic::TCaption> anchored =
        quadratic::PointCaptions(quadratic::Quad, quadratic::ViewBoundsOf(quadratic::Quad));
    const std::vector<quadratic::TCaption>& drawn = graph_->DrawnCaptions();
    ASSERT_EQ(drawn.size(), anchored.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].text, anchored[i].text);
      EXPECT_EQ(drawn[i].anchor.x, anchored[i].anchor.x) << drawn[i].text;
      EXPECT_EQ(drawn[i].anchor.y, anchored[i].anchor.y) << drawn[i].text;
    }
    EXPECT_TRUE(FramePixels(*graph_, graph_->Style()) == FramePixels(*graph_, {}));
  }
}

TEST_F(GraphWindow, TheFormulaOf1_30_300SitsWholeBelowTheTopEdge) {
  quadratic::SolveQuadratic(quadratic::Quad, "1", "30", "300");
  Repaint(handle_);
  const quadratic::TGlyphMetrics& glyphs = graph_->GlyphMetrics();
  ASSERT_FALSE(graph_->DrawnCaptions().empty());
  EXPECT_EQ(graph_->DrawnCaptions()[0].text, "y = 1 x^2 + 30 x + 300");
  const std::vector<Glyph> drawn = Glyphs(*graph_, graph_->Style());
  // White "0", "1" and "10" (the y grid steps by 10), then the formula, its
  // baseline in the middle of the row ascent + 2 below the top.
  ASSERT_GT(drawn.size(), 5u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(drawn[i].white) << i;
  EXPECT_FALSE(drawn[4].white);
  EXPECT_NEAR(drawn[4].x, 16.14, 1e-3);  // (-24, ...), one unit in from the left
  EXPECT_NEAR(drawn[4].y, 692 - glyphs.ascent - 2 + 0.5, 1e-3);
  const quadratic::TGLPoint reported =
      quadratic::WorldToGL(quadratic::ViewBoundsOf(quadratic::Quad), graph_->DrawnCaptions()[0].anchor.x,
                           graph_->DrawnCaptions()[0].anchor.y);
  EXPECT_NEAR((reported.y + 1) * 692 / 2, drawn[4].y, 1e-3) << "the reported anchor is the drawn one";
}

TEST_F(GraphWindow, CoincidingCaptionsStandALineApart) {
  quadratic::SolveQuadratic(quadratic::Quad, "1", "2", "5");
  Repaint(handle_);
  const quadratic::TGlyphMetrics& glyphs = graph_->GlyphMetrics();
  const std::vector<quadratic::TCaption> captions = graph_->DrawnCaptions();
  ASSERT_EQ(captions.size(), 5u);
  ASSERT_EQ(captions[2].text, "D ( 0, 5 )");
  ASSERT_EQ(captions[3].text, "E ( 0, 5 )");
  EXPECT_EQ(captions[3].anchor.x, captions[2].anchor.x);
  EXPECT_LT(captions[3].anchor.y, captions[2].anchor.y) << "the reported E is the moved one";
  const std::vector<Glyph> starts = CaptionStarts(Glyphs(*graph_, graph_->Style()), 3, captions);
  ASSERT_EQ(starts.size(), 5u);
  EXPECT_EQ(starts[3].x, starts[2].x);
  EXPECT_NEAR(starts[3].y, starts[2].y - static_cast<float>(glyphs.lineHeight), 1e-3);

  // Before any solve: A, D, E and F, all at (0.3, 0.3), and C below them,
  // in boxes that no two share.
  quadratic::Quad = {};
  Repaint(handle_);
  const std::vector<quadratic::TCaption> zero = graph_->DrawnCaptions();
  ASSERT_EQ(zero.size(), 6u);
  const std::vector<Glyph> at = CaptionStarts(Glyphs(*graph_, graph_->Style()), 3, zero);
  ASSERT_EQ(at.size(), 6u);
  const auto ascent = static_cast<float>(glyphs.ascent), descent = static_cast<float>(glyphs.descent);
  for (std::size_t i = 1; i < at.size(); ++i)
    for (std::size_t j = 1; j < i; ++j) {
      SCOPED_TRACE(zero[i].text + " after " + zero[j].text);
      EXPECT_TRUE(at[i].y + ascent <= at[j].y - descent || at[j].y + ascent <= at[i].y - descent);
    }
}

TEST_F(GraphWindow, TwoWindowsKeepTheirOwnContextsAndListsWhenOneCloses) {
  auto* second = new TfrmGL;
  const HWND secondHandle = second->Handle;
  PumpMessages();
  ASSERT_NE(second->GLContext, nullptr);
  EXPECT_NE(second->GLContext, graph_->GLContext);
  SendMessageW(secondHandle, WM_CLOSE, 0, 0);
  PumpMessages();
  EXPECT_FALSE(IsWindow(secondHandle)) << "closing destroys";
  ASSERT_TRUE(wglMakeCurrent(graph_->WinDC, graph_->GLContext));
  EXPECT_TRUE(glIsList(1000));
  EXPECT_TRUE(glIsList(1254));
  wglMakeCurrent(nullptr, nullptr);
}

SIZE_T WorkingSetBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.WorkingSetSize;
}

void OpenAndClose(int count) {
  for (int i = 0; i < count; ++i) {
    auto* graph = new TfrmGL;
    const HWND handle = graph->Handle;
    PumpMessages();
    SendMessageW(handle, WM_CLOSE, 0, 0);
    PumpMessages();
    ASSERT_FALSE(IsWindow(handle));
  }
}

// Each window gives back its context, lists, device context and font; a
// context kept costs about 10 MB under wine and Mesa. (Few windows: without
// a window manager wine waits 2 s for each window to be withdrawn.)
TEST(GraphWindows, OpeningAndClosingManyLeavesMemoryAndGdiObjectsFlat) {
  quadratic::SolveQuadratic(quadratic::Quad, "-1", "6", "-5");
  OpenAndClose(3);  // warm-up: caches, the driver's first allocations
  const SIZE_T before = WorkingSetBytes();
  const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  OpenAndClose(12);
  const SIZE_T after = WorkingSetBytes();
  const DWORD gdiAfter = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  EXPECT_LT(after, before + 32 * 1024 * 1024) << before << " bytes before, " << after << " after";
  EXPECT_LE(gdiAfter, gdiBefore + 2) << "GDI objects";
  quadratic::Quad = {};
}

// The user's decimal symbol, at start and after the settings change.
TEST(MainWindow, DecimalMarkReadAtStartAndOnAChangeOfTheRegionalSettings) {
  wchar_t saved[8] = {};
  ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, 8), 0);
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","));
  quadratic::DecimalMark = '#';
  {
    TForm1 form;
    EXPECT_EQ(quadratic::DecimalMark, ',');
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L"."));
    SendMessageW(form.Handle, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_EQ(quadratic::DecimalMark, '.');
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","));
    SendMessageW(form.Handle, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Policy"));
    EXPECT_EQ(quadratic::DecimalMark, '.') << "only a change of the regional settings";
    SendMessageW(form.Handle, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_EQ(quadratic::DecimalMark, ',');
  }
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved);
  quadratic::DecimalMark = '.';
  PumpMessages();
}

// The place and font height of each control, as the window has them.
struct TControlSeen {
  RECT place;  // left, top, right, bottom in the client area
  LONG fontHeight;
};
TControlSeen Seen(HWND form, HWND control) {
  TControlSeen seen{};
  GetWindowRect(control, &seen.place);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&seen.place), 2);
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  seen.fontHeight = font.lfHeight;
  return seen;
}

HWND ControlOf(const TForm1& form, quadratic::TControlId id) {
  return GetDlgItem(form.Handle, quadratic::ControlIdOf(id));
}

// Every control of the design at dpi: its place and its font's height.
void ExpectDesignAt(const TForm1& form, int dpi) {
  for (const quadratic::TControlId id : quadratic::TabOrder()) {
    const quadratic::TControlDesign& design = quadratic::kMainControls[id];
    SCOPED_TRACE(std::string(design.name) + " at " + std::to_string(dpi) + " dpi");
    const TControlSeen seen = Seen(form.Handle, ControlOf(form, id));
    EXPECT_EQ(seen.place.left, MulDiv(design.left, dpi, 96));
    EXPECT_EQ(seen.place.top, MulDiv(design.top, dpi, 96));
    EXPECT_EQ(seen.place.right - seen.place.left, MulDiv(design.width, dpi, 96));
    EXPECT_EQ(seen.place.bottom - seen.place.top, MulDiv(design.height, dpi, 96));
    EXPECT_EQ(seen.fontHeight, MulDiv(design.fontHeight, dpi, 96));
  }
}

// Top row first, as files and the clipboard give them back.
std::vector<std::uint32_t> TopDown(const quadratic::TPixels& picture) {
  std::vector<std::uint32_t> rows;
  for (int y = picture.height - 1; y >= 0; --y)
    for (int x = 0; x < picture.width; ++x) rows.push_back(picture.At(x, y));
  return rows;
}

std::wstring TemporaryFolder() {
  wchar_t folder[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, folder);
  return folder;
}

std::string FileText(const std::wstring& path) {
  std::string text;
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return text;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  CloseHandle(file);
  return text;
}

// The picture that goes out is the frame a paint draws, pixel for pixel,
// and a saved PNG reads back as it; the SVG is the shared writer's.
TEST_F(GraphWindow, ThePictureGoesOutAsThePaintDrawsIt) {
  quadratic::SolveQuadratic(quadratic::Quad, "-1", "6", "-5");
  Repaint(handle_);
  const quadratic::TPixels picture = graph_->Picture();
  ASSERT_EQ(picture.width, 807);
  ASSERT_EQ(picture.height, 692);
  const std::vector<GLubyte> frame = FramePixels(*graph_, graph_->Style());
  std::size_t differ = 0;
  for (std::size_t i = 0; i < picture.rows.size(); ++i) {
    const std::uint32_t rgb =
        std::uint32_t{frame[3 * i]} << 16 | std::uint32_t{frame[3 * i + 1]} << 8 | frame[3 * i + 2];
    differ += picture.rows[i] != rgb;
  }
  EXPECT_EQ(differ, 0u) << "pixels unlike the window's frame";
  EXPECT_EQ(picture.At(403, 403), 0x00FF00u) << "the vertex";
  // Drawn apart from the window: the part off the screen is in it too.
  SetWindowPos(handle_, nullptr, -500, -400, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  PumpMessages();
  EXPECT_TRUE(graph_->Picture().rows == picture.rows) << "the picture of a window partly off the screen";

  const std::wstring png = TemporaryFolder() + L"график-тест.png";
  graph_->SavePicture(png);
  const testsupport::TDecodedPicture decoded = testsupport::DecodePng(png);
  EXPECT_EQ(decoded.width, 807u);
  EXPECT_EQ(decoded.height, 692u);
  EXPECT_TRUE(decoded.pixels == TopDown(picture)) << "the PNG reads back as the picture";

  const std::wstring svg = TemporaryFolder() + L"график-тест.SVG";
  graph_->SavePicture(svg);
  EXPECT_EQ(FileText(svg), quadratic::SvgPicture(quadratic::Quad, 807, 692, {1, &graph_->GlyphMetrics(), 11}));
  DeleteFileW(png.c_str());
  DeleteFileW(svg.c_str());

  // Into a folder that is not there: the reason, and nothing written.
  const std::wstring nowhere = TemporaryFolder() + L"нет такой папки\\x.png";
  try {
    graph_->SavePicture(nowhere);
    ADD_FAILURE() << "saved into a missing folder";
  } catch (const std::runtime_error& error) {
    const std::string text = error.what();
    const std::string start = quadratic::SaveFailureText(quadratic::Utf8(nowhere), "");
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_GT(text.size(), start.size()) << "a reason";
  }
  EXPECT_EQ(GetFileAttributesW(nowhere.c_str()), INVALID_FILE_ATTRIBUTES);

  // Onto the clipboard as a bitmap.
  graph_->CopyPicture();
  const testsupport::TDecodedPicture pasted = testsupport::ClipboardBitmap();
  EXPECT_EQ(pasted.width, 807u);
  EXPECT_TRUE(pasted.pixels == TopDown(picture)) << "the clipboard's bitmap is the picture";
}

// A file that is there is replaced only by a whole new one.
TEST_F(GraphWindow, SavingOverAFileReplacesItWhole) {
  const std::wstring path = TemporaryFolder() + L"заменить.svg";
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, "old", 3, &written, nullptr);
  CloseHandle(file);
  graph_->SavePicture(path);
  EXPECT_EQ(FileText(path), graph_->SvgText());
  DeleteFileW(path.c_str());
}

TEST(GraphWindowMenu, CopySaveAndPrintWithTheirKeys) {
  const HMENU menu = TfrmGL::MakeMenu();
  ASSERT_EQ(GetMenuItemCount(menu), 3);
  const struct {
    UINT id;
    const wchar_t* text;
  } items[] = {{quadratic::idCopyPicture, L"Копировать рисунок\tCtrl+C"},
               {quadratic::idSavePicture, L"Сохранить рисунок…\tCtrl+S"},
               {quadratic::idPrint, L"Печать…\tCtrl+P"}};
  for (UINT i = 0; i < 3; ++i) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, items[i].text);
    EXPECT_EQ(GetMenuItemID(menu, static_cast<int>(i)), items[i].id);
  }
  DestroyMenu(menu);
}

// What an enhanced metafile recorded: its texts in order, where each went,
// the fonts made and the dashes of its pens.
struct TRecorded {
  struct TText {
    std::wstring text;
    POINT at;  // logical units
  };
  struct TFont {
    std::wstring face;
    LONG height;
  };
  std::vector<TText> texts;
  std::vector<TFont> fonts;
  std::vector<std::vector<DWORD>> dashes;  // of each pen drawn in dashes
};

int CALLBACK Collect(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM recorded) {
  auto& seen = *reinterpret_cast<TRecorded*>(recorded);
  if (record->iType == EMR_EXTTEXTOUTW) {
    const auto* out = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
    const auto* chars =
        reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) + out->emrtext.offString);
    if (out->emrtext.nChars > 0)
      seen.texts.push_back(
          {std::wstring(chars, out->emrtext.nChars), {out->emrtext.ptlReference.x, out->emrtext.ptlReference.y}});
  } else if (record->iType == EMR_EXTCREATEFONTINDIRECTW) {
    const LOGFONTW& font = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record)->elfw.elfLogFont;
    seen.fonts.push_back({font.lfFaceName, font.lfHeight});
  } else if (record->iType == EMR_EXTCREATEPEN) {
    const auto* pen = reinterpret_cast<const EMREXTCREATEPEN*>(record);
    if ((pen->elp.elpPenStyle & PS_STYLE_MASK) == PS_USERSTYLE)
      seen.dashes.emplace_back(pen->elp.elpStyleEntry, pen->elp.elpStyleEntry + pen->elp.elpNumEntries);
  } else if (record->iType == EMR_CREATEPEN) {
    // Wine records an extended pen so, without its dashes.
    if ((reinterpret_cast<const EMRCREATEPEN*>(record)->lopn.lopnStyle & PS_STYLE_MASK) == PS_USERSTYLE)
      seen.dashes.emplace_back();
  }
  return 1;
}

// Logical units of paper at 600 dpi on a context of `dpi`.
void PaperAt600Dpi(HDC dc, int devicePixelsPerInch) {
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 600, 600, nullptr);
  SetViewportExtEx(dc, devicePixelsPerInch, devicePixelsPerInch, nullptr);
}

// The page as a printer gets it, on A4 at 600 dpi (wine offers no printer
// here; the dialog is the system's), recorded into an enhanced metafile
// and read back.
TRecorded RecordedPage(const std::vector<std::string>& lines, const quadratic::TQuadratic& quad) {
  const HDC screen = GetDC(nullptr);
  const RECT frame{0, 0, 21000, 29700};  // hundredths of a millimetre
  const HDC dc = CreateEnhMetaFileW(screen, nullptr, &frame, nullptr);
  EXPECT_NE(dc, nullptr);
  PaperAt600Dpi(dc, GetDeviceCaps(screen, LOGPIXELSX));
  ReleaseDC(nullptr, screen);
  quadratic::DrawWorksheet(dc, {4961, 7016, 600, 600}, {0, 0}, lines, quad);
  const HENHMETAFILE page = CloseEnhMetaFile(dc);
  EXPECT_NE(page, nullptr);
  TRecorded recorded;
  EnumEnhMetaFile(nullptr, page, Collect, &recorded, nullptr);
  DeleteEnhMetaFile(page);
  return recorded;
}

std::vector<std::string> Solution(quadratic::TQuadratic& quad, const char* a, const char* b, const char* c) {
  quad = {};
  const auto outcome = quadratic::SolveQuadratic(quad, a, b, c);
  return quadratic::SolutionReport(quad, outcome, a, b, c);
}

// The report's rows: the empty lines drawing nothing, a row every `pitch`
// from the top margin, in "Courier New" of `height`; then the unit labels
// and the captions.
void ExpectRows(const TRecorded& recorded, const std::vector<std::string>& lines, LONG pitch, LONG height,
                const std::vector<const wchar_t*>& captions) {
  std::vector<std::wstring> expected;
  std::vector<LONG> tops;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].empty())
      expected.push_back(quadratic::Wide(lines[i])), tops.push_back(472 + pitch * static_cast<LONG>(i));
  for (const wchar_t* caption : captions) expected.push_back(caption);
  const std::vector<TRecorded::TText>& texts = recorded.texts;
  ASSERT_EQ(texts.size(), expected.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].text, expected[i]) << i;
    if (i < tops.size()) {
      EXPECT_EQ(texts[i].at.x, 472) << quadratic::Utf8(texts[i].text);
      EXPECT_EQ(texts[i].at.y, tops[i]) << quadratic::Utf8(texts[i].text);
    }
  }
  ASSERT_FALSE(recorded.fonts.empty());
  EXPECT_EQ(recorded.fonts[0].face, L"Courier New");
  EXPECT_EQ(recorded.fonts[0].height, -height);
}

TEST(Worksheet, ThePageAsAPrinterGetsIt) {
  quadratic::TQuadratic quad{};
  const std::vector<std::string> lines = Solution(quad, "-1", "6", "-5");
  ASSERT_EQ(lines.size(), 16u);
  const TRecorded recorded = RecordedPage(lines, quad);
  // 10 pt: rows 12 pt apart, 100 of 600 dpi; the face 83 high (of 83.3).
  ExpectRows(recorded, lines, 100, 83,
             {L"0", L"1", L"1", L"y = -1 x^2 + 6 x -5", L"C ( 3, 4 )", L"A ( 1, 0 )", L"B ( 5, 0 )"});
  // The formula's baseline where the window has it, (33.625, 14.417) of the
  // plain picture, a pixel of it 4.9766 across and down from the picture's
  // corner at 472.44, 3099.75.
  const std::size_t formula = static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(),
                                                                     [](const std::string& l) { return !l.empty(); })) +
                              3;
  ASSERT_GT(recorded.texts.size(), formula);
  EXPECT_NEAR(recorded.texts[formula].at.x, 472.44 + 33.625 * 4.9766, 1);
  EXPECT_NEAR(recorded.texts[formula].at.y, 3099.75 + 14.417 * 4.9766, 1);
  // The grid's pen in dashes of 12 and gaps of 4, scaled by 4.9766 (where
  // the metafile keeps them: Windows does, wine does not).
  ASSERT_EQ(recorded.dashes.size(), 1u);
  if (!recorded.dashes[0].empty()) {
    EXPECT_EQ(recorded.dashes[0], (std::vector<DWORD>{60, 20}));
  }

  // Drawn straight onto A4 of 150 dpi, device pixels as a printer has them.
  constexpr int kWidth = 1241, kHeight = 1754;
  const quadratic::TWorksheetLayout layout =
      quadratic::WorksheetLayout(807, 692, {kWidth * 25.4 / 150, kHeight * 25.4 / 150});
  const auto device = [](double mm) { return mm * 150 / 25.4; };
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HDC memory = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  const RECT all{0, 0, kWidth, kHeight};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  quadratic::DrawWorksheet(memory, {kWidth, kHeight, 150, 150}, {0, 0}, lines, quad);
  GdiFlush();
  const auto pixel = [&](double x, double y) {
    return static_cast<const std::uint32_t*>(bits)[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] &
           0xFFFFFF;
  };
  const quadratic::TViewBounds view = quadratic::ViewBoundsOf(quad);
  const double boxLeft = device(layout.picture.left), boxTop = device(layout.picture.top);
  const double boxWidth = device(layout.picture.width), boxHeight = device(layout.picture.height);
  const auto at = [&](double x, double y, double down = 0) {
    const quadratic::TGLPoint g = quadratic::WorldToGL(view, x, y);
    return pixel(boxLeft + (g.x + 1.0) / 2 * boxWidth, boxTop + (1.0 - g.y) / 2 * boxHeight + down);
  };
  EXPECT_EQ(at(-8.5, 12.5), 0x8080BFu) << "background";
  EXPECT_EQ(at(3, 4), 0x00FF00u) << "the vertex dot";
  EXPECT_EQ(at(1, 0), 0x00FF00u) << "A";
  EXPECT_EQ(at(-7.5, 0, 2), 0xFFFFFFu) << "x axis, beside the grid line on it";
  EXPECT_EQ(pixel(75, 1725), 0xFFFFFFu) << "the margin stays paper";
  EXPECT_EQ(pixel(boxLeft + 2, boxTop - 2), 0xFFFFFFu) << "paper just above the picture";
  int ink = 0;  // the first row, "Задание:", in black
  const int top = static_cast<int>(device(layout.text.top)), left = static_cast<int>(device(layout.text.left));
  for (int y = top; y < top + static_cast<int>(device(layout.rowPitch)); ++y)
    for (int x = left; x < 300; ++x) ink += pixel(x, y) == 0;
  EXPECT_GT(ink, 50);
  // Along the grid line y = -5: gaps of 4 times 1.245, 5 pixels.
  const double gridY = boxTop + (1.0 - quadratic::WorldToGL(view, 0, -5).y) / 2 * boxHeight;
  std::vector<int> gaps(64, 0);
  for (int x = static_cast<int>(boxLeft), run = 0; x < boxLeft + boxWidth; ++x) {
    if (pixel(x, gridY) == 0x8080BFu) {
      ++run;
    } else {
      if (run > 0 && run < 64) ++gaps[static_cast<std::size_t>(run)];
      run = 0;
    }
  }
  EXPECT_EQ(std::max_element(gaps.begin(), gaps.end()) - gaps.begin(), 5);
  if (const char* keep = getenv("KEEP_PICTURES")) {
    quadratic::TPixels shown{kWidth, kHeight, {}};
    for (int y = kHeight - 1; y >= 0; --y)
      for (int x = 0; x < kWidth; ++x)
        shown.rows.push_back(static_cast<const std::uint32_t*>(bits)[static_cast<std::size_t>(y) * kWidth + x] &
                             0xFFFFFF);
    quadratic::WriteWholeFile(quadratic::Wide(std::string(keep) + "\\worksheet.png"), quadratic::PngBytes(shown));
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

// 59, -198, 185: point lines of 101 characters print whole, the face at
// 7.5 pt (62 of 62.5 high at 600 dpi) and its rows 9 pt apart (75).
TEST(Worksheet, LinesOf101CharactersPrintWholeInASmallerFace) {
  quadratic::TQuadratic quad{};
  const std::vector<std::string> lines = Solution(quad, "59", "-198", "185");
  ASSERT_EQ(lines.size(), 19u);
  ASSERT_EQ(quadratic::Wide(lines[17]).size(), 101u);
  const TRecorded recorded = RecordedPage(lines, quad);
  ExpectRows(recorded, lines, 75, 62,
             {L"0", L"1", L"10", L"y = 59 x^2 -198 x + 185", L"C ( 1.7, 19 )", L"D ( 0, 1.9E002 )", L"E ( 2.7, 78 )",
              L"F ( 3.7, 2.5E002 )"});
}

// A monitor's scale changing under a window, as Windows tells it: the new
// dpi and the frame it suggests.
void ChangeDpi(HWND window, int dpi, RECT suggested) {
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  PumpMessages();
}

TEST(MainWindow, AChangeOfTheMonitorsScaleLaysTheDesignOutAgain) {
  TForm1 form;
  ExpectDesignAt(form, form.Dpi);
  ChangeDpi(form.Handle, 192, {10, 20, 10 + 1312, 20 + 910});
  EXPECT_EQ(form.Dpi, 192);
  ExpectDesignAt(form, 192);
  RECT frame{};
  GetWindowRect(form.Handle, &frame);
  EXPECT_EQ(frame.left, 10);
  EXPECT_EQ(frame.top, 20);
  EXPECT_EQ(frame.right - frame.left, 1312) << "the suggested frame";
  EXPECT_EQ(form.Labels[0].Left, 272);
  EXPECT_EQ(form.Labels[5].Top, 32) << "the small 2 at (432, 16) doubled";
  ChangeDpi(form.Handle, 96, {10, 20, 10 + 656, 20 + 455});
  ExpectDesignAt(form, 96);
}

// The lists and sizes that a paint at dpi uses, in the window's context.
void ExpectPaintAt(const TfrmGL& graph, int dpi) {
  SCOPED_TRACE(std::to_string(dpi) + " dpi");
  const double ratio = dpi / 96.0;
  EXPECT_EQ(graph.Dpi(), dpi);
  EXPECT_EQ(graph.FontPixels(), quadratic::CaptionFontPixelsAt(ratio));
  EXPECT_EQ(graph.Style().pixelRatio, quadratic::RoundedPixelRatio(ratio));
  EXPECT_EQ(graph.Style().glyphs, &graph.GlyphMetrics());

  // The lists are the font's at its device size: "0" moves by its advance there.
  const HDC dc = GetDC(nullptr);
  const HFONT font =
      CreateFontW(-graph.FontPixels(), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, L"MS Sans Serif");
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW text{};
  GetTextMetricsW(dc, &text);
  GLYPHMETRICS zero{};
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GetGlyphOutlineW(dc, L'0', GGO_BITMAP, &zero, 0, nullptr, &identity);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(graph.GlyphMetrics().ascent, text.tmAscent);
  EXPECT_EQ(graph.GlyphMetrics().advance['0'], zero.gmCellIncX);

  ASSERT_TRUE(wglMakeCurrent(graph.WinDC, graph.GLContext));
  glViewport(0, 0, 807, 692);
  glRasterPos2f(-1, -1);
  glCallList(quadratic::kGlyphListBase + '0');
  GLfloat position[4] = {};
  glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
  EXPECT_EQ(position[0], static_cast<GLfloat>(zero.gmCellIncX));
  // The state a paint leaves: the dots' size, the grid's width and dashes.
  quadratic::DrawPlot(quadratic::Quad, quadratic::ViewBoundsOf(quadratic::Quad), quadratic::kGlyphListBase,
                      graph.Style());
  GLfloat size = 0, width = 0;
  GLint repeat = 0;
  glGetFloatv(GL_POINT_SIZE, &size);
  glGetFloatv(GL_LINE_WIDTH, &width);
  glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &repeat);
  wglMakeCurrent(nullptr, nullptr);
  const int whole = quadratic::RoundedPixelRatio(ratio);
  EXPECT_EQ(size, 6.0f * static_cast<float>(whole));
  EXPECT_EQ(width, static_cast<float>(whole));
  EXPECT_EQ(repeat, whole);
}

TEST_F(GraphWindow, AChangeOfTheMonitorsScaleBuildsTheListsAgain) {
  quadratic::SolveQuadratic(quadratic::Quad, "-1", "6", "-5");
  ExpectPaintAt(*graph_, 96);
  RECT frame{};
  GetWindowRect(handle_, &frame);
  for (const int dpi : {144, 192, 96}) {
    RECT suggested = frame;
    suggested.right = frame.left + MulDiv(frame.right - frame.left, dpi, 96);
    suggested.bottom = frame.top + MulDiv(frame.bottom - frame.top, dpi, 96);
    ChangeDpi(handle_, dpi, suggested);
    ExpectPaintAt(*graph_, dpi);
    RECT now{};
    GetWindowRect(handle_, &now);
    EXPECT_EQ(now.right - now.left, suggested.right - suggested.left) << dpi;
    EXPECT_EQ(now.bottom - now.top, suggested.bottom - suggested.top) << dpi;
  }
  EXPECT_FALSE(graph_->DrawnCaptions().empty());
}

// Made on a screen of more than 96 dpi: wine's LogPixels at 144 and 192, in
// ctest entries of their own.
int ScreenDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

TEST(ScaledScreen, TheMainWindowsControlsAndFontsAtTheScreensDpi) {
  ASSERT_GT(ScreenDpi(), 96) << "run with wine's LogPixels above 96";
  TForm1 form;
  EXPECT_EQ(form.Dpi, ScreenDpi());
  ExpectDesignAt(form, ScreenDpi());
}

TEST(ScaledScreen, TheGraphWindowsListsSizeAndPaintAtTheScreensDpi) {
  const int dpi = ScreenDpi();
  ASSERT_GT(dpi, 96) << "run with wine's LogPixels above 96";
  quadratic::SolveQuadratic(quadratic::Quad, "-1", "6", "-5");
  auto* graph = new TfrmGL;
  const HWND handle = graph->Handle;
  PumpMessages();
  ASSERT_NE(graph->GLContext, nullptr);
  RECT client{};
  GetClientRect(handle, &client);
  EXPECT_EQ(client.right, MulDiv(807, dpi, 96));
  EXPECT_EQ(client.bottom, MulDiv(692, dpi, 96));
  ExpectPaintAt(*graph, dpi);
  EXPECT_EQ(graph->FontPixels(), dpi == 144 ? 17 : dpi == 192 ? 22 : graph->FontPixels());
  DestroyWindow(handle);
  PumpMessages();
  quadratic::Quad = {};
}

}  // namespace
