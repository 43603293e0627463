// The Windows front end's own parts, in this process: the title rule with
// the window system's lower case, the Windows-1251 table, the glyph lists
// and their advances in a real context, and the decimal mark on a change of
// the regional settings.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <psapi.h>
#include <windows.h>

#include <string>

#include "application.h"
#include "gl_painter.h"
#include "glyph_lists.h"
#include "graph_window.h"
#include "main_window.h"
#include "number_text.h"
#include "quadratic.h"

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

TEST(Cp1251ToUnicode, TheSystemsTable) {
  const struct {
    unsigned char code;
    wchar_t ch;
  } rows[] = {{0x20, L' '}, {0x41, L'A'},      {0x7F, 0x7F},      {0x80, 0x0402}, {0x98, 0},
              {0xA0, 0xA0}, {0xB9, L'\u2116'}, {0xC0, L'\u0410'}, {0xE0, L'а'},   {0xFF, L'я'}};
  for (const auto& r : rows) EXPECT_EQ(quadratic::Cp1251ToUnicode(r.code), r.ch) << int{r.code};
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

}  // namespace
