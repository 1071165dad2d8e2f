#include "program/win32_preview.h"

#include <optional>

#include "platform/screen.h"
#include "saver/fish_model.h"
#include "saver/preview_form.h"
#include "win32/win32_saver_window.h"
#include "win32/win32_screen.h"
#include "win32/window_dpi.h"

namespace quill::program {

using namespace platform;
using namespace win32;

namespace {

// How often the preview looks whether its host is still there and still of
// its size: a host in another program may go or resize without its child
// hearing of it.
constexpr UINT kHostCheckMilliseconds = 250;
// The exit code when the preview's window could not be made.
constexpr int kNoWindow = 1;

// The timer procedure has no context argument; there is one preview per process.
HWND g_host = nullptr;
RECT g_client{};         // the host's client area that the running miniature fills
bool g_resized = false;  // the host's size changed: the miniature is made anew

void CALLBACK CheckHost(HWND, UINT, UINT_PTR, DWORD) {
  RECT client;
  if (!IsWindow(g_host)) {
    PostQuitMessage(0);
  } else if (GetClientRect(g_host, &client) && !EqualRect(&client, &g_client)) {
    g_resized = true;
    PostQuitMessage(0);
  }
}

// The host's client area, in twips of the primary monitor.
class PreviewScreen final : public Screen {
 public:
  PreviewScreen(const RECT& client, double twipsPerPixel)
      : client_(client), twipsPerPixel_(twipsPerPixel) {}
  double WidthTwips() override { return (client_.right - client_.left) * twipsPerPixel_; }
  double HeightTwips() override { return (client_.bottom - client_.top) * twipsPerPixel_; }
  double TwipsPerPixelX() override { return twipsPerPixel_; }
  double TwipsPerPixelY() override { return twipsPerPixel_; }

 private:
  RECT client_;
  double twipsPerPixel_;
};

// The preview's window as the power switches it: asleep, the look at the
// host stops too, so that nothing wakes the thread; awake, the host is
// looked at at once and every quarter second again.
class PreviewSwitches final : public WindowSwitches {
 public:
  explicit PreviewSwitches(Win32SaverWindow& window) : window_(window) {}
  ~PreviewSwitches() override { StopChecking(); }
  PreviewSwitches(const PreviewSwitches&) = delete;
  PreviewSwitches& operator=(const PreviewSwitches&) = delete;

  // False when the system gave no timer: without its look at the host, a
  // preview could outlive it unseen.
  bool StartChecking() {
    check_ = SetTimer(nullptr, 0, kHostCheckMilliseconds, &CheckHost);
    return check_ != 0;
  }

  WindowHandle Handle() override { return window_.Handle(); }
  void SetWindowPosTopmost() override { window_.SetWindowPosTopmost(); }
  void SetHookEnabled(Hook hook, bool enabled) override { window_.SetHookEnabled(hook, enabled); }
  void SetTimerEnabled(bool enabled) override { window_.SetTimerEnabled(enabled); }
  void SetAsleep(bool asleep) override {
    window_.SetAsleep(asleep);
    if (asleep) {
      StopChecking();
      return;
    }
    CheckHost(nullptr, 0, 0, 0);
    if (check_ == 0 && !StartChecking()) PostQuitMessage(0);
  }
  void Enable() override { window_.Enable(); }
  void Disable() override { window_.Disable(); }
  void Unload() override { window_.Unload(); }

 private:
  void StopChecking() {
    if (check_ != 0) KillTimer(nullptr, check_);
    check_ = 0;
  }

  Win32SaverWindow& window_;
  UINT_PTR check_ = 0;
};

}  // namespace

namespace {

// Runs the miniature over `client` until it is closed, its host goes or the
// host's size changes.
int RunInClient(const RECT& client, RandomSource& random, const settings::Settings& settings) {
  // One preview pixel stands for this many of the primary monitor's, along both axes.
  const double scale = static_cast<double>(GetSystemMetrics(SM_CXSCREEN)) / client.right;
  Win32Screen primary;
  PreviewScreen screen(client, primary.TwipsPerPixelX() * scale);

  std::optional<Win32SaverWindow> made;
  {
    const HostDpiAwareness hostsAwareness(g_host);
    made.emplace(screen, client, g_host);
  }
  Win32SaverWindow& window = *made;
  // Refused (a host of an awareness the thread could not take, or one
  // that went meanwhile): nothing to draw in.
  if (window.Handle() == 0) return kNoWindow;
  saver::FishModel fish(screen, random, window, settings);
  PreviewSwitches switches(window);
  saver::PreviewForm form(fish, switches);
  window.Attach(form);
  if (!switches.StartChecking()) return 0;
  window.ListenForPower();
  window.ShowUnactivated();
  form.Start();
  const int exitCode = window.Run();
  // Made anew after a resize: the old window's end must not end the new one's loop.
  window.SetQuitsOnDestroy(false);
  return exitCode;
}

}  // namespace

int RunPreview(WindowHandle host, RandomSource& random, const settings::Settings& settings) {
  g_host = reinterpret_cast<HWND>(host);
  // The desktop is no host: a child of it would be a full-screen window that nothing closes.
  if (g_host == GetDesktopWindow()) return 0;
  for (;;) {
    if (!GetClientRect(g_host, &g_client) || IsRectEmpty(&g_client)) return 0;
    g_resized = false;
    const int exitCode = RunInClient(g_client, random, settings);
    if (!g_resized) return exitCode;
  }
}

}  // namespace quill::program
