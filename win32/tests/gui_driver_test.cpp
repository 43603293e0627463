// The Windows program from outside, as a user's input would drive it: start
// quadratic.exe, press its buttons by messages, read the output box back
// with WM_GETTEXT, find its error box and graph windows, and grab the
// graph's picture from the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "control_ids.h"
#include "error_box_text.h"
#include "plot_geometry.h"
#include "png_file.h"
#include "quadratic.h"
#include "reports.h"

namespace {

// Filled by main before RUN_ALL_TESTS and only read after that, by the fixture and by the tests
// that start or open the program themselves. It holds a wide path with backslashes and no
// terminating null in its size, so it can be joined into a quoted command line.
std::wstring ProgramPath;

// Asks first and sleeps after, so a condition that already holds costs no time. Only the sleeps
// are counted, so a slow done() stretches the real wait: the default is 750 questions 20 ms apart
// and one last question after the final sleep. Since done() may run many times, the lambdas passed
// in assign to captured variables, and the caller then uses what the last run left there.
bool WaitFor(const std::function<bool()>& done, int milliseconds = 15000) {
  for (int waited = 0; waited < milliseconds; waited += 20) {
    if (done()) return true;
    Sleep(20);
  }
  return done();
}

// A name longer than 63 characters is cut. If the call fails, as for a window that has just gone,
// the zeroed buffer gives an empty string, which matches no class asked for here.
std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// Asks the window itself by message, because GetWindowText does not fetch a control's text from
// another process. Both messages give up after 5 seconds or when the program hangs; a missing
// length or a missing text then ends as an empty string instead of a test that blocks.
std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
  // The size passed with WM_GETTEXT includes the terminating null, but the count that comes back
  // does not. For "-1" the length is 2, the buffer 3 and the copied count 2, and the resize below
  // drops the null again.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000,
                      &copied);
  text.resize(copied);
  return text;
}

// Lets gtest compare and print window texts as narrow strings. The first conversion only measures
// and the second writes. The explicit length keeps a terminating null out of the result, and the
// empty string returns early because WideCharToMultiByte treats a length of 0 as an error.
std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length, nullptr, nullptr);
  return utf8;
}

// Top-level windows of one process and class.
struct WindowSearch {
  DWORD process;
  const wchar_t* className;
  std::vector<HWND> found;
};

// Called by EnumWindows once for each top-level window, with the search passed through the LPARAM.
// Returning TRUE keeps the enumeration going, so several matches are all collected. Hidden windows
// are left out: a test that needs one must look it up another way or keep a handle from earlier.
BOOL CALLBACK CollectWindow(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<WindowSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search.process && ClassOf(window) == search.className && IsWindowVisible(window))
    search.found.push_back(window);
  return TRUE;
}

// EnumWindows returns only after the last callback, so the address of the local search stays valid
// throughout. The result is a snapshot; callers that expect a window to appear or vanish call this
// again inside WaitFor.
std::vector<HWND> WindowsOf(DWORD process, const wchar_t* className) {
  WindowSearch search{process, className, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A RECT is laid out as two POINTs, so both corners are mapped in one call, from the screen (the
// null window) to the parent's client area. The result can be compared directly with the design's
// places.
RECT RectIn(HWND parent, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The client area of a window as the screen shows it, origin bottom left as
// OpenGL has it.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first

  // Looks for the colour in a square of 2 * reach + 1 pixels a side, and one match is enough. The
  // y given counts from the bottom and is turned over for the stored rows: in a picture 692 high,
  // y = 0 is row 691 and y = 691 is row 0. Each channel may be off by 1, so 127 passes for 128.
  bool Near(double x, double y, COLORREF expected, int reach = 1) const {
    const int cx = static_cast<int>(x), cy = height - 1 - static_cast<int>(y);
    for (int py = cy - reach; py <= cy + reach; ++py)
      for (int px = cx - reach; px <= cx + reach; ++px) {
        // Pixels outside the picture are skipped, so a point beyond the edge gives false instead
        // of a read outside the vector. An empty picture matches nothing.
        if (px < 0 || py < 0 || px >= width || py >= height) continue;
        const std::uint32_t p = pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + px];
        const int r = static_cast<int>(p >> 16 & 0xFF), g = static_cast<int>(p >> 8 & 0xFF),
                  b = static_cast<int>(p & 0xFF);
        if (std::abs(r - GetRValue(expected)) <= 1 && std::abs(g - GetGValue(expected)) <= 1 &&
            std::abs(b - GetBValue(expected)) <= 1)
          return true;
      }
    return false;
  }
};

// Copies from the screen, not from the window's own device context, so the result is what a user
// sees, including anything that covers the window. Tests therefore call it inside WaitFor until a
// known pixel has its colour.
Picture Grab(HWND window) {
  Picture picture;
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  picture.width = client.right;
  picture.height = client.bottom;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.width;
  // A negative height makes the bitmap top-down, so its first row is the top one, the order that
  // Picture and Near count on.
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, picture.width, picture.height, screen, origin.x, origin.y, SRCCOPY | CAPTUREBLT);
  // GDI may hold drawing calls back in a batch. The bits are read directly below, so the copy has
  // to be finished first.
  GdiFlush();
  const auto* p = static_cast<const std::uint32_t*>(bits);
  // Rows of 32-bit pixels need no padding, so the picture is one unbroken run of width * height
  // values.
  picture.pixels.assign(p, p + static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  // The fourth byte of a BI_RGB pixel carries no colour and may hold anything. Clearing it allows
  // whole values to be compared, as SamePixels does.
  for (std::uint32_t& pixel : picture.pixels) pixel &= 0xFFFFFF;
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return picture;
}

// QUADRATIC_GUI_PAUSE=<ms> leaves the windows up a while, for screenshots.
void Pause() {
  // Without the variable there is no delay. A value that does not begin with a number counts as 0.
  if (const char* pause = getenv("QUADRATIC_GUI_PAUSE")) Sleep(static_cast<DWORD>(atoi(pause)));
}

// Each test gets a freshly started program, so the output box, the record of the last solve and
// the generator behind the graph windows' places begin anew. The process handles stay open until
// TearDown, which lets a test that ends the program still wait for it and read its exit code.
class Program : public testing::Test {
 protected:
  void SetUp() override {
    // The quotes keep a path with blanks together as one argument. CreateProcessW may write into
    // its command line, so the text has to be in a buffer of its own and not a constant.
    std::wstring commandLine = L"\"" + ProgramPath + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    ASSERT_TRUE(CreateProcessW(ProgramPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process_))
        << "cannot start " << Utf8(ProgramPath);
    // The program becoming idle for the first time does not promise that its window is already
    // visible, so the window is polled for afterwards.
    WaitForInputIdle(process_.hProcess, 15000);
    ASSERT_TRUE(WaitFor([&] {
      const auto windows = WindowsOf(process_.dwProcessId, quadratic::kMainWindowClass);
      main_ = windows.empty() ? nullptr : windows.front();
      return main_ != nullptr;
    })) << "no main window";
  }

  void TearDown() override {
    // gtest runs TearDown even after a fatal failure in SetUp. If the program did not start, the
    // zeroed handle shows that there is nothing to close.
    if (!process_.hProcess) return;
    Pause();
    // A timeout of 0 only asks whether the process still runs. Tests that press Выход have ended
    // it already, and then only the handles are left to close.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      // A box left open by a failed test disables the main window and runs its own message loop,
      // so it is answered before the main window is asked to close. The messages are posted, so a
      // stuck program cannot block the test here.
      for (HWND box : WindowsOf(process_.dwProcessId, L"#32770")) PostMessageW(box, WM_COMMAND, IDOK, 0);
      PostMessageW(main_, WM_CLOSE, 0, 0);
      // A program that does not end in 15 seconds is a failure of the test and is then killed, so
      // that it cannot stay on the screen for the next one. ADD_FAILURE does not return, so the
      // handles below are still closed.
      if (WaitForSingleObject(process_.hProcess, 15000) == WAIT_TIMEOUT) {
        ADD_FAILURE() << "the program did not end on WM_CLOSE";
        TerminateProcess(process_.hProcess, 99);
      }
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }

  HWND Control(int id) const { return GetDlgItem(main_, id); }
  // GetFocus knows only the calling thread's own focus, so the program's first thread is asked
  // through GetGUIThreadInfo. Null means that no window of that thread has the focus or that the
  // question failed; callers wait for the control they expect.
  HWND Focus() const {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    return GetGUIThreadInfo(process_.dwThreadId, &thread) ? thread.hwndFocus : nullptr;
  }
  std::wstring Output() const { return TextOf(Control(quadratic::idRichEdit1)); }
  // Replaces the whole text at once and sends no key presses. Being sent and not posted, the text
  // is in the control when this returns, so a Click right after it works with the new value.
  void Type(int id, const wchar_t* text) const {
    SendMessageW(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  }
  // Returns once the handler has run (unless it opens a modal box).
  void Click(int id) const { SendMessageW(Control(id), BM_CLICK, 0, 0); }

  // #32770 is the system's class for dialogs and message boxes. The box appears some time after a
  // posted click, so it is polled for; null after 15 seconds means that none came.
  HWND WaitForErrorBox() const {
    HWND box = nullptr;
    WaitFor([&] {
      const auto boxes = WindowsOf(process_.dwProcessId, L"#32770");
      box = boxes.empty() ? nullptr : boxes.front();
      return box != nullptr;
    });
    return box;
  }

  // Counts visible windows only: graph windows hidden with a minimised application are not in the
  // list.
  std::vector<HWND> GraphWindows() const { return WindowsOf(process_.dwProcessId, quadratic::kGraphWindowClass); }

  // Zeroed until CreateProcessW fills it, which is how TearDown tells a failed start. The two
  // handles belong to the fixture.
  PROCESS_INFORMATION process_{};
  HWND main_ = nullptr;
};

// Ends every line with a carriage return and line feed, the last one too, as a multi-line edit box
// returns them. An empty string in the list gives a blank line.
std::wstring Lines(std::initializer_list<const wchar_t*> lines) {
  std::wstring text;
  for (const wchar_t* line : lines) text += std::wstring(line) + L"\r\n";
  return text;
}

// The report for the default texts -1, 6 and -5. The discriminant is 36 - 20 = 16, so the roots
// are (-6 + 4) / -2 = 1 and (-6 - 4) / -2 = 5; the vertex is at x = 3 with y = -9 + 18 - 5 = 4.
// The closing blank line counts as one of the sixteen.
const std::wstring kDefaultSolution = Lines({
    L"Задание:",
    L"     Построить график функции",
    L"     y = -1 x^2 + 6 x -5",
    L"",
    L"Решение:",
    L"     1. Находим корни квадратного уравнения:",
    L"        -1 x^2 + 6 x -5 = 0",
    L"        x1 = 1",
    L"        x2 = 5",
    L"        Точки искомой параболы: А ( 1, 0 ) и В ( 5, 0 )",
    L"",
    L"     2. Находим вершину параболы:",
    L"        x0 = 3",
    L"        y0 = 4",
    L"        Вершиной параболы служит точка: С ( 3, 4 )",
    L"",
});

TEST_F(Program, MainWindowAtItsPlaceWithTheDefaultsAndTheFocusInEdit1) {
  EXPECT_EQ(Utf8(TextOf(main_)), "Квадратичная функция");
  RECT frame{};
  GetWindowRect(main_, &frame);
  // Screen pixels at 96 dpi. On a denser screen the program scales them, which the ScaledScreen
  // tests check with the same four numbers.
  EXPECT_EQ(frame.left, 224);
  EXPECT_EQ(frame.top, 251);
  EXPECT_EQ(frame.right - frame.left, 656);
  EXPECT_EQ(frame.bottom - frame.top, 455);

  const struct {
    int id;
    const wchar_t* kind;
    RECT place;  // left, top, right, bottom in the client area
    const char* text;
  } controls[] = {
      {quadratic::idEdit1, L"Edit", {56, 96, 121, 124}, "-1"},
      {quadratic::idEdit2, L"Edit", {56, 144, 121, 172}, "6"},
      {quadratic::idEdit3, L"Edit", {56, 192, 121, 220}, "-5"},
      {quadratic::idButton1, L"Button", {24, 288, 129, 329}, "Решение"},
      {quadratic::idButton2, L"Button", {24, 352, 129, 393}, "График"},
      {quadratic::idButton3, L"Button", {512, 360, 617, 401}, "Выход"},
      {quadratic::idRichEdit1, L"Edit", {168, 96, 617, 329}, ""},
      {quadratic::idButton4, L"Button", {168, 352, 297, 393}, "Свойства"},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.text);
    const HWND control = Control(c.id);
    ASSERT_NE(control, nullptr);
    // Windows does not distinguish case in class names, so the comparison ignores it too.
    EXPECT_EQ(_wcsicmp(ClassOf(control).c_str(), c.kind), 0) << Utf8(ClassOf(control));
    const RECT r = RectIn(main_, control);
    EXPECT_EQ(r.left, c.place.left);
    EXPECT_EQ(r.top, c.place.top);
    EXPECT_EQ(r.right, c.place.right);
    EXPECT_EQ(r.bottom, c.place.bottom);
    EXPECT_EQ(Utf8(TextOf(control)), c.text);
  }
  const LONG_PTR outputStyle = GetWindowLongPtrW(Control(quadratic::idRichEdit1), GWL_STYLE);
  EXPECT_TRUE(outputStyle & WS_HSCROLL);
  EXPECT_TRUE(outputStyle & WS_VSCROLL);
  EXPECT_TRUE(outputStyle & ES_MULTILINE);
  // In a multi-line edit box, automatic horizontal scrolling is what turns word wrap off.
  EXPECT_TRUE(outputStyle & ES_AUTOHSCROLL) << "no wrap";

  // The tab order runs through the controls in the design's order and round.
  HWND at = Control(quadratic::idEdit1);
  for (int id : {quadratic::idEdit2, quadratic::idEdit3, quadratic::idButton1, quadratic::idButton2,
                 quadratic::idButton3, quadratic::idRichEdit1, quadratic::idButton4, quadratic::idEdit1}) {
    // Each step starts from the control the last one found, so eight steps go once round the eight
    // controls and end where they began. Here the order is only asked of the dialog functions; a
    // later test moves the real focus.
    at = GetNextDlgTabItem(main_, at, FALSE);
    EXPECT_EQ(at, Control(id)) << id;
  }

  EXPECT_TRUE(WaitFor([&] { return Focus() == Control(quadratic::idEdit1); })) << "the focus starts in Edit1";
  // Neither number is one the checks accept, so a message that is not answered cannot pass. The
  // text "-1" has two characters, so a selection from 0 to 2 covers it all.
  DWORD from = 99, to = 99;
  SendMessageW(Control(quadratic::idEdit1), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, 2u) << "with its text selected";
  EXPECT_TRUE(GraphWindows().empty());
}

// A button can show itself as the default one in two ways, by its style or by its answer to
// WM_GETDLGCODE, and either counts. The button types are numbers in the low bits of the style and
// not separate flags, so they are masked out before the comparison.
bool DefaultFrame(HWND button) {
  return (GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON ||
         (SendMessageW(button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
}

// One task-bar button, the application window's: the main window, the
// graph windows and the error box are owned, so have none of their own.
TEST_F(Program, EveryWindowIsOwnedByTheApplicationWindowWhichCarriesTheTitle) {
  const HWND application = GetWindow(main_, GW_OWNER);
  ASSERT_NE(application, nullptr) << "the main window has no owner";
  EXPECT_EQ(ClassOf(application), L"TApplication");
  EXPECT_EQ(Utf8(TextOf(application)), "quadratic") << "the title from quadratic.exe";
  // The task bar gives a button to a visible window without an owner, unless it is a tool window;
  // WS_EX_APPWINDOW would force one even for an owned window. The checks below go through these
  // conditions one by one, for the application window, the main window and a graph.
  EXPECT_EQ(GetWindow(application, GW_OWNER), nullptr);
  EXPECT_TRUE(IsWindowVisible(application)) << "a hidden window has no button";
  RECT frame{};
  GetWindowRect(application, &frame);
  EXPECT_TRUE(IsRectEmpty(&frame)) << "nothing of it is seen";
  EXPECT_FALSE(GetWindowLongPtrW(application, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(GetWindowLongPtrW(main_, GWL_EXSTYLE) & WS_EX_APPWINDOW) << "a button of its own";

  Click(quadratic::idButton2);
  ASSERT_TRUE(WaitFor([&] { return GraphWindows().size() == 1; }));
  const HWND graph = GraphWindows().front();
  EXPECT_EQ(GetWindow(graph, GW_OWNER), application);
  EXPECT_FALSE(GetWindowLongPtrW(graph, GWL_EXSTYLE) & WS_EX_APPWINDOW);

  // The error box in front of the window it interrupts.
  Type(quadratic::idEdit1, L"abc");
  // Posted, not sent: a sent BM_CLICK returns only when the button's handler does, and the handler
  // stays in the modal box until OK is pressed. The test would wait for a box that it could then
  // no longer answer.
  PostMessageW(Control(quadratic::idButton1), BM_CLICK, 0, 0);
  const HWND box = WaitForErrorBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(GetWindow(box, GW_OWNER), main_);
  EXPECT_FALSE(IsWindowEnabled(main_));
  EXPECT_FALSE(IsWindowEnabled(graph)) << "every window waits for OK";
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  // The box going away and the windows being enabled again are separate events in another process,
  // so each gets its own wait.
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }));
  EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(main_) && IsWindowEnabled(graph); }));

  // Minimising the main window minimises the application, which hides its
  // windows; restoring it shows them again.
  SendMessageW(main_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(WaitFor([&] { return IsIconic(application) && !IsWindowVisible(main_) && !IsWindowVisible(graph); }))
      << "iconic " << IsIconic(application) << ", main shown " << IsWindowVisible(main_);
  // The restore goes to the application window, since the main window is hidden by now. The
  // handles found earlier are used throughout, because WindowsOf would not list hidden windows.
  SendMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsIconic(application) && IsWindowVisible(main_) && IsWindowVisible(graph); }));
}

// Started minimised, as a shortcut may ask: the application is minimised
// and its main window waits, hidden, until it is restored.
TEST(ProgramStart, MinimisedTheMainWindowComesWithTheApplication) {
  // The fixture waits for a visible main window, which does not come in a minimised start, so this
  // test starts, ends and closes the process itself.
  std::wstring commandLine = L"\"" + ProgramPath + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // The show command in the next line is ignored unless this flag is set.
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWMINNOACTIVE;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(ProgramPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  HWND application = nullptr, main = nullptr;
  EXPECT_TRUE(WaitFor([&] {
    const auto windows = WindowsOf(process.dwProcessId, L"TApplication");
    application = windows.empty() ? nullptr : windows.front();
    return application && IsIconic(application);
  })) << "the application is not minimised";
  // FindWindowExW finds hidden windows as well, which WindowsOf leaves out. It searches the whole
  // desktop by class, so the process is compared afterwards: with another copy of the program
  // open, the window found might be that one's.
  main = FindWindowExW(nullptr, nullptr, quadratic::kMainWindowClass, nullptr);
  DWORD owner = 0;
  ASSERT_NE(main, nullptr);
  GetWindowThreadProcessId(main, &owner);
  ASSERT_EQ(owner, process.dwProcessId);
  EXPECT_EQ(GetWindow(main, GW_OWNER), application);
  EXPECT_FALSE(IsWindowVisible(main));
  SendMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(main) != FALSE; })) << "restored, the main window shows";
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 15000), WAIT_OBJECT_0);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

// Enter presses a focused button as the space bar does, Свойства as much as
// the other three; Tab never leaves a button the default button's frame.
TEST_F(Program, EnterPressesTheFocusedButtonAndNoButtonKeepsADefaultFrame) {
  ASSERT_TRUE(WaitFor([&] { return Focus() == Control(quadratic::idEdit1); }));
  // Posts the key to the program's queue, so it passes through the message loop as a real key
  // would. The window is read once, before the press, because the key going down may move the
  // focus and the release belongs to the same window. The low word is a repeat count of 1; the two
  // top bits of the second message mark a release.
  const auto press = [&](WPARAM key) {
    const HWND from = Focus();
    PostMessageW(from, WM_KEYDOWN, key, 0x00000001);
    PostMessageW(from, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
  };
  // Presses Tab until the control has the focus, and not at all if it has it already. After each
  // press it waits for the focus to move, since a press sent too early would go to the old control
  // again; no movement within 5 seconds gives false. The control must be in the tab order, or the
  // loop would keep going round.
  const auto tabTo = [&](int id) {
    while (Focus() != Control(id)) {
      const HWND from = Focus();
      press(VK_TAB);
      if (!WaitFor([&] { return Focus() != from; }, 5000)) return false;
    }
    return true;
  };
  const int buttons[] = {quadratic::idButton1, quadratic::idButton2, quadratic::idButton3, quadratic::idButton4};
  const auto noDefaultFrame = [&] {
    for (const int id : buttons)
      if (DefaultFrame(Control(id))) return false;
    return true;
  };

  ASSERT_TRUE(tabTo(quadratic::idButton1));
  EXPECT_TRUE(noDefaultFrame()) << "Решение entered by Tab";
  press(VK_RETURN);
  EXPECT_TRUE(WaitFor([&] { return Output() == kDefaultSolution; })) << "Enter on Решение";

  ASSERT_TRUE(tabTo(quadratic::idButton2));
  press(VK_RETURN);
  EXPECT_TRUE(WaitFor([&] { return GraphWindows().size() == 1; })) << "Enter on График";
  for (const HWND graph : GraphWindows()) PostMessageW(graph, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return GraphWindows().empty(); }));
  // Brings the main window to the front again after the graph has closed, so that the next Tab
  // starts from one of its controls.
  SetForegroundWindow(main_);

  // From График the way leads over Выход and the output box, so this also shows that Tab leaves a
  // multi-line edit box and is not taken as text.
  ASSERT_TRUE(tabTo(quadratic::idButton4)) << "through the output box";
  EXPECT_TRUE(noDefaultFrame()) << "Свойства entered by Tab";
  press(VK_RETURN);
  // rfind from position 0 finds the words only at the very start of the text.
  EXPECT_TRUE(WaitFor([&] { return Utf8(Output()).rfind("Свойства функции", 0) == 0; })) << "Enter on Свойства";
  EXPECT_TRUE(noDefaultFrame());

  // From the last control the order goes round to the first edit box and on to Выход. Enter there
  // ends the program, so this has to be the test's last step, and TearDown then finds the process
  // gone.
  ASSERT_TRUE(tabTo(quadratic::idButton3));
  press(VK_RETURN);
  EXPECT_EQ(WaitForSingleObject(process_.hProcess, 15000), WAIT_OBJECT_0) << "Enter on Выход";
}

// Tab presses go through the program's message loop and IsDialogMessage.
TEST_F(Program, TabMovesTheFocusInTheDesignsOrder) {
  ASSERT_TRUE(WaitFor([&] { return Focus() == Control(quadratic::idEdit1); }));
  for (int id : {quadratic::idEdit2, quadratic::idEdit3, quadratic::idButton1, quadratic::idButton2,
                 quadratic::idButton3, quadratic::idRichEdit1, quadratic::idButton4, quadratic::idEdit1}) {
    const HWND from = Focus();
    PostMessageW(from, WM_KEYDOWN, VK_TAB, 0x000F0001);
    PostMessageW(from, WM_KEYUP, VK_TAB, static_cast<LPARAM>(0xC00F0001u));
    // Each Tab is waited for before the next is sent, because the next one has to go to the
    // control that has the focus by then.
    EXPECT_TRUE(WaitFor([&] { return Focus() == Control(id); }, 5000)) << id;
  }
  EXPECT_EQ(Output(), L"") << "no tab went into the output box";
}

// Reads the version, icons and manifest out of the file and runs nothing, so it needs no fixture
// and no window.
TEST(ProgramFile, CarriesItsVersionAndIcon) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(ProgramPath.c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::vector<unsigned char> data(size);
  ASSERT_TRUE(GetFileVersionInfoW(ProgramPath.c_str(), 0, size, data.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The pointers that VerQueryValueW gives point into data and are not copies, so the vector has
  // to live as long as they are used.
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // Each 32-bit half holds two version numbers of 16 bits: 0x00010000 is 1.0 and the 0 below is
  // 0.0, together 1.0.0.0.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  wchar_t* text = nullptr;
  // The block's name is the language and the code page in hexadecimal, 0419 for Russian and 04B0,
  // which is 1200, for Unicode. Strings stored under another language would not be found here.
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\StringFileInfo\\041904B0\\FileVersion", reinterpret_cast<void**>(&text),
                             &length));
  EXPECT_STREQ(text, L"1.0.0");
  // Holder and year as LICENSE has them.
  const struct {
    const wchar_t *key, *value;
  } strings[] = {
      {L"CompanyName", L"The Quadratic authors"},
      {L"LegalCopyright", L"© 2026 The Quadratic authors"},
      {L"FileDescription", L"Квадратичная функция"},
  };
  for (const auto& s : strings) {
    const std::wstring key = std::wstring(L"\\StringFileInfo\\041904B0\\") + s.key;
    ASSERT_TRUE(VerQueryValueW(data.data(), key.c_str(), reinterpret_cast<void**>(&text), &length)) << Utf8(s.key);
    EXPECT_STREQ(text, s.value);
  }

  // Loaded as data, the file gives access to its resources without running any of its code.
  const HMODULE module = LoadLibraryExW(ProgramPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  for (const int pixels : {16, 32, 48, 256}) {
    const HANDLE icon = LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, pixels, pixels, 0);
    EXPECT_NE(icon, nullptr) << pixels;
    if (icon) DestroyIcon(static_cast<HICON>(icon));
  }
  // Scaled by the program itself on every monitor, not stretched by Windows.
  const HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(manifest, nullptr);
  // A resource has no terminating null, so the string is made with the size the system gives for
  // it.
  const std::string xml(static_cast<const char*>(LockResource(LoadResource(module, manifest))),
                        SizeofResource(module, manifest));
  EXPECT_NE(xml.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos) << xml;
  EXPECT_NE(xml.find(">true/pm</dpiAware>"), std::string::npos);
  // The resource itself in Russian, as its strings are.
  EXPECT_NE(
      FindResourceExW(module, MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(1), MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT)),
      nullptr);
  // The version resource is asked for in one exact language each time: the Russian one has to
  // exist, and one in American English must not stand beside it.
  EXPECT_EQ(
      FindResourceExW(module, MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(1), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)),
      nullptr);
  FreeLibrary(module);
}

TEST_F(Program, SolveFillsTheOutputBoxWithTheSixteenLinesOfTheReport) {
  // Gives the box something to lose: the comparison then shows that the report replaces what was
  // there and is not added to it.
  Type(quadratic::idRichEdit1, L"typed by the user");
  Click(quadratic::idButton1);
  EXPECT_EQ(Output(), kDefaultSolution);

  // The same lines as the core gives, byte for byte.
  quadratic::TQuadratic quad{};
  const auto outcome = quadratic::SolveQuadratic(quad, "-1", "6", "-5");
  std::string expected;
  // The report comes as lines without endings, so they are joined here the way the edit box holds
  // them.
  for (const std::string& line : quadratic::SolutionReport(quad, outcome, "-1", "6", "-5")) expected += line + "\r\n";
  EXPECT_EQ(Utf8(Output()), expected);
  EXPECT_EQ(quadratic::SolutionReport(quad, outcome, "-1", "6", "-5").size(), 16u);
}

TEST_F(Program, PropertiesWithTheTextsAsTheyStandAndTheRecordOfTheLastSolve) {
  Click(quadratic::idButton1);
  // Changed after the solve and not solved again, so the texts and the record now differ. The
  // report has to take the equation from the texts, with 7, and the computed values from the
  // record, still made with 6.
  Type(quadratic::idEdit2, L"7");
  Click(quadratic::idButton4);
  quadratic::TQuadratic quad{};
  quadratic::SolveQuadratic(quad, "-1", "6", "-5");
  std::string expected;
  for (const std::string& line : quadratic::PropertiesReport(quad, "-1", "7", "-5")) expected += line + "\r\n";
  EXPECT_EQ(Utf8(Output()), expected);
  EXPECT_EQ(Utf8(Output()).substr(0, expected.find("\r\n")), "Свойства функции  y = -1 x^2 + 7 x -5 :");
}

TEST_F(Program, ZeroAGivesTheErrorLineAndNoBox) {
  // "-0" is a zero too, with a sign. The second text is no number at all, and that no box appears
  // shows that a zero first coefficient is reported before the second is complained about.
  Type(quadratic::idEdit1, L"-0");
  Type(quadratic::idEdit2, L"x");
  Click(quadratic::idButton1);
  EXPECT_EQ(Utf8(Output()), "Ошибка! а = 0\r\n");
  EXPECT_TRUE(WindowsOf(process_.dwProcessId, L"#32770").empty());
}

TEST_F(Program, AbcShowsTheErrorBoxWithTheTitleAndLeavesTheOutputBox) {
  // Solves the defaults first so that the output box has a text to keep; the last check compares
  // it after the box is closed.
  Click(quadratic::idButton1);
  Type(quadratic::idEdit1, L"abc");
  PostMessageW(Control(quadratic::idButton1), BM_CLICK, 0, 0);  // the box is modal
  const HWND box = WaitForErrorBox();
  ASSERT_NE(box, nullptr) << "no error box";
  EXPECT_EQ(Utf8(TextOf(box)), "quadratic") << "the title from quadratic.exe";

  std::vector<std::string> texts;
  bool stopIcon = false;
  // Walks the box's direct children. Only static controls matter: one with the icon type is
  // examined by its colours, and the others add their text if they have any, so exactly one text
  // is expected.
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (_wcsicmp(ClassOf(child).c_str(), L"Static") != 0) continue;
    if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      // The stop icon is the red one; question, warning and information
      // icons are blue or yellow. The box may not be painted yet when it is
      // found, so the screen is read until the icon is on it.
      stopIcon = stopIcon || WaitFor([&] {
                   const Picture icon = Grab(child);
                   int red = 0;
                   // Adds 1 for each pixel that is strongly red and weak in green and blue. More
                   // than 100 of them make a stop icon; requiring that many keeps a few stray
                   // pixels from deciding it.
                   for (const std::uint32_t p : icon.pixels)
                     red += (p >> 16 & 0xFF) > 180 && (p >> 8 & 0xFF) < 90 && (p & 0xFF) < 90;
                   return red > 100;
                 });
    } else if (const std::wstring text = TextOf(child); !text.empty()) {
      texts.push_back(Utf8(text));
    }
  }
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "'abc' is not a valid floating point value.");
  EXPECT_TRUE(stopIcon) << "the stop icon";
  EXPECT_FALSE(IsWindowEnabled(main_)) << "the program's windows are disabled while the box is up";

  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }));
  EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(main_) != FALSE; }));
  EXPECT_EQ(Output(), kDefaultSolution) << "the output box keeps what it showed";
}

// A pasted wall of digits: the box keeps to the screen and OK stays in reach.
TEST_F(Program, AVeryLongTextStillGivesABoxThatFitsTheScreen) {
  // The x at the end makes the text invalid after 20000 digits. The message has one quote, these
  // 20001 characters and 38 more, which is the 20040 that the box's last line must name.
  const std::wstring pasted = std::wstring(20000, L'7') + L"x";
  SendMessageW(Control(quadratic::idEdit1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pasted.c_str()));
  PostMessageW(Control(quadratic::idButton1), BM_CLICK, 0, 0);
  const HWND box = WaitForErrorBox();
  ASSERT_NE(box, nullptr);
  RECT frame{}, screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  GetWindowRect(box, &frame);
  EXPECT_GE(frame.left, screen.left);
  EXPECT_GE(frame.top, screen.top);
  EXPECT_LE(frame.right, screen.right);
  EXPECT_LE(frame.bottom, screen.bottom);
  const HWND ok = GetDlgItem(box, IDOK);
  ASSERT_NE(ok, nullptr);
  RECT button{};
  GetWindowRect(ok, &button);
  EXPECT_LE(button.bottom, screen.bottom) << "OK is off the screen";
  EXPECT_EQ(Utf8(TextOf(box)), "quadratic");
  std::wstring shown;
  // The message is the longest text in the box, so it is found without knowing which child holds
  // it.
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (const std::wstring text = TextOf(child); text.size() > shown.size()) shown = text;
  // Too long for any screen: its two ends and the count, as on every front end.
  const std::wstring message = L"'" + pasted + L"' is not a valid floating point value.";
  // On Windows wchar_t and char16_t are both 16 bits wide, so the same units can be handed to the
  // shared shortening function.
  const std::u16string shortened =
      quadratic::ShortenedText(std::u16string(reinterpret_cast<const char16_t*>(message.data()), message.size()));
  std::wstring expected;
  // The shortened text has plain line feeds, while the box shows carriage return and line feed, so
  // each is widened before the comparison.
  for (const char16_t c : shortened) expected += c == u'\n' ? std::wstring(L"\r\n") : std::wstring(1, wchar_t(c));
  EXPECT_EQ(shown, expected);
  // The last line with its line break has 42 characters: 2 for the break and 40 for the sentence
  // in brackets.
  EXPECT_EQ(shown.substr(shown.size() - 42), L"\r\n(the whole message has 20040 characters)");
  EXPECT_FALSE(IsWindowEnabled(main_));
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }));
  EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(main_) != FALSE; }));
  EXPECT_EQ(Output(), L"") << "nothing written";
}

TEST_F(Program, GraphOfTheDefaultsAtTheGeneratorsPlaceAndOnTheScreen) {
  Click(quadratic::idButton1);
  // The place of a graph window depends on the size of the main window's client area, so that is
  // measured before the graph is opened.
  RECT mainClient{};
  GetClientRect(main_, &mainClient);
  Click(quadratic::idButton2);
  ASSERT_TRUE(WaitFor([&] { return GraphWindows().size() == 1; }));
  const HWND graph = GraphWindows().front();
  EXPECT_EQ(Utf8(TextOf(graph)), "График квадратичной функции");
  RECT client{}, frame{};
  GetClientRect(graph, &client);
  GetWindowRect(graph, &frame);
  EXPECT_EQ(client.right, 807);
  EXPECT_EQ(client.bottom, 692);
  // The first press of a run: its top edge is 0 whatever the size, its left
  // edge 6 for any client height from 383 to 446.
  ASSERT_GE(mainClient.bottom, 383);
  ASSERT_LE(mainClient.bottom, 446);
  EXPECT_EQ(frame.top, 0);
  EXPECT_EQ(frame.left, 6);

  quadratic::TQuadratic quad{};
  quadratic::SolveQuadratic(quad, "-1", "6", "-5");
  const quadratic::TViewBounds view = quadratic::ViewBoundsOf(quad);
  ASSERT_EQ(view.ViewLeft, -9);
  ASSERT_EQ(view.ViewTop, 14);
  // WorldToGL gives coordinates from -1 to 1; adding 1 and halving stretches them over the client
  // area from its lower left corner. Horizontally -1 becomes 0, 0 becomes 403.5 and 1 becomes 807.
  // Near takes its points in the same direction.
  const auto mapped = [&](double x, double y) {
    const quadratic::TGLPoint g = quadratic::WorldToGL(view, x, y);
    return std::pair{(g.x + 1.0) * 807 / 2, (g.y + 1.0) * 692 / 2};
  };
  Picture picture;
  // The window can exist before its drawing is on the screen. The last grab, the one in which the
  // vertex dot was found, stays in picture and is used by all the checks below.
  ASSERT_TRUE(WaitFor([&] {
    picture = Grab(graph);
    const auto [x, y] = mapped(3, 4);
    return picture.Near(x, y, RGB(0, 255, 0), 0);
  })) << "no green vertex on the screen";

  // Tests a point of the drawing by its world coordinates. With the default reach the exact pixel
  // must match; dy then shifts it by whole pixels, so that a check can aim beside the middle of a
  // line.
  const auto Shows = [&](double x, double y, COLORREF colour, int reach = 0, double dy = 0) {
    const auto [px, py] = mapped(x, y);
    return picture.Near(px, py + dy, colour, reach);
  };
  EXPECT_TRUE(Shows(-8.5, 12.5, RGB(128, 128, 191))) << "background";
  // Two pixels below and, in the next check, two above the middle still lie on an axis 5 pixels
  // thick, so both its edges are covered.
  EXPECT_TRUE(Shows(0.5, 0, RGB(255, 255, 255), 0, -2)) << "x axis";
  EXPECT_TRUE(Shows(7.5, 0, RGB(255, 255, 255), 0, 2)) << "x axis";
  const quadratic::TCurveSample sample = quadratic::CurveSamples(quad, view)[900];  // (1.8, 2.56)
  EXPECT_TRUE(Shows(sample.x, sample.y, RGB(255, 0, 128), 1)) << "curve";
  bool grid = false;  // y = -5 is dashed: some of its pixels are blue
  // A single point could fall into a gap between dashes, so the line is followed in steps of 0.1
  // until one blue pixel is met.
  for (double x = -8.5; x < 14 && !grid; x += 0.1) grid = Shows(x, -5, RGB(0, 128, 255));
  EXPECT_TRUE(grid) << "grid";
  for (const auto& [x, y] : {std::pair{3, 4}, {1, 0}, {5, 0}})
    EXPECT_TRUE(Shows(x, y, RGB(0, 255, 0))) << "dot at " << x << ", " << y;

  // The vertex caption "C ( 3, 4 )" at (3.3, 4.3): its blanks advance, so its
  // ink reaches past where "C(3,4)" would end.
  const HDC dc = GetDC(graph);
  // Made like the captions' font, only to measure with. The negative height asks for characters of
  // 11 pixels, not for a line of 11.
  const HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, L"MS Sans Serif");
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE full{}, packed{};
  // The last numbers are lengths in characters: 10 with the blanks and 6 without them.
  GetTextExtentPoint32W(dc, L"C ( 3, 4 )", 10, &full);
  GetTextExtentPoint32W(dc, L"C(3,4)", 6, &packed);
  // The font leaves the device context before it is deleted, since a selected object cannot be
  // freed.
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(graph, dc);
  const auto [ax, ay] = mapped(3.3, 4.3);
  // Stays -1 when no green is found, which fails the first check below. Otherwise the columns run
  // from left to right, so the last hit is the right end of the ink, and it has to lie past the
  // packed width and within the full one, each with 2 pixels of room.
  int rightmost = -1;
  for (int x = static_cast<int>(ax); x <= static_cast<int>(ax) + full.cx + 4; ++x)
    for (int y = static_cast<int>(ay); y <= static_cast<int>(ay) + 12; ++y)
      if (picture.Near(x, y, RGB(0, 255, 0), 0)) rightmost = x;
  EXPECT_GT(rightmost - static_cast<int>(ax), packed.cx + 2)
      << "caption ink ends " << rightmost - ax << " px in; packed " << packed.cx << ", full " << full.cx;
  EXPECT_LE(rightmost - static_cast<int>(ax), full.cx + 2);

  // Closing a graph window destroys it; the main window stays.
  Pause();
  PostMessageW(graph, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(graph); }));
  EXPECT_TRUE(IsWindowVisible(main_));
}

// Green pixels of a picture in [left, right) x [bottom, top).
int GreenIn(const Picture& picture, int left, int bottom, int right, int top) {
  int count = 0;
  // Rows count from the bottom, so a top of 692 takes in row 691, the highest of a graph window at
  // 96 dpi. Each pixel is tested alone, with a reach of 0.
  for (int y = bottom; y < top; ++y)
    for (int x = left; x < right; ++x) count += picture.Near(x, y, RGB(0, 255, 0), 0) ? 1 : 0;
  return count;
}

// Captions placed in pixels with the window's font, on the screen: the
// formula of 1, 30, 300 whole below the top edge, and for 1, 2, 5 the E
// caption a line under D instead of over it.
TEST_F(Program, CaptionsThatWouldBeCutOrOverprintedMoveOnTheScreen) {
  const HDC screen = GetDC(nullptr);
  const HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, L"MS Sans Serif");
  const HGDIOBJ old = SelectObject(screen, font);
  TEXTMETRICW text{};
  GetTextMetricsW(screen, &text);
  SelectObject(screen, old);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  // The strips searched below follow from these measures, so the test does not depend on which
  // font the system really supplies under that name.
  const int ascent = text.tmAscent, descent = text.tmDescent, lineHeight = text.tmHeight + text.tmExternalLeading;

  // Solves the three texts and opens their graph. It waits for exactly one graph window, so the
  // one before must be closed first; with two open it would wait in vain and return null.
  const auto graphOf = [&](const wchar_t* a, const wchar_t* b, const wchar_t* c) {
    Type(quadratic::idEdit1, a);
    Type(quadratic::idEdit2, b);
    Type(quadratic::idEdit3, c);
    Click(quadratic::idButton1);
    Click(quadratic::idButton2);
    HWND graph = nullptr;
    WaitFor([&] {
      const auto graphs = GraphWindows();
      graph = graphs.size() == 1 ? graphs.front() : nullptr;
      return graph != nullptr;
    });
    return graph;
  };
  const auto close = [](HWND graph) {
    PostMessageW(graph, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(graph); }));
  };

  HWND graph = graphOf(L"1", L"30", L"300");
  ASSERT_NE(graph, nullptr);
  Picture picture;
  // Left of the D dot at x = 0, which stands mid-width.
  ASSERT_TRUE(WaitFor([&] {
    picture = Grab(graph);
    return picture.width == 807 && GreenIn(picture, 0, 600, 380, 692) > 20;
  })) << "no formula on the screen";
  EXPECT_EQ(GreenIn(picture, 0, 690, 380, 692), 0) << "the top rows 690 and 691 stay free";
  // The strip is one line of text high and ends at row 690. With an ascent of 11 and a descent of
  // 3 it would start at 692 - 2 - 11 - 3 = 676.
  EXPECT_GT(GreenIn(picture, 0, 692 - 2 - ascent - descent, 380, 690), 100) << "the formula just below them";
  Pause();
  close(graph);

  graph = graphOf(L"1", L"2", L"5");
  ASSERT_NE(graph, nullptr);
  quadratic::TQuadratic quad{};
  quadratic::SolveQuadratic(quad, "1", "2", "5");
  // D is where the curve crosses the y axis, at (0, 5) for these texts. Its caption starts 0.3 to
  // the right and 0.3 up, as C's starts at (3.3, 4.3) beside the vertex (3, 4).
  const quadratic::TGLPoint d = quadratic::WorldToGL(quadratic::ViewBoundsOf(quad), 0.3, 5.3);
  const int dx = static_cast<int>((d.x + 1.0) * 807 / 2), dy = static_cast<int>((d.y + 1.0) * 692 / 2);
  ASSERT_TRUE(WaitFor([&] {
    picture = Grab(graph);
    return picture.width == 807 && GreenIn(picture, dx, dy, dx + 40, dy + ascent) > 20;
  })) << "no D caption on the screen";
  // Below D's box, where E's moved one stands; the D dot is left of it.
  EXPECT_GT(GreenIn(picture, dx, dy - lineHeight - descent, dx + 40, dy - descent), 20)
      << "E one line under D (line height " << lineHeight << ")";
  Pause();
  close(graph);
}

// The generator's states 1, 134775814, 3698175007 and 870078620 against the
// halves of a 648 x 428 client area, whatever the frame's metrics under the
// window system.
TEST_F(Program, TheFirstFourGraphWindowsOfARunGoToTheDesignedPlaces) {
  // Starts from the client size wanted and lets the system add the borders and title for the
  // window's own styles. The left and top edges come out negative, so the outer size is the
  // difference of the edges and not the right and bottom alone.
  RECT frame{0, 0, 648, 428};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(main_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(main_, GWL_EXSTYLE)));
  SetWindowPos(main_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client{};
  ASSERT_TRUE(WaitFor([&] {
    GetClientRect(main_, &client);
    return client.right == 648 && client.bottom == 428;
  }));
  // The numbers agree with two draws for each window, the top out of 324, half the width, and then
  // the left out of 214, half the height. For the second window 3698175007 / 2^32 x 324 is 278.98,
  // so 278, and 870078620 / 2^32 x 214 is 43.35, so 43.
  const POINT expected[] = {{6, 0}, {43, 278}, {143, 88}, {34, 103}};
  std::vector<HWND> seen;
  // The generator runs on from press to press, so the order of the places matters and no other
  // graph may be opened before these four.
  for (const POINT& place : expected) {
    Click(quadratic::idButton2);
    HWND graph = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      // All the graph windows stay open, so the new one is whichever has not been seen yet. Its
      // handle is kept for the next round.
      for (const HWND w : GraphWindows())
        if (std::find(seen.begin(), seen.end(), w) == seen.end()) graph = w;
      return graph != nullptr;
    }));
    seen.push_back(graph);
    RECT outer{};
    GetWindowRect(graph, &outer);
    EXPECT_EQ(outer.left, place.x) << "press " << seen.size();
    EXPECT_EQ(outer.top, place.y) << "press " << seen.size();
  }
}

TEST_F(Program, ExitEndsTheRunWithCodeZeroWhateverGraphWindowsAreOpen) {
  Click(quadratic::idButton2);
  Click(quadratic::idButton2);
  ASSERT_TRUE(WaitFor([&] { return GraphWindows().size() == 2; }));
  PostMessageW(Control(quadratic::idButton3), BM_CLICK, 0, 0);
  ASSERT_EQ(WaitForSingleObject(process_.hProcess, 15000), WAIT_OBJECT_0);
  // Starts as a value the check refuses, so a failed query cannot look like a clean end.
  DWORD code = 99;
  GetExitCodeProcess(process_.hProcess, &code);
  EXPECT_EQ(code, 0u);
}

// Keys as the keyboard gives them, to whichever window has the focus.
void PressKeys(std::initializer_list<WORD> held, WORD key) {
  // The whole sequence goes out in one SendInput call, so no other input can come between its
  // parts. The held keys go down first and come up last. Unlike posted messages this reaches
  // whatever window is in front, so callers bring theirs forward beforehand.
  std::vector<INPUT> inputs;
  const auto add = [&](WORD k, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = k;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  for (const WORD k : held) add(k, false);
  add(key, false);
  add(key, true);
  for (const WORD k : held) add(k, true);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The system ends this path with a backslash, so a file name can be appended directly.
std::wstring TemporaryFolder() {
  wchar_t folder[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, folder);
  return folder;
}

// Every pixel must be equal, without the tolerance of Near: copying and saving may not change a
// single value.
bool SamePixels(const testsupport::TDecodedPicture& picture, const Picture& screen) {
  return picture.width == static_cast<UINT>(screen.width) && picture.height == static_cast<UINT>(screen.height) &&
         picture.pixels == screen.pixels;
}

// EnumChildWindows goes through children at every depth, so the box is found inside a combo box
// too. FALSE ends the search at the first match; without one the caller's variable keeps its null.
BOOL CALLBACK FindFileNameBox(HWND child, LPARAM found) {
  const int id = GetDlgCtrlID(child);
  if (_wcsicmp(ClassOf(child).c_str(), L"Edit") != 0 || (id != 0x480 && id != 0x47C)) return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}

// The picture out of a graph window the ways a user has: Ctrl+C, the
// right-click menu, Ctrl+S and its dialog. What reaches the clipboard and
// the PNG file reads back as the window shows it; the SVG is the picture's.
TEST_F(Program, CtrlCTheMenuAndCtrlSGiveThePictureTheWindowShows) {
  Click(quadratic::idButton1);
  Click(quadratic::idButton2);
  ASSERT_TRUE(WaitFor([&] { return GraphWindows().size() == 1; }));
  const HWND graph = GraphWindows().front();
  Picture screen;
  quadratic::TQuadratic quad{};
  quadratic::SolveQuadratic(quad, "-1", "6", "-5");
  const quadratic::TGLPoint vertex = quadratic::WorldToGL(quadratic::ViewBoundsOf(quad), 3, 4);
  ASSERT_TRUE(WaitFor([&] {
    screen = Grab(graph);
    return screen.Near((vertex.x + 1.0) * 807 / 2, (vertex.y + 1.0) * 692 / 2, RGB(0, 255, 0), 0);
  }));
  // The keys below go to the window in front, so the graph has to be there and have the focus
  // before the first is pressed.
  SetForegroundWindow(graph);
  ASSERT_TRUE(WaitFor([&] { return Focus() == graph; }));

  // Ctrl+C.
  OpenClipboard(nullptr);
  // Emptied first, so that a picture found afterwards can only have come from this key press. The
  // same is done before the menu's turn, or it would pass with what Ctrl+C had left.
  EmptyClipboard();
  CloseClipboard();
  PressKeys({VK_CONTROL}, 'C');
  testsupport::TDecodedPicture pasted;
  // The copying happens in another process, so the clipboard is read again and again until it
  // holds pixels. The last reading stays in pasted for the comparison.
  EXPECT_TRUE(WaitFor([&] { return !(pasted = testsupport::ClipboardBitmap()).pixels.empty(); })) << "nothing copied";
  EXPECT_TRUE(SamePixels(pasted, screen)) << pasted.width << " x " << pasted.height << " on the clipboard";

  // The right-click menu's first entry.
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
  PostMessageW(graph, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(100, 100));
  PostMessageW(graph, WM_RBUTTONUP, 0, MAKELPARAM(100, 100));
  // #32768 is the system's class for popup menus. The keys may be sent only once the menu is open,
  // as they would otherwise go to the graph window.
  ASSERT_TRUE(WaitFor([&] { return !WindowsOf(process_.dwProcessId, L"#32768").empty(); })) << "no menu";
  PressKeys({}, VK_DOWN);
  PressKeys({}, VK_RETURN);
  EXPECT_TRUE(WaitFor([&] { return !(pasted = testsupport::ClipboardBitmap()).pixels.empty(); }))
      << "the menu copied nothing";
  EXPECT_TRUE(SamePixels(pasted, screen));

  // Ctrl+S, a name typed into the dialog, Save.
  const auto saveAs = [&](const std::wstring& path) {
    // An old file of that name would satisfy the wait below without anything being saved, and
    // could bring up a question about replacing it.
    DeleteFileW(path.c_str());
    SetForegroundWindow(graph);
    PressKeys({VK_CONTROL}, 'S');
    HWND dialog = nullptr;
    if (!WaitFor([&] {
          // The dialog is recognised by its owner, so another box of the program would not be
          // taken for it.
          for (const HWND box : WindowsOf(process_.dwProcessId, L"#32770"))
            if (GetWindow(box, GW_OWNER) == graph) dialog = box;
          return dialog != nullptr;
        }))
      return std::string("no save dialog");
    const std::string title = Utf8(TextOf(dialog));
    // The file name box: edt1, or the edit inside cmb13 (wine's and the
    // Vista dialog's), however deep.
    HWND name = nullptr;
    EnumChildWindows(dialog, FindFileNameBox, reinterpret_cast<LPARAM>(&name));
    if (!name) return "no file name box in " + title;
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    // Both are needed: the dialog may close before the file is there, and the next save must not
    // find the old dialog still open.
    if (!WaitFor([&] { return !IsWindow(dialog) && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }))
      return "nothing saved from " + title;
    return title;
  };
  const std::wstring png = TemporaryFolder() + L"окно-графика.png";
  EXPECT_EQ(saveAs(png), "Сохранить рисунок");
  const testsupport::TDecodedPicture saved = testsupport::DecodePng(png);
  EXPECT_TRUE(SamePixels(saved, screen)) << saved.width << " x " << saved.height << " in the PNG";

  const std::wstring svg = TemporaryFolder() + L"окно-графика.svg";
  EXPECT_EQ(saveAs(svg), "Сохранить рисунок");
  // Only the first 4096 bytes are read, so the header, the view box and the title must stand near
  // the start of the file. If it cannot be opened, got stays 0 and the text becomes empty, which
  // fails the checks.
  std::string text(4096, '\0');
  const HANDLE file = CreateFileW(svg.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD got = 0;
  if (file != INVALID_HANDLE_VALUE) {
    ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &got, nullptr);
    CloseHandle(file);
  }
  text.resize(got);
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  EXPECT_NE(text.find("viewBox=\"0 0 807 692\""), std::string::npos);
  EXPECT_NE(text.find("<title>График квадратичной функции</title>"), std::string::npos);
  DeleteFileW(png.c_str());
  DeleteFileW(svg.c_str());
}

// Whatever box a window opened, owned by it or by a window it owns (wine's
// print dialog has a hidden one between); null when none came.
HWND OwnedBox(DWORD process, HWND owner) {
  HWND found = nullptr;
  // Climbs from each visible dialog through its owners until there is none. A hidden window in the
  // chain is reached this way although WindowsOf does not list it.
  WaitFor([&] {
    for (const HWND box : WindowsOf(process, L"#32770"))
      for (HWND above = GetWindow(box, GW_OWNER); above; above = GetWindow(above, GW_OWNER))
        if (above == owner) found = box;
    return found != nullptr;
  });
  return found;
}

// Joins the box's title and the non-empty texts of its direct children with bars, to be printed in
// the test's log.
std::string TextsIn(HWND box) {
  std::string texts = Utf8(TextOf(box));
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (const std::wstring text = TextOf(child); !text.empty()) texts += " | " + Utf8(text);
  return texts;
}

// Ctrl+P in the main window and "Печать…" in a graph window's menu open the
// system's print dialog, owned by the window the command came from. Wine
// has no printer here, so its dialog says so; the page itself is tested in
// the front end's tests.
TEST_F(Program, CtrlPAndTheGraphMenuAskForThePrinter) {
  Click(quadratic::idButton1);
  SetForegroundWindow(main_);
  ASSERT_TRUE(WaitFor([&] { return Focus() != nullptr && IsChild(main_, Focus()); }));
  PressKeys({VK_CONTROL}, 'P');
  const HWND box = OwnedBox(process_.dwProcessId, main_);
  ASSERT_NE(box, nullptr) << "Ctrl+P opened nothing";
  // Only printed, not compared: the wording belongs to the system's dialog and differs with the
  // printers installed.
  std::printf("Ctrl+P: %s\n", TextsIn(box).c_str());
  // Two ways to dismiss the box, since it may be a full print dialog or a plain message. If the
  // first has closed it already, the second has nothing left to do.
  PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
  PostMessageW(box, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return WindowsOf(process_.dwProcessId, L"#32770").empty(); }));
  EXPECT_EQ(Output(), kDefaultSolution) << "printing changes nothing";

  Click(quadratic::idButton2);
  ASSERT_TRUE(WaitFor([&] { return GraphWindows().size() == 1; }));
  const HWND graph = GraphWindows().front();
  SetForegroundWindow(graph);
  ASSERT_TRUE(WaitFor([&] { return Focus() == graph; }));
  PostMessageW(graph, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(100, 100));
  PostMessageW(graph, WM_RBUTTONUP, 0, MAKELPARAM(100, 100));
  ASSERT_TRUE(WaitFor([&] { return !WindowsOf(process_.dwProcessId, L"#32768").empty(); })) << "no menu";
  // The third press of Down reaches the printing entry, so this count depends on the order of the
  // menu.
  for (int i = 0; i < 3; ++i) PressKeys({}, VK_DOWN);
  PressKeys({}, VK_RETURN);
  const HWND fromGraph = OwnedBox(process_.dwProcessId, graph);
  ASSERT_NE(fromGraph, nullptr) << "Печать… opened nothing";
  std::printf("Печать…: %s\n", TextsIn(fromGraph).c_str());
  PostMessageW(fromGraph, WM_COMMAND, IDCANCEL, 0);
  PostMessageW(fromGraph, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return WindowsOf(process_.dwProcessId, L"#32770").empty(); }));
}

// The screen's dpi as this process, under the same settings, sees it.
int ScreenDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// MulDiv rounds to the nearest whole number, halves upwards for these sizes: at 144 dpi 807
// becomes 1210.5 and so 1211, and at 192 dpi 1614.
int Scaled(int designPixels) { return MulDiv(designPixels, ScreenDpi(), 96); }

// The bounding box of one colour's pixels in [left, right) x [bottom, top),
// as left, bottom, right, top (exclusive); empty when there are none.
RECT ColourBox(const Picture& picture, int left, int bottom, int right, int top, COLORREF colour) {
  // Starts inside out, with the left edge at the right limit and the lower at the upper one, so
  // the first pixel found sets all four. Without any, the width and height are negative. The y
  // values count from the bottom, so the field named top holds the lower edge.
  RECT box{right, top, left, bottom};
  for (int y = bottom; y < top; ++y)
    for (int x = left; x < right; ++x)
      if (picture.Near(x, y, colour, 0)) {
        box.left = std::min<LONG>(box.left, x), box.right = std::max<LONG>(box.right, x + 1);
        box.top = std::min<LONG>(box.top, y), box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box;
}

// The same program on a screen of more than 96 dpi: wine's LogPixels at 144
// and at 192 in ctest entries of their own. Every place and font of the
// design is scaled by dpi / 96; the graph's font comes at its device size,
// its other sizes grow by the ratio rounded (2 at both).
using ScaledScreen = Program;

// The same fixture under another suite name, so that a filter can run these tests apart, under a
// different dpi setting. At 96 dpi they stop at the first check instead of passing without proving
// anything.
TEST_F(ScaledScreen, TheMainWindowsDesignAtTheScreensDpi) {
  const int dpi = ScreenDpi();
  ASSERT_GT(dpi, 96) << "run with wine's LogPixels above 96";
  RECT frame{};
  GetWindowRect(main_, &frame);
  EXPECT_EQ(frame.left, Scaled(224));
  EXPECT_EQ(frame.top, Scaled(251));
  EXPECT_EQ(frame.right - frame.left, Scaled(656));
  EXPECT_EQ(frame.bottom - frame.top, Scaled(455));
  for (const quadratic::TControlId id : quadratic::TabOrder()) {
    const quadratic::TControlDesign& design = quadratic::kMainControls[id];
    SCOPED_TRACE(std::string(design.name));
    const HWND control = Control(quadratic::ControlIdOf(id));
    ASSERT_NE(control, nullptr);
    const RECT r = RectIn(main_, control);
    EXPECT_EQ(r.left, Scaled(design.left));
    EXPECT_EQ(r.top, Scaled(design.top));
    // The size is scaled on its own and not as the difference of scaled edges, which can be a
    // pixel apart: at 144 dpi a left of 1 and a width of 1 give 2 + 2 = 4, where an edge at 2
    // gives 3.
    EXPECT_EQ(r.right - r.left, Scaled(design.width));
    EXPECT_EQ(r.bottom - r.top, Scaled(design.height));
  }
}

TEST_F(ScaledScreen, TheGraphWindowsPlaceSizeAndPictureAtTheScreensDpi) {
  const int dpi = ScreenDpi();
  ASSERT_GT(dpi, 96) << "run with wine's LogPixels above 96";
  Click(quadratic::idButton1);
  Click(quadratic::idButton2);
  ASSERT_TRUE(WaitFor([&] { return GraphWindows().size() == 1; }));
  const HWND graph = GraphWindows().front();
  RECT client{}, frame{};
  GetClientRect(graph, &client);
  GetWindowRect(graph, &frame);
  const int width = Scaled(807), height = Scaled(692);
  EXPECT_EQ(client.right, width);
  EXPECT_EQ(client.bottom, height);
  // The generator's first place, (6, 0) of the design.
  EXPECT_EQ(frame.left, Scaled(6));
  EXPECT_EQ(frame.top, 0);

  quadratic::TQuadratic quad{};
  quadratic::SolveQuadratic(quad, "-1", "6", "-5");
  const quadratic::TViewBounds view = quadratic::ViewBoundsOf(quad);
  const auto mapped = [&](double x, double y) {
    const quadratic::TGLPoint g = quadratic::WorldToGL(view, x, y);
    return POINT{static_cast<int>((g.x + 1.0) * width / 2), static_cast<int>((g.y + 1.0) * height / 2)};
  };
  Picture picture;
  const POINT vertex = mapped(3, 4);
  ASSERT_TRUE(WaitFor([&] {
    picture = Grab(graph);
    return picture.width == width && picture.Near(vertex.x, vertex.y, RGB(0, 255, 0), 0);
  })) << "no green vertex on the screen";

  // Dots of 12 pixels, not 6.
  for (const auto& [x, y] : {std::pair{3, 4}, {1, 0}, {5, 0}}) {
    const POINT at = mapped(x, y);
    // Searches 25 pixels each way around the centre, room enough for a dot of 12 and for seeing
    // one that is too large. A pixel more or less is allowed for how the edge is rounded.
    const RECT box = ColourBox(picture, at.x - 12, at.y - 12, at.x + 13, at.y + 13, RGB(0, 255, 0));
    EXPECT_NEAR(box.right - box.left, 12, 1) << "dot at " << x << ", " << y;
    EXPECT_NEAR(box.bottom - box.top, 12, 1) << "dot at " << x << ", " << y;
  }
  // The x axis 10 pixels thick, not 5 (the grid's line on it included).
  const POINT axis = mapped(-5.5, 0);
  int thickness = 0;
  // Counts what is not background in a column of 31 pixels across the axis. At x = -5.5 the column
  // runs between the whole numbers, away from the axis dots and captions.
  for (int y = axis.y - 15; y <= axis.y + 15; ++y) thickness += !picture.Near(axis.x, y, RGB(128, 128, 191), 0);
  EXPECT_EQ(thickness, 10);
  // The grid's gaps 8 pixels, not 4, along y = -5.
  const POINT grid = mapped(0, -5);
  std::vector<int> gaps(64, 0);
  // Measures each stretch of background along the line and counts how often each length occurs: 8
  // background pixels followed by a dash add one to gaps[8]. The most frequent length is the gap,
  // so stretches cut short by the curve or an axis do not matter. Stretches of 64 or more are left
  // out.
  for (int x = 0, run = 0; x < width; ++x) {
    if (picture.Near(x, grid.y, RGB(128, 128, 191), 0)) {
      ++run;
    } else {
      if (run > 0 && run < 64) ++gaps[static_cast<std::size_t>(run)];
      run = 0;
    }
  }
  EXPECT_EQ(std::max_element(gaps.begin(), gaps.end()) - gaps.begin(), 8);
  // The vertex caption in the font of 11 pixels times dpi / 96: taller ink
  // than the plain font's 8 or so.
  const POINT caption = mapped(3.3, 4.3);
  const RECT ink = ColourBox(picture, caption.x, caption.y - Scaled(4), caption.x + Scaled(60), caption.y + Scaled(14),
                             RGB(0, 255, 0));
  // At 144 dpi the ink must be at least 12 - 1 = 11 pixels high, and at 192 dpi 16 - 1 = 15.
  EXPECT_GE(ink.bottom - ink.top, MulDiv(8, dpi, 96) - 1) << "caption ink " << ink.bottom - ink.top << " high";
  Pause();
}

// At 192 dpi on a virtual desktop of 1280 x 1024, whose work area is the
// whole desktop. Wine's frame there is 5 pixels at the sides and bottom and
// 42 at the top, so the design's client of 1614 x 1384 is cut to
// 1280 - 5 - 5 = 1270 by 1024 - 42 - 5 = 977 (each side on its own, not to
// 807:692), and the frame of 1280 x 1024 that no longer fits beside the
// generator's first place (12, 0) goes to the area's corner, (0, 0).
using SmallScreen = Program;

TEST_F(SmallScreen, AGraphWindowTooLargeForTheScreenIsCutToItsWorkAreaAndStillDrawn) {
  // These checks are the test's preconditions: every number below holds only for this dpi and this
  // desktop, so anything else stops the test here.
  ASSERT_EQ(ScreenDpi(), 192) << "run with wine's LogPixels at 192";
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  ASSERT_EQ(work.left, 0);
  ASSERT_EQ(work.top, 0);
  ASSERT_EQ(work.right, 1280);
  ASSERT_EQ(work.bottom, 1024);
  Click(quadratic::idButton1);
  Click(quadratic::idButton2);
  ASSERT_TRUE(WaitFor([&] { return GraphWindows().size() == 1; }));
  const HWND graph = GraphWindows().front();
  RECT client{}, frame{};
  GetClientRect(graph, &client);
  GetWindowRect(graph, &frame);
  POINT origin{0, 0};
  // The client area's corner on the screen, less the frame's corner, gives the thickness of the
  // border and title.
  ClientToScreen(graph, &origin);
  // The frame the numbers above assume.
  ASSERT_EQ(origin.x - frame.left, 5);
  ASSERT_EQ(origin.y - frame.top, 42);
  ASSERT_EQ(frame.right - origin.x - client.right, 5);
  ASSERT_EQ(frame.bottom - origin.y - client.bottom, 5);
  EXPECT_EQ(client.right, 1270);
  EXPECT_EQ(client.bottom, 977);
  EXPECT_EQ(frame.left, 0);
  EXPECT_EQ(frame.top, 0);
  EXPECT_EQ(frame.right, 1280);
  EXPECT_EQ(frame.bottom, 1024);

  // The world rectangle over 1270 x 977: the dots where the stretched
  // picture puts them, at their size of 12 pixels; the background the
  // whole client area through.
  quadratic::TQuadratic quad{};
  quadratic::SolveQuadratic(quad, "-1", "6", "-5");
  const quadratic::TViewBounds view = quadratic::ViewBoundsOf(quad);
  const auto mapped = [&](double x, double y) {
    const quadratic::TGLPoint g = quadratic::WorldToGL(view, x, y);
    return POINT{static_cast<int>((g.x + 1.0) * 1270 / 2), static_cast<int>((g.y + 1.0) * 977 / 2)};
  };
  Picture picture;
  const POINT vertex = mapped(3, 4);
  ASSERT_TRUE(WaitFor([&] {
    picture = Grab(graph);
    return picture.width == 1270 && picture.height == 977 && picture.Near(vertex.x, vertex.y, RGB(0, 255, 0), 0);
  })) << "no green vertex on the screen";
  for (const auto& [x, y] : {std::pair{3, 4}, {1, 0}, {5, 0}}) {
    const POINT at = mapped(x, y);
    const RECT box = ColourBox(picture, at.x - 12, at.y - 12, at.x + 13, at.y + 13, RGB(0, 255, 0));
    EXPECT_NEAR(box.right - box.left, 12, 1) << "dot at " << x << ", " << y;
    EXPECT_NEAR(box.bottom - box.top, 12, 1) << "dot at " << x << ", " << y;
    // The size alone would not show a shifted dot, so the middle of the box is compared as well.
    // It has to follow the width and height separately, because the picture is stretched to an
    // area of other proportions.
    EXPECT_NEAR((box.left + box.right) / 2, at.x, 1) << "dot at " << x << ", " << y;
    EXPECT_NEAR((box.top + box.bottom) / 2, at.y, 1) << "dot at " << x << ", " << y;
  }
  const POINT corner = mapped(-8.5, 12.5);
  EXPECT_TRUE(picture.Near(corner.x, corner.y, RGB(128, 128, 191), 0)) << "background";
  // The background colour has to reach all four edges of the client area. A picture still drawn
  // for the uncut size, or over only part of the window, would leave one of them short.
  const RECT background = ColourBox(picture, 0, 0, 1270, 977, RGB(128, 128, 191));
  EXPECT_EQ(background.left, 0);
  EXPECT_EQ(background.top, 0);
  EXPECT_EQ(background.right, 1270);
  EXPECT_EQ(background.bottom, 977);
  Pause();
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come first: it takes the gtest options out of argc and argv, so that the program's path
  // is then the first argument left.
  testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    fprintf(stderr, "usage: %s [gtest options] path/to/quadratic.exe\n", argv[0]);
    return 2;
  }
  // A Unix path (from CMake under wine) is on drive Z:.
  std::string path = argv[1];
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  // CreateProcessW and the resource functions get an ordinary Windows path: "/tmp/q.exe" has
  // become "Z:/tmp/q.exe" and is now "Z:\tmp\q.exe".
  for (char& c : path)
    if (c == '/') c = '\\';
  // The length -1 means up to the terminating null, and the null is counted: 13 for the 12
  // characters of "Z:\tmp\q.exe". The string is given that room for the conversion and then made
  // one shorter, or the null would end up inside the quoted command line.
  const int length = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
  ProgramPath.resize(static_cast<std::size_t>(length));
  MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, ProgramPath.data(), length);
  ProgramPath.resize(static_cast<std::size_t>(length - 1));
  return RUN_ALL_TESTS();
}
