#include "program/win32_aquarium_window.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "platform/failure.h"
#include "platform/screen.h"
#include "saver/aquarium_form.h"
#include "saver/window_cover.h"
#include "saver/window_place.h"
#include "win32/monitors.h"
#include "win32/power_notifications.h"
#include "win32/quit_request.h"
#include "win32/resource_ids.h"
#include "win32/win32_saver_window.h"
#include "win32/win32_screen.h"
#include "win32/window_dpi.h"
#include "win32/window_thunk.h"

#ifndef EVENT_OBJECT_CLOAKED
#define EVENT_OBJECT_CLOAKED 0x8017
#define EVENT_OBJECT_UNCLOAKED 0x8018
#endif

namespace quill::program {

using namespace platform;
using namespace win32;
using saver::ScreenRect;

namespace {

constexpr wchar_t kClassName[] = L"QuillmereAquarium";
constexpr wchar_t kTitle[] = L"Quillmere";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr COLORREF kWater = RGB(0, 0, 255);
constexpr int kNoWindow = 1;

// Posted to itself once whatever the number of events: look whether anyone
// can see the window.
constexpr UINT kLookMessage = WM_APP + 0x31;
// While hosted and seen: how often it looks at its parent, whose size and
// end a child in another program does not hear of. Asleep it does not look
// (the system ends a child with its parent); it follows the size on waking.
constexpr UINT_PTR kHostTimer = 0x5155;
constexpr UINT kHostCheckMilliseconds = 250;
// When the activation moves, it looks at once and once more a moment later,
// when the window that took it has shown where it goes. Where the window
// system's events do not reach it (Wine sends none of another program's),
// a window that comes in front or goes is still seen so.
constexpr UINT_PTR kLookAgainTimer = 0x5156;
constexpr UINT kLookAgainMilliseconds = 500;

// The window system's events after which another window may have covered
// or uncovered the aquarium: the foreground, a move or size ended, a window
// minimised or restored, gone, shown, hidden or restacked, moved, cloaked.
constexpr std::array<std::pair<DWORD, DWORD>, 6> kCoverEvents{{
    {EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND},
    {EVENT_SYSTEM_MOVESIZEEND, EVENT_SYSTEM_MOVESIZEEND},
    {EVENT_SYSTEM_MINIMIZESTART, EVENT_SYSTEM_MINIMIZEEND},
    {EVENT_OBJECT_DESTROY, EVENT_OBJECT_REORDER},
    {EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE},
    {EVENT_OBJECT_CLOAKED, EVENT_OBJECT_UNCLOAKED},
}};

constexpr DWORD kDwmExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS
constexpr DWORD kDwmCloaked = 14;             // DWMWA_CLOAKED

using DwmGetWindowAttributeFunction = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);

// Where the system composes windows (Vista on); looked up at run time.
DwmGetWindowAttributeFunction DwmAttribute() {
  static const auto function = [] {
    HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
    FARPROC found = dwm != nullptr ? GetProcAddress(dwm, "DwmGetWindowAttribute") : nullptr;
    return reinterpret_cast<DwmGetWindowAttributeFunction>(reinterpret_cast<void*>(found));
  }();
  return function;
}

bool Cloaked(HWND window) {
  DWORD cloaked = 0;
  const auto attribute = DwmAttribute();
  return attribute != nullptr &&
         SUCCEEDED(attribute(window, kDwmCloaked, &cloaked, sizeof cloaked)) && cloaked != 0;
}

ScreenRect Pixels(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// What a window shows of itself: without the invisible resize borders the
// system puts around a frame (Windows 10 on).
RECT SeenBounds(HWND window) {
  RECT bounds{};
  const auto attribute = DwmAttribute();
  if (attribute == nullptr ||
      FAILED(attribute(window, kDwmExtendedFrameBounds, &bounds, sizeof bounds))) {
    GetWindowRect(window, &bounds);
  }
  return bounds;
}

// Whether a window hides what lies below it: shown, not minimised, not
// cloaked; not layered or click-through (those may let it show through);
// not the desktop's own windows, which lie over the wallpaper showing it.
bool HidesWhatIsBelow(HWND window) {
  if (IsWindowVisible(window) == FALSE || IsIconic(window) != FALSE || Cloaked(window)) {
    return false;
  }
  const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  if ((exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) != 0) return false;
  std::array<wchar_t, 16> name{};
  GetClassNameW(window, name.data(), static_cast<int>(name.size()));
  return std::wstring_view(name.data()) != L"Progman" &&
         std::wstring_view(name.data()) != L"WorkerW";
}

// Every monitor as a window opening on it sees it, the primary first.
std::vector<saver::WindowMonitor> WindowMonitors() {
  std::vector<saver::WindowMonitor> monitors;
  for (const platform::Monitor& monitor : CurrentDisplay().monitors) {
    const RECT area = PixelsOf(monitor);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromRect(&area, MONITOR_DEFAULTTONEAREST), &info);
    monitors.push_back({Pixels(area), Pixels(info.rcWork), DpiAt(monitor.twipsPerPixelX)});
  }
  return monitors;
}

saver::WindowMonitor MonitorUnderPointer(const std::vector<saver::WindowMonitor>& monitors) {
  POINT pointer{};
  GetCursorPos(&pointer);
  for (const saver::WindowMonitor& monitor : monitors) {
    const ScreenRect& a = monitor.area;
    if (pointer.x >= a.left && pointer.x < a.right && pointer.y >= a.top && pointer.y < a.bottom) {
      return monitor;
    }
  }
  return monitors.front();
}

saver::FrameInsets FrameAt(int dpi) {
  constexpr LONG kSide = 100;
  const RECT outer = OuterRect(RECT{0, 0, kSide, kSide}, kStyle, 0, dpi);
  return {-outer.left, -outer.top, outer.right - kSide, outer.bottom - kSide};
}

HBRUSH WaterBrush() {
  static const HBRUSH brush = CreateSolidBrush(kWater);
  return brush;
}

class AquariumWindow;
// The event hook's procedure has no context argument; one window a process.
AquariumWindow* g_aquarium = nullptr;

// The frame: a top-level window whose client area is the saver's water, a
// child window of the saver's own kind that draws the fish and runs the
// frame timer.
class AquariumWindow {
 public:
  AquariumWindow(RandomSource& random, ProfileFile& profile, settings::Settings& settings);
  ~AquariumWindow();
  AquariumWindow(const AquariumWindow&) = delete;
  AquariumWindow& operator=(const AquariumWindow&) = delete;

  bool Created() { return hwnd_ != nullptr && water_ && water_->Handle() != 0; }
  int Run(int showCommand);

  // For the window procedure.
  void Attached(HWND window) { hwnd_ = window; }
  void Detached() { hwnd_ = nullptr; }
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Looks, soon and once, whether anyone can see it.
  void LookSoon();

 private:
  // The parent it was made a child of; nullptr while it is top-level.
  HWND Host() const;
  // Fills the client area with the water; the fish are laid out anew for
  // its size unless the user is still dragging the frame.
  void FillClient(bool layOut);
  // Hosted: fills the parent's client area, and ends when the parent goes.
  void FollowHost();
  void UpdateHostTimer();
  void LookAtSight();
  // Listens to the window system's events while it may be covered.
  void ListenForCover(bool listen);
  void SetIcons(int dpi);
  static void CALLBACK OnWindowEvent(HWINEVENTHOOK, DWORD, HWND, LONG object, LONG child, DWORD,
                                     DWORD);

  ProfileFile& profile_;
  settings::Settings& settings_;
  HWND hwnd_ = nullptr;
  std::optional<Win32SaverWindow> water_;
  std::optional<saver::AquariumForm> form_;
  double twipsPerPixel_ = kDefaultTwipsPerPixel;
  RECT normalPlace_{};  // its place when last neither minimised nor maximised, nor hosted
  bool everHosted_ = false;
  HWND host_ = nullptr;
  bool hostTimer_ = false;  // the look at the parent runs
  bool sizing_ = false;     // the user drags the frame
  bool lookPending_ = false;
  std::vector<HWINEVENTHOOK> hooks_;
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
};

AquariumWindow::AquariumWindow(RandomSource& random, ProfileFile& profile,
                               settings::Settings& settings)
    : profile_(profile), settings_(settings) {
  g_aquarium = this;
  const std::vector<saver::WindowMonitor> monitors = WindowMonitors();
  const saver::WindowMonitor pointer = MonitorUnderPointer(monitors);
  std::string kept;
  try {
    kept = saver::KeptWindowPlace(profile, settings);
  } catch (const Failure& failure) {
    ReportFailure(failure);  // opens where a first window opens
  }
  const ScreenRect place = saver::OpeningWindowPlace(kept, monitors, pointer, FrameAt(pointer.dpi));
  const wchar_t* className = RegisterOwnedWindowClass<AquariumWindow>(
      {kClassName, 0, WaterBrush(), LoadCursorW(nullptr, MAKEINTRESOURCEW(32512))});
  hwnd_ = CreateWindowExW(0, className, kTitle, kStyle, place.left, place.top, place.Width(),
                          place.Height(), nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (hwnd_ == nullptr) return;
  GetWindowRect(hwnd_, &normalPlace_);
  const int dpi = WindowDpi(hwnd_);
  twipsPerPixel_ = dpi > 0 ? TwipsPerPixelAt(dpi) : Win32Screen().TwipsPerPixelX();
  SetIcons(DpiAt(twipsPerPixel_));
  RECT client{};
  GetClientRect(hwnd_, &client);
  water_.emplace(twipsPerPixel_, twipsPerPixel_, client, hwnd_);
  if (water_->Handle() == 0) return;
  form_.emplace(random, *water_, *water_, settings);
  water_->Attach(*form_);
  water_->ListenForPower();
}

AquariumWindow::~AquariumWindow() {
  ListenForCover(false);
  g_aquarium = nullptr;
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
  if (bigIcon_ != nullptr) DestroyIcon(bigIcon_);
  if (smallIcon_ != nullptr) DestroyIcon(smallIcon_);
}

int AquariumWindow::Run(int showCommand) {
  ShowWindow(hwnd_, showCommand);
  water_->ShowUnactivated();
  FillClient(true);
  FollowHost();
  LookAtSight();
  return water_->Run();
}

HWND AquariumWindow::Host() const {
  HWND parent = GetAncestor(hwnd_, GA_PARENT);
  return parent != nullptr && parent != GetDesktopWindow() ? parent : nullptr;
}

void AquariumWindow::SetIcons(int dpi) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const auto load = [&](int width, int height) {
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(QUILL_ICON_FISH), IMAGE_ICON,
                                         width, height, LR_DEFAULTCOLOR));
  };
  HICON big = load(SystemMetricAt(SM_CXICON, dpi), SystemMetricAt(SM_CYICON, dpi));
  HICON small = load(SystemMetricAt(SM_CXSMICON, dpi), SystemMetricAt(SM_CYSMICON, dpi));
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  if (bigIcon_ != nullptr) DestroyIcon(bigIcon_);
  if (smallIcon_ != nullptr) DestroyIcon(smallIcon_);
  bigIcon_ = big;
  smallIcon_ = small;
}

void AquariumWindow::FillClient(bool layOut) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (IsRectEmpty(&client) || !water_) return;
  HWND water = reinterpret_cast<HWND>(water_->Handle());
  MoveWindow(water, 0, 0, client.right, client.bottom, TRUE);
  if (layOut) form_->SetTank(client.right, client.bottom, twipsPerPixel_);
}

void AquariumWindow::FollowHost() {
  HWND host = Host();
  if (host != host_) {
    host_ = host;
    everHosted_ = everHosted_ || host != nullptr;
    UpdateHostTimer();
  }
  if (host == nullptr) return;
  if (IsWindow(host) == FALSE) {
    DestroyWindow(hwnd_);
    return;
  }
  RECT wanted{};
  GetClientRect(host, &wanted);
  RECT now{};
  GetWindowRect(hwnd_, &now);
  MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&now), 2);
  if (EqualRect(&wanted, &now) == FALSE) {
    SetWindowPos(hwnd_, nullptr, 0, 0, wanted.right, wanted.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  }
}

void AquariumWindow::UpdateHostTimer() {
  const bool looking = host_ != nullptr && !(form_ && form_->Asleep());
  if (looking == hostTimer_) return;
  hostTimer_ = looking;
  if (looking) {
    SetTimer(hwnd_, kHostTimer, kHostCheckMilliseconds, nullptr);
  } else {
    KillTimer(hwnd_, kHostTimer);
  }
}

void AquariumWindow::LookSoon() {
  if (lookPending_ || hwnd_ == nullptr) return;
  lookPending_ = true;
  PostMessageW(hwnd_, kLookMessage, 0, 0);
}

void AquariumWindow::LookAtSight() {
  if (hwnd_ == nullptr || !form_) return;
  // Hosted, it is seen as its host's top-level window is.
  HWND top = GetAncestor(hwnd_, GA_ROOT);
  saver::Sight sight;
  sight.minimised = IsIconic(top) != FALSE;
  sight.cloaked = Cloaked(top) || IsWindowVisible(hwnd_) == FALSE;
  if (!sight.minimised && !sight.cloaked) {
    std::vector<ScreenRect> monitors;
    for (const platform::Monitor& monitor : CurrentDisplay().monitors) {
      monitors.push_back(Pixels(PixelsOf(monitor)));
    }
    std::vector<ScreenRect> above;
    for (HWND w = GetWindow(top, GW_HWNDPREV); w != nullptr; w = GetWindow(w, GW_HWNDPREV)) {
      if (HidesWhatIsBelow(w)) above.push_back(Pixels(SeenBounds(w)));
    }
    RECT water{};
    GetWindowRect(reinterpret_cast<HWND>(water_->Handle()), &water);
    sight.covered = saver::WhollyCovered(Pixels(water), monitors, above);
  }
  form_->SetSight(sight);
  if (host_ != nullptr && !form_->Asleep()) FollowHost();
  UpdateHostTimer();
  // Minimised, only its own restore wakes it.
  ListenForCover(!sight.minimised);
}

void AquariumWindow::ListenForCover(bool listen) {
  if (listen == !hooks_.empty()) return;
  if (!listen) {
    for (HWINEVENTHOOK hook : hooks_) UnhookWinEvent(hook);
    hooks_.clear();
    return;
  }
  // Out of context: the events come as messages to this thread, and no
  // code of ours runs in any other program.
  for (const auto& [first, last] : kCoverEvents) {
    if (HWINEVENTHOOK hook =
            SetWinEventHook(first, last, nullptr, &OnWindowEvent, 0, 0, WINEVENT_OUTOFCONTEXT)) {
      hooks_.push_back(hook);
    }
  }
}

void CALLBACK AquariumWindow::OnWindowEvent(HWINEVENTHOOK, DWORD, HWND, LONG object, LONG child,
                                            DWORD, DWORD) {
  // The pointer's and the caret's moves are no window's.
  if (object != OBJID_WINDOW || child != CHILDID_SELF || g_aquarium == nullptr) return;
  g_aquarium->LookSoon();
}

LRESULT AquariumWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) FillClient(!sizing_);
      LookSoon();
      return 0;
    case WM_ENTERSIZEMOVE:
      sizing_ = true;
      return 0;
    case WM_EXITSIZEMOVE:
      sizing_ = false;
      FillClient(true);
      LookSoon();
      return 0;
    case WM_WINDOWPOSCHANGED:
      // Sends WM_SIZE and WM_MOVE.
      DefWindowProcW(hwnd_, message, wParam, lParam);
      if (Host() == nullptr && IsIconic(hwnd_) == FALSE && IsZoomed(hwnd_) == FALSE) {
        GetWindowRect(hwnd_, &normalPlace_);
      }
      FollowHost();
      LookSoon();
      return 0;
    case WM_STYLECHANGED:
      FollowHost();
      break;
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
      LookSoon();
      SetTimer(hwnd_, kLookAgainTimer, kLookAgainMilliseconds, nullptr);
      break;
    case WM_TIMER:
      if (wParam == kLookAgainTimer) {
        KillTimer(hwnd_, kLookAgainTimer);
        LookAtSight();
        return 0;
      }
      if (wParam != kHostTimer) break;
      FollowHost();
      return 0;
    case WM_MOUSEACTIVATE:
      // A wallpaper takes no focus from the programs in front of it.
      if (Host() != nullptr) return MA_NOACTIVATE;
      break;
    case WM_DPICHANGED: {
      const int dpi = LOWORD(wParam);
      twipsPerPixel_ = TwipsPerPixelAt(dpi);
      water_->Rescale(twipsPerPixel_, twipsPerPixel_);
      SetIcons(dpi);
      if (Host() == nullptr) {
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
      // The fish images were made anew at the new scale: laid out again whatever the size.
      FillClient(true);
      return 0;
    }
    case WM_POWERBROADCAST:
      // Sleep and the wake reach top-level windows only; the display's state
      // and battery saver go to the water, which listens for them.
      if (form_) form_->OnPowerBroadcast(ReadPowerBroadcast(wParam, lParam));
      return TRUE;
    case kLookMessage:
      lookPending_ = false;
      LookAtSight();
      return 0;
    case WM_DESTROY:
      ListenForCover(false);
      KillTimer(hwnd_, kHostTimer);
      KillTimer(hwnd_, kLookAgainTimer);
      // A wallpaper's place is its host's, not the window's own.
      if (!everHosted_) {
        try {
          saver::KeepWindowPlace(profile_, settings_, Pixels(normalPlace_));
        } catch (const Failure& failure) {
          ReportFailure(failure);
        }
      }
      RequestQuit(0);
      return 0;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace

int RunAquariumWindow(RandomSource& random, ProfileFile& profile, settings::Settings& settings,
                      int showCommand) {
  AquariumWindow window(random, profile, settings);
  if (!window.Created()) return kNoWindow;
  return window.Run(showCommand);
}

}  // namespace quill::program
