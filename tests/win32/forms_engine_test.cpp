#include "win32/forms/forms_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/password_layouts.h"
#include "failure_trace.h"
#include "form_host_cases.h"
#include "win32/forms/form_text.h"
#include "win32/forms/form_window.h"
#include "win32/win32_screen.h"

namespace quill::win32::forms {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Wine's display runs at 96 dpi, where twips map onto whole pixels.
class FormWindowTest : public ::testing::Test {
 protected:
  Win32Screen screen;
  platform::FormHandler inert;
};

struct SizeCase {
  const platform::FormLayout* layout;
  LONG clientWidth, clientHeight;
  const char* control;
  RECT rect;  // client pixels
  const char* defaultButton;
};

TEST_F(FormWindowTest, MakesEachPasswordWindowToItsLayout) {
  const SizeCase cases[] = {
      {&dialogs::kEnterPassLayout, 289, 73, "txtPassword", {8, 32, 201, 51}, "Exit"},
      {&dialogs::kErrorLayout, 274, 93, "cmdOK", {112, 56, 169, 80}, "cmdOK"},
      {&dialogs::kPasswordLayout, 259, 120, "txtRetype", {144, 56, 249, 77}, "cmdOK"},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(std::string(c.layout->name));
    FormWindow window(*c.layout, inert, screen, nullptr);
    ASSERT_NE(window.Handle(), nullptr);
    RECT client{};
    GetClientRect(window.Handle(), &client);
    EXPECT_EQ(client.right, c.clientWidth);
    EXPECT_EQ(client.bottom, c.clientHeight);

    RECT rect = window.ControlRect(c.control);
    if (HWND child = window.ControlWindow(c.control)) {
      GetWindowRect(child, &rect);
      MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&rect), 2);
    }
    EXPECT_TRUE(EqualRect(&rect, &c.rect))
        << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;

    // A title bar but no system menu, so no close, minimise or maximise box.
    const LONG_PTR style = GetWindowLongPtrW(window.Handle(), GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_EQ(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    const LRESULT defaultId = SendMessageW(window.Handle(), DM_GETDEFID, 0, 0);
    EXPECT_EQ(HIWORD(defaultId), DC_HASDEFID);
    EXPECT_EQ(GetDlgItem(window.Handle(), LOWORD(defaultId)),
              window.ControlWindow(c.defaultButton));
  }
}

TEST_F(FormWindowTest, PasswordBoxesShowStarsAndOnlyTheChangeDialogLimitsThem) {
  const struct {
    const platform::FormLayout* layout;
    const char* box;
    std::size_t kept;  // of 25 characters typed
  } cases[] = {
      {&dialogs::kEnterPassLayout, "txtPassword", 25},
      {&dialogs::kPasswordLayout, "txtOld", 20},
      {&dialogs::kPasswordLayout, "txtNew", 20},
      {&dialogs::kPasswordLayout, "txtRetype", 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    FormWindow window(*c.layout, inert, screen, nullptr);
    HWND box = window.ControlWindow(c.box);
    EnableWindow(box, TRUE);
    EXPECT_EQ(SendMessageW(box, EM_GETPASSWORDCHAR, 0, 0), L'*');
    for (int i = 0; i < 25; ++i) SendMessageW(box, WM_CHAR, L'a' + i % 26, 1);
    EXPECT_EQ(window.Text(c.box).size(), c.kept);
  }
}

TEST_F(FormWindowTest, HandsTextsToTheFormAsUtf8) {
  FormWindow window(dialogs::kEnterPassLayout, inert, screen, nullptr);
  const std::string text =
      "Gr\xC3\xBC\xC3\x9F"
      "e \xE2\x82\xAC";  // "Grüße €"
  window.SetText("txtPassword", text);
  EXPECT_EQ(window.Text("txtPassword"), text);
  window.SetText("Label1", text);
  EXPECT_EQ(window.Text("Label1"), text);
}

// A handler that fails gives up only its own work, and says so.
TEST_F(FormWindowTest, AFailingHandlerLeavesATraceAndTheWindowRuns) {
  struct Failing final : platform::FormHandler {
    void OnLoad() override { throw platform::Failure("the list of fonts"); }
    void OnClick(std::string_view) override { throw platform::Failure("the clicked box"); }
  } failing;
  FormWindow window(dialogs::kEnterPassLayout, failing, screen, nullptr);
  testing::FailureTrace trace;
  window.Load();
  SendMessageW(window.ControlWindow("Exit"), BM_CLICK, 0, 0);
  EXPECT_TRUE(IsWindow(window.Handle()));
  const std::string written = trace.Written();
  EXPECT_THAT(written, HasSubstr("the list of fonts"));
  EXPECT_THAT(written, HasSubstr("the clicked box"));
}

// A form that records what reaches it, posts keys at its first activation
// and closes on any click or tick.
class ScriptedForm final : public platform::FormHandler {
 public:
  struct Post {
    bool toWindow;  // the form's window, else the focused control
    UINT message;
    WPARAM wParam;
  };

  std::function<void(platform::FormHost&)> onLoad;
  std::vector<Post> posts;
  std::vector<std::string> log;
  HWND owner = nullptr;
  bool ownerEnabledWhileOpen = true;
  HWND ownerSeen = nullptr;  // the form window's owner, as the system has it

  void OnLoad() override {
    if (onLoad) onLoad(Window());
  }
  void OnActivate() override {
    if (activated_) return;
    activated_ = true;
    if (owner != nullptr) ownerEnabledWhileOpen = IsWindowEnabled(owner) != FALSE;
    ownerSeen = GetWindow(GetActiveWindow(), GW_OWNER);
    for (const Post& post : posts) {
      PostMessageW(post.toWindow ? GetActiveWindow() : GetFocus(), post.message, post.wParam, 1);
    }
  }
  void OnClick(std::string_view control) override { Record("click", control, true); }
  void OnChange(std::string_view control) override { Record("change", control, false); }
  void OnGotFocus(std::string_view control) override { Record("focus", control, false); }
  void OnTimer(std::string_view timer) override { Record("timer", timer, true); }
  void OnKeyDown(int& key, int&) override { key = Kept("down", key); }
  void OnKeyPress(int& character) override { character = Kept("char", character); }
  void OnClose() override { log.push_back("close"); }

 private:
  void Record(const char* event, std::string_view name, bool closes) {
    log.push_back(std::string(event) + " " + std::string(name));
    if (closes) Window().Close();
  }
  // Key preview lets only Enter and Esc through.
  int Kept(const char* event, int code) {
    log.push_back(std::string(event) + " " + std::to_string(code));
    return code == VK_RETURN || code == VK_ESCAPE ? code : 0;
  }

  bool activated_ = false;
};

constexpr platform::Control kTickerControls[] = {
    platform::PushButton("cmdGo", {120, 120, 855, 375}, "Go"),
    platform::Timer("Timer1", 20),
};
constexpr platform::FormLayout kTicker =
    platform::Window("frmTicker", platform::WindowFrame::FixedSingle, 1500, 900)
        .Controls(kTickerControls);

struct ModalCase {
  const char* name;
  const platform::FormLayout* layout;
  std::function<void(platform::FormHost&)> onLoad;
  std::vector<ScriptedForm::Post> posts;
  std::vector<std::string> log;
};
void PrintTo(const ModalCase& c, std::ostream* out) { *out << c.name; }

class FormsEngineFixture : public ::testing::Test {
 protected:
  // The window each form is shown above, as the saver window is. One for
  // all cases: without a window manager, Wine waits two seconds for each
  // captioned window it takes down.
  static void SetUpTestSuite() {
    owner_ = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  static void TearDownTestSuite() { DestroyWindow(owner_); }

  // Should a case go wrong, the form is closed after a while rather than hang the run.
 public:
  static void CALLBACK Rescue(HWND, UINT, UINT_PTR, DWORD) {
    if (HWND active = GetActiveWindow()) PostMessageW(active, WM_CLOSE, 0, 0);
  }

 protected:
  static HWND owner_;
  Win32Screen screen;
};

HWND FormsEngineFixture::owner_ = nullptr;

class FormsEngineTest : public FormsEngineFixture,
                        public ::testing::WithParamInterface<ModalCase> {};
using FormsEngineNestingTest = FormsEngineFixture;

TEST_P(FormsEngineTest, RoutesTheWindowSystemsEventsToTheForm) {
  SetForegroundWindow(owner_);
  SetActiveWindow(owner_);
  ScriptedForm form;
  form.onLoad = GetParam().onLoad;
  form.posts = GetParam().posts;
  form.owner = GetActiveWindow() == owner_ ? owner_ : nullptr;
  const UINT_PTR rescue = SetTimer(nullptr, 0, 5000, &Rescue);

  Win32FormsEngine(screen).ShowModal(*GetParam().layout, form);

  KillTimer(nullptr, rescue);
  EXPECT_THAT(form.log, ElementsAreArray(GetParam().log));
  // The owner takes no input while the form is up, and gets it back afterwards.
  ASSERT_NE(form.owner, nullptr) << "the owner did not become active";
  const bool shown = form.log.front() != "close";
  EXPECT_EQ(form.ownerEnabledWhileOpen, !shown);
  EXPECT_TRUE(IsWindowEnabled(owner_));
  EXPECT_TRUE(!shown || GetActiveWindow() == owner_);
}

constexpr bool kToFocus = false;
constexpr bool kToWindow = true;

// A form opened while an outer one holds the owner disabled (a second
// prompt over the saver) leaves it disabled: only the outermost gives it back.
TEST_F(FormsEngineNestingTest, GivesTheOwnerBackTheEnabledStateItHadWhenTheFormOpened) {
  for (const bool enabledBefore : {false, true}) {
    SetForegroundWindow(owner_);
    SetActiveWindow(owner_);
    ASSERT_EQ(GetActiveWindow(), owner_);
    EnableWindow(owner_, enabledBefore ? TRUE : FALSE);
    ScriptedForm form;
    form.owner = owner_;
    form.posts = {{kToFocus, WM_KEYDOWN, VK_ESCAPE}};
    const UINT_PTR rescue = SetTimer(nullptr, 0, 5000, &Rescue);
    Win32FormsEngine(screen).ShowModal(dialogs::kEnterPassLayout, form);
    KillTimer(nullptr, rescue);
    EXPECT_THAT(form.log, ElementsAreArray({"focus Exit", "click Command1", "close"}));
    EXPECT_FALSE(form.ownerEnabledWhileOpen);
    EXPECT_EQ(IsWindowEnabled(owner_) != FALSE, enabledBefore);
  }
}

// Another program's window, as the settings page is: made and served by a
// thread of its own, so the form's thread has no active window.
class ForeignWindow {
 public:
  ForeignWindow() {
    ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, &Serve, this, 0, &threadId_);
    WaitForSingleObject(ready_, 5000);
  }
  ~ForeignWindow() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    WaitForSingleObject(thread_, 5000);
    CloseHandle(thread_);
    CloseHandle(ready_);
  }
  ForeignWindow(const ForeignWindow&) = delete;
  ForeignWindow& operator=(const ForeignWindow&) = delete;
  HWND Handle() const { return window_; }
  // One of its pages: a child window inside it.
  HWND Page() const { return page_; }

 private:
  static DWORD WINAPI Serve(void* self) {
    auto* foreign = static_cast<ForeignWindow*>(self);
    foreign->window_ = CreateWindowExW(0, L"STATIC", L"settings page", WS_POPUP | WS_VISIBLE, 0, 0,
                                       80, 60, nullptr, nullptr, nullptr, nullptr);
    foreign->page_ = CreateWindowExW(0, L"STATIC", L"page", WS_CHILD | WS_VISIBLE, 0, 0, 40, 30,
                                     foreign->window_, nullptr, nullptr, nullptr);
    SetEvent(foreign->ready_);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    DestroyWindow(foreign->window_);
    return 0;
  }

  HANDLE ready_;
  HANDLE thread_;
  DWORD threadId_ = 0;
  HWND window_ = nullptr;
  HWND page_ = nullptr;
};

// "/c:<window>": the window the settings page names owns the form and takes
// no input while it is up; when it names one of its pages, the top-level
// window the page is in does; a number that is no window, or the desktop,
// owns nothing.
TEST(FormsEngineOuterOwnerTest, TheNamedWindowOwnsTheFormAndIsDisabledWhileItIsUp) {
  ForeignWindow page;
  ASSERT_NE(page.Handle(), nullptr);
  ASSERT_EQ(GetActiveWindow(), nullptr);
  const struct {
    const char* name;
    HWND outer;
    HWND owner;
  } cases[] = {
      {"settings page", page.Handle(), page.Handle()},
      {"a page inside it", page.Page(), page.Handle()},
      {"no window", reinterpret_cast<HWND>(0x7FFF0), nullptr},
      {"desktop", GetDesktopWindow(), nullptr},
  };
  Win32Screen screen;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedForm form;
    // Whether the owner, or else the desktop, takes input while the form is up.
    form.owner = c.owner != nullptr ? c.owner : GetDesktopWindow();
    form.posts = {{kToFocus, WM_KEYDOWN, VK_ESCAPE}};
    const UINT_PTR rescue = SetTimer(nullptr, 0, 5000, &FormsEngineFixture::Rescue);
    Win32FormsEngine engine(screen);
    engine.SetOuterOwner(reinterpret_cast<platform::WindowHandle>(c.outer));
    engine.ShowModal(dialogs::kEnterPassLayout, form);
    KillTimer(nullptr, rescue);
    EXPECT_THAT(form.log, ElementsAreArray({"focus Exit", "click Command1", "close"}));
    EXPECT_EQ(form.ownerSeen, c.owner);
    EXPECT_EQ(form.ownerEnabledWhileOpen, c.owner == nullptr);
    EXPECT_TRUE(IsWindowEnabled(page.Handle()));
    EXPECT_TRUE(IsWindowEnabled(page.Page()));
    EXPECT_TRUE(IsWindowEnabled(GetDesktopWindow()));
  }
}

// The saver's windows while its prompt is up: the primary monitor's owns the
// prompt and the other monitor's window, all topmost, and the saver has
// disabled them. The system refuses the foreground (another program was
// given it a moment ago): nothing waits, and the prompt stays in front,
// over a saver window that something put on top again as well.
struct RefusedForeground {
  HWND primary = nullptr;
  HWND secondary = nullptr;
  Win32FormsEngine* engine = nullptr;
  HWND prompt = nullptr;
  bool promptOnTop = false;  // after the secondary window was raised over it
  int asked = 0;
};
RefusedForeground g_refused;

// Whether `upper` lies above `lower` in the order of the top-level windows.
bool Above(HWND upper, HWND lower) {
  for (HWND window = GetTopWindow(nullptr); window != nullptr;
       window = GetWindow(window, GW_HWNDNEXT)) {
    if (window == upper) return true;
    if (window == lower) return false;
  }
  return false;
}

void CALLBACK RaiseSecondaryThenBringForward(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  RefusedForeground& r = g_refused;
  r.prompt = GetActiveWindow();
  SetWindowPos(r.secondary, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  r.engine->BringForward();
  r.promptOnTop = Above(r.prompt, r.secondary) &&
                  (GetWindowLongPtrW(r.prompt, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  PostMessageW(r.prompt, WM_CLOSE, 0, 0);
}

class TopmostForm final : public platform::FormHandler {
 public:
  void OnLoad() override { Window().SetTopmost(); }
};

TEST(FormsEngineForegroundTest, ARefusedForegroundBlocksNothingAndThePromptStaysInFront) {
  const auto topmost = [](HWND owner) {
    return CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"saver", WS_POPUP | WS_VISIBLE, 0, 0, 300,
                           200, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  };
  g_refused = RefusedForeground{};
  RefusedForeground& r = g_refused;
  r.primary = topmost(nullptr);
  r.secondary = topmost(r.primary);
  ASSERT_NE(r.secondary, nullptr);
  EnableWindow(r.primary, FALSE);
  EnableWindow(r.secondary, FALSE);
  Win32Screen screen;
  Win32FormsEngine engine(screen, [](HWND) {
    ++g_refused.asked;
    return false;
  });
  r.engine = &engine;
  engine.SetOuterOwner(reinterpret_cast<platform::WindowHandle>(r.primary));
  SetTimer(nullptr, 0, 200, &RaiseSecondaryThenBringForward);
  const UINT_PTR rescue = SetTimer(nullptr, 0, 5000, &FormsEngineFixture::Rescue);
  const DWORD start = GetTickCount();

  TopmostForm form;
  engine.ShowModal(dialogs::kEnterPassLayout, form);

  KillTimer(nullptr, rescue);
  EXPECT_LT(GetTickCount() - start, 4000u);
  EXPECT_EQ(r.asked, 2);  // on showing, and when brought forward
  EXPECT_TRUE(r.promptOnTop);
  // The saver's window got its input back before the prompt went, so the
  // activation fell back to it rather than to another program.
  EXPECT_TRUE(IsWindowEnabled(r.primary));
  EXPECT_EQ(GetActiveWindow(), r.primary);
  engine.BringForward();  // nothing is up: nothing asked
  EXPECT_EQ(r.asked, 2);
  DestroyWindow(r.secondary);
  DestroyWindow(r.primary);
}

// Held in front over the saver, a form whose foreground went to no program
// asks for it back itself, at once rather than at the next disturbance.
HWND g_held = nullptr;  // the form shown
int g_heldAsked = 0;    // how often it asked for the foreground

// A moment after it shows, no window is in front; the system tells the
// program so when the foreground goes to another thread.
void CALLBACK GiveTheForegroundAway(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  SetActiveWindow(nullptr);
  SendMessageW(g_held, WM_ACTIVATEAPP, FALSE, 0);
}

TEST(FormsEngineForegroundTest, AHeldFormTakesBackAForegroundThatWentToNoProgram) {
  g_held = nullptr;
  g_heldAsked = 0;
  Win32Screen screen;
  Win32FormsEngine engine(screen, [](HWND window) {
    g_held = window;
    // Shown, then taken back: done.
    if (++g_heldAsked == 2) PostMessageW(window, WM_CLOSE, 0, 0);
    return AskForeground(window);
  });
  engine.HoldForeground();
  SetTimer(nullptr, 0, 200, &GiveTheForegroundAway);
  const UINT_PTR rescue = SetTimer(nullptr, 0, 5000, &FormsEngineFixture::Rescue);
  platform::FormHandler form;
  engine.ShowModal(dialogs::kEnterPassLayout, form);
  KillTimer(nullptr, rescue);
  EXPECT_EQ(g_heldAsked, 2);
}

// After a change of the display, a form that the window manager moved off
// every monitor is centred on the primary again.
struct Recentring {
  Win32FormsEngine* engine = nullptr;
  RECT before{};  // where the engine put it when it opened
  RECT after{};
};
Recentring g_recentring;

void CALLBACK MoveAwayThenRecentre(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  HWND form = GetActiveWindow();
  GetWindowRect(form, &g_recentring.before);
  SetWindowPos(form, nullptr, 5000, -3000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  g_recentring.engine->RecentreShownForms();
  GetWindowRect(form, &g_recentring.after);
  PostMessageW(form, WM_CLOSE, 0, 0);
}

TEST(FormsEngineRecentreTest, AShownFormMovedAwayIsCentredOnThePrimaryAgain) {
  Win32Screen screen;
  Win32FormsEngine engine(screen);
  g_recentring = Recentring{&engine};
  engine.RecentreShownForms();  // nothing is up: nothing happens
  SetTimer(nullptr, 0, 200, &MoveAwayThenRecentre);
  const UINT_PTR rescue = SetTimer(nullptr, 0, 5000, &FormsEngineFixture::Rescue);
  platform::FormHandler form;
  engine.ShowModal(dialogs::kEnterPassLayout, form);
  KillTimer(nullptr, rescue);
  const RECT& after = g_recentring.after;
  // Twice the centre, in whole pixels.
  EXPECT_NEAR(after.left + after.right, GetSystemMetrics(SM_CXSCREEN), 2);
  EXPECT_NEAR(after.top + after.bottom, GetSystemMetrics(SM_CYSCREEN), 2);
  EXPECT_EQ(after.right - after.left, g_recentring.before.right - g_recentring.before.left);
}

// The keys of the case under way, sent one at a time to whatever has the
// focus: a thread's timer fires only once no other message waits, so each
// key, and the character TranslateMessage makes of it, is handled before the
// next is sent. Then the form is closed from outside.
struct KeySender {
  std::vector<ScriptedForm::Post> steps;
  std::size_t next = 0;
  UINT_PTR timer = 0;
};
KeySender g_sender;

void CALLBACK SendNextKey(HWND, UINT, UINT_PTR, DWORD) {
  if (g_sender.next == g_sender.steps.size()) {
    KillTimer(nullptr, g_sender.timer);
    return;
  }
  const ScriptedForm::Post& step = g_sender.steps[g_sender.next++];
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(step.wParam), 0)) << 16;
  const LPARAM up = step.message == WM_KEYUP ? static_cast<LPARAM>(0xC0000000u) : 0;
  PostMessageW(step.toWindow ? GetActiveWindow() : GetFocus(), step.message, step.wParam,
               1 | scan | up);
}

class FormsEngineKeysTest : public FormsEngineFixture,
                            public ::testing::WithParamInterface<testing::FormHostCase> {};

// The Win32 forms engine's keys and focus against the fake form host's
// (tests/fake_form_host_test.cpp).
TEST_P(FormsEngineKeysTest, HandlesKeysAndFocusAsWindowsDoes) {
  SetForegroundWindow(owner_);
  SetActiveWindow(owner_);
  g_sender = KeySender{};
  for (const testing::Keystroke& key : GetParam().keys) {
    if (key.alt) {
      g_sender.steps.push_back({kToFocus, WM_SYSCHAR, static_cast<WPARAM>(key.character)});
    } else if (key.keyCode == 0) {
      g_sender.steps.push_back({kToFocus, WM_CHAR, static_cast<WPARAM>(key.character)});
    } else {
      g_sender.steps.push_back({kToFocus, WM_KEYDOWN, static_cast<WPARAM>(key.keyCode)});
      g_sender.steps.push_back({kToFocus, WM_KEYUP, static_cast<WPARAM>(key.keyCode)});
    }
  }
  g_sender.steps.push_back({kToWindow, WM_CLOSE, 0});
  testing::RecordingForm form(GetParam());
  form.onShown = [] { g_sender.timer = SetTimer(nullptr, 0, 10, &SendNextKey); };
  const UINT_PTR rescue = SetTimer(nullptr, 0, 5000, &Rescue);

  Win32FormsEngine(screen).ShowModal(*GetParam().layout, form);

  KillTimer(nullptr, rescue);
  KillTimer(nullptr, g_sender.timer);
  EXPECT_THAT(form.log, ElementsAreArray(GetParam().log));
}

INSTANTIATE_TEST_SUITE_P(Cases, FormsEngineKeysTest, ::testing::ValuesIn(testing::kFormHostCases),
                         [](const auto& param) { return std::string(param.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Forms, FormsEngineTest,
    ::testing::Values(
        // Key preview drops Space before OK sees it and the letter before the
        // focused control does; Enter still presses OK.
        ModalCase{"NoticeKeys",
                  &dialogs::kErrorLayout,
                  nullptr,
                  {{kToFocus, WM_KEYDOWN, VK_SPACE},
                   {kToFocus, WM_KEYUP, VK_SPACE},
                   {kToFocus, WM_CHAR, 'a'},
                   {kToFocus, WM_SYSKEYDOWN, 'O'},  // Alt+O: not the mnemonic of "&OK"
                   {kToFocus, WM_SYSCHAR, 'o'},
                   {kToFocus, WM_KEYDOWN, VK_RETURN}},
                  {"focus cmdOK", "down 32", "char 97", "down 79", "char 111", "down 13",
                   "click cmdOK", "close"}},
        ModalCase{"EscapePressesCancel",
                  &dialogs::kEnterPassLayout,
                  nullptr,
                  {{kToFocus, WM_KEYDOWN, VK_ESCAPE}},
                  {"focus Exit", "click Command1", "close"}},
        ModalCase{"AltLetterPressesItsButton",
                  &dialogs::kEnterPassLayout,
                  nullptr,
                  {{kToFocus, WM_SYSCHAR, 'c'}},
                  {"focus Exit", "focus Command1", "click Command1", "close"}},
        // The focus starts in the first enabled box; Enter there presses the default button.
        ModalCase{"EnterInABoxPressesDefault",
                  &dialogs::kPasswordLayout,
                  [](platform::FormHost& window) {
                    window.SetEnabled("txtOld", false);
                    window.SetEnabled("txtNew", true);
                  },
                  {{kToFocus, WM_CHAR, 'x'}, {kToFocus, WM_KEYDOWN, VK_RETURN}},
                  {"focus txtNew", "change txtNew", "click cmdOK", "close"}},
        ModalCase{"TimerTicks", &kTicker, nullptr, {}, {"focus cmdGo", "timer Timer1", "close"}},
        ModalCase{"ClosedFromOutside",
                  &dialogs::kEnterPassLayout,
                  nullptr,
                  {{kToWindow, WM_CLOSE, 0}},
                  {"focus Exit", "close"}},
        ModalCase{"ClosedWhileLoading",
                  &dialogs::kEnterPassLayout,
                  [](platform::FormHost& window) { window.Close(); },
                  {},
                  {"close"}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quill::win32::forms
