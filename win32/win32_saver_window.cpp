#include "win32/win32_saver_window.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/failure.h"
#include "win32/foreground.h"
#include "win32/message_pump.h"
#include "win32/monitors.h"
#include "win32/program_numbers.h"
#include "win32/task_switch_guard.h"
#include "win32/topmost.h"
#include "win32/window_thunk.h"
#ifdef QUILL_STEP_LOG
#include "win32/bench_power.h"
#include "win32/step_log.h"
#endif

namespace quill::win32 {

namespace {

constexpr wchar_t kClassName[] = L"QuillmereSaverWindow";
constexpr wchar_t kTitle[] = L"SCRNSAVE : Quillmere";
constexpr COLORREF kBackground = RGB(0, 0, 255);

HBRUSH BackgroundBrush() {
  static const HBRUSH brush = CreateSolidBrush(kBackground);
  return brush;
}

using HookHandler = void (platform::SaverEvents::*)(platform::WindowHandle, std::uint32_t&,
                                                    std::uint32_t, std::uint32_t, std::int16_t&);

// The two filters, in the order they see a message: what each watches and where it reports.
struct Filter {
  std::array<UINT, 2> watched;
  HookHandler handler;
};
const std::array<Filter, 2> kFilters{{
    {{WM_SYSCOMMAND, WM_HOTKEY}, &platform::SaverEvents::OnWinHook1},
    {{WM_ACTIVATE, WM_ACTIVATEAPP}, &platform::SaverEvents::OnWinHook2},
}};

// Input the form hears of as a disturbance: any click, double click, mouse button or key press.
constexpr std::array<UINT, 10> kDisturbances{
    WM_LBUTTONDOWN,   WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,   WM_RBUTTONDBLCLK, WM_MBUTTONDOWN,
    WM_MBUTTONDBLCLK, WM_XBUTTONDOWN,   WM_XBUTTONDBLCLK, WM_KEYDOWN,       WM_SYSKEYDOWN,
};

template <std::size_t N>
bool OneOf(UINT message, const std::array<UINT, N>& messages) {
  return std::find(messages.begin(), messages.end(), message) != messages.end();
}

}  // namespace

Win32SaverWindow::Win32SaverWindow(platform::Screen& screen, const RECT& area, HWND parent,
                                   HWND owner)
    : Win32SaverWindow(screen.TwipsPerPixelX(), screen.TwipsPerPixelY(), area, parent, owner) {}

Win32SaverWindow::Win32SaverWindow(double twipsPerPixelX, double twipsPerPixelY, const RECT& area,
                                   HWND parent, HWND owner)
    : fullScreen_(parent == nullptr),
      area_(area),
      images_(twipsPerPixelX, twipsPerPixelY),
      background_(BackgroundBrush()) {
  // CS_OWNDC: one device context for the window's life, rather than a
  // cached one set up afresh for every paint.
  const wchar_t* className = RegisterOwnedWindowClass<Win32SaverWindow>(
      {kClassName, CS_DBLCLKS | CS_OWNDC, BackgroundBrush(), nullptr});
  hwnd_ =
      CreateWindowExW(0, className, kTitle, parent != nullptr ? WS_CHILD : WS_POPUP, area.left,
                      area.top, area.right - area.left, area.bottom - area.top,
                      parent != nullptr ? parent : owner, nullptr, GetModuleHandleW(nullptr), this);
}

Win32SaverWindow::~Win32SaverWindow() {
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

bool Win32SaverWindow::Filtered(UINT& message, WPARAM wParam, LPARAM lParam) {
  for (std::size_t i = 0; i < kFilters.size(); ++i) {
    if (!hookEnabled_[i] || !OneOf(message, kFilters[i].watched)) continue;
    std::uint32_t number = message;
    std::int16_t noDefault = 0;
    (events_->*kFilters[i].handler)(Handle(), number, static_cast<std::uint32_t>(wParam),
                                    static_cast<std::uint32_t>(lParam), noDefault);
    if (noDefault != 0) return true;
    message = number;
  }
  return false;
}

LRESULT Win32SaverWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (Filtered(message, wParam, lParam)) return 0;
  // A key the task-switch guard withheld (a Windows key, or any typed while
  // another program was in front) is a key press too.
  if (OneOf(message, kDisturbances) || message == kGuardKeyPressMessage) return OnInput(message);
  switch (message) {
    case WM_ACTIVATE:
      return OnActivate(wParam, lParam);
    case WM_ACTIVATEAPP:
      return OnActivateApp(wParam);
    case kCheckForegroundMessage:
      return OnCheckForeground();
    case WM_MOUSEMOVE:
      OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_SETCURSOR:
      return OnSetCursor();
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      return 0;  // never the menu loop of Alt or F10
    case WM_SYSCOMMAND:
      return OnSysCommand(wParam, lParam);
    case WM_CLOSE:
      return OnClose(wParam, lParam);
    case kClosedFromOutsideMessage:
      events_->OnDisturbance();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // every paint fills its own background
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_PRINTCLIENT:
      return OnPrintClient(reinterpret_cast<HDC>(wParam));
    case WM_SIZE:
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case WM_WINDOWPOSCHANGED:
      return OnWindowPosChanged(wParam, lParam);
    case WM_DPICHANGED:
    case WM_DISPLAYCHANGE:
      return OnDisplayChanged();
    case WM_POWERBROADCAST:
      return OnPowerBroadcast(wParam, lParam);
#ifdef QUILL_STEP_LOG
    case WM_COPYDATA:
      return OnBenchPower(wParam, lParam);
#endif
    case WM_DESTROY:
      return OnDestroy();
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT Win32SaverWindow::OnInput(UINT message) {
  events_->OnDisturbance();
  return message == WM_XBUTTONDOWN || message == WM_XBUTTONDBLCLK ? TRUE : 0;
}

LRESULT Win32SaverWindow::OnActivate(WPARAM wParam, LPARAM lParam) {
  // Default processing first: it gives the window the keyboard focus. Not
  // before it is shown: under Wine 8.0 that focus activates it once more
  // (Windows does not; the test may go if e2e_saver passes without it).
  if (shown_) DefWindowProcW(hwnd_, WM_ACTIVATE, wParam, lParam);
  if (LOWORD(wParam) != WA_INACTIVE) events_->OnActivate();
  return 0;
}

LRESULT Win32SaverWindow::OnActivateApp(WPARAM active) {
  // Another program took the activation (a form of the saver's own is on
  // this thread and never sends this): checked once it has settled.
  if (active == FALSE) PostMessageW(hwnd_, kCheckForegroundMessage, 0, 0);
  return 0;
}

LRESULT Win32SaverWindow::OnCheckForeground() {
  if (!shown_ || !fullScreen_) return 0;
  if (const HWND front = GetForegroundWindow(); OtherProgramInFront(front)) {
    events_->OnDeactivatedByOtherProgram();
  } else if (NoProgramInFront(front) && IsWindowEnabled(hwnd_) != FALSE) {
    // Keys would reach nobody: take them back (a form of the saver's own,
    // when one is up, takes the foreground itself).
    TakeForeground(hwnd_);
  }
  return 0;
}

LRESULT Win32SaverWindow::OnSetCursor() {
  // The arrow, which the display count hides while the saver runs and shows
  // while the password prompt is up.
  SetCursor(ArrowCursor());
  return TRUE;
}

LRESULT Win32SaverWindow::OnSysCommand(WPARAM wParam, LPARAM lParam) {
  switch (wParam & 0xFFF0) {
    case SC_SCREENSAVE:
    case SC_CLOSE:
      return 0;
  }
  return DefWindowProcW(hwnd_, WM_SYSCOMMAND, wParam, lParam);
}

LRESULT Win32SaverWindow::OnClose(WPARAM wParam, LPARAM lParam) {
  // A settings page stops its preview by closing it. Another program (a
  // presentation or meeting tool) closes the running saver so: that disturbs
  // it, and a protected one asks for the password first, from the event loop.
  if (!fullScreen_) return DefWindowProcW(hwnd_, WM_CLOSE, wParam, lParam);
  PostMessageW(hwnd_, kClosedFromOutsideMessage, 0, 0);
  return 0;
}

LRESULT Win32SaverWindow::OnPrintClient(HDC target) {
  RECT client;
  GetClientRect(hwnd_, &client);
  images_.Paint(target, client, background_);
  return 0;
}

LRESULT Win32SaverWindow::OnWindowPosChanged(WPARAM wParam, LPARAM lParam) {
  // Sends WM_SIZE and WM_MOVE.
  DefWindowProcW(hwnd_, WM_WINDOWPOSCHANGED, wParam, lParam);
  // Moved, sized, minimised or hidden from outside while it runs: by another
  // program, or by a change of the display that not every system announces
  // with WM_DISPLAYCHANGE (Wine 8.0 resizes a full-screen window to the new
  // mode and says nothing; Windows announces it, and another program moving
  // the window stays, so this stays).
  if (DisplacedFromOutside()) onDisplayChange_();
  return 0;
}

LRESULT Win32SaverWindow::OnDisplayChanged() {
  // The layout or a monitor's scaling changed (or the window went to a
  // monitor of another): the system's suggested rectangle is not ours to
  // take, the monitors are covered anew at their own DPI.
  events_->OnDisplayChanging();
  onDisplayChange_();
  return 0;
}

LRESULT Win32SaverWindow::OnPowerBroadcast(WPARAM wParam, LPARAM lParam) {
  // Sleep and the wake are no input, and end nothing.
  if (power_ == nullptr) return DefWindowProcW(hwnd_, WM_POWERBROADCAST, wParam, lParam);
  events_->OnPowerBroadcast(ReadPowerBroadcast(wParam, lParam));
  return TRUE;
}

#ifdef QUILL_STEP_LOG
LRESULT Win32SaverWindow::OnBenchPower(WPARAM wParam, LPARAM lParam) {
  // The benchmark's stand-in for the system's power notifications.
  if (const std::optional<benchpower::Message> power = benchpower::Read(lParam)) {
    benchpower::Setting setting = benchpower::SettingOf(*power);
    return OnPowerBroadcast(power->event, reinterpret_cast<LPARAM>(&setting));
  }
  return DefWindowProcW(hwnd_, WM_COPYDATA, wParam, lParam);
}
#endif

LRESULT Win32SaverWindow::OnDestroy() {
  power_.reset();  // unregistered while the window is still there
  // Only the running saver ends with its window: after an unseen unload a
  // dialog still has to run.
  if (shown_ && quitsOnDestroy_) PostQuitMessage(0);
  return 0;
}

void Win32SaverWindow::OnMouseMove(POINT point) {
  // Where the window lies on the desktop: with the pointer's place in it,
  // where the pointer is, in the pixels of the monitor it is on (the
  // program is aware of each monitor's DPI), whichever window reports it.
  POINT origin{0, 0};
  ClientToScreen(hwnd_, &origin);
  events_->OnMouseMove(platform::PointerMove{origin.x, origin.y, point.x, point.y});
}

bool Win32SaverWindow::DisplacedFromOutside() const {
  if (!shown_ || !fullScreen_ || hwnd_ == nullptr) return false;
  if (IsIconic(hwnd_) || !IsWindowVisible(hwnd_)) return true;
  RECT now;
  GetWindowRect(hwnd_, &now);
  return EqualRect(&now, &area_) == FALSE;
}

void Win32SaverWindow::OnPaint() {
  PAINTSTRUCT paint;
  HDC screen = BeginPaint(hwnd_, &paint);
  // Asleep, the wake draws it all.
  if (!asleep_) Compose(screen, paint.rcPaint);
  EndPaint(hwnd_, &paint);
}

void Win32SaverWindow::Compose(HDC target, const RECT& area) {
  constexpr LONG kTile = BackBuffer::kTileSize;
  for (LONG top = area.top; top < area.bottom; top += kTile) {
    for (LONG left = area.left; left < area.right; left += kTile) {
      const RECT tile{left, top, std::min(left + kTile, area.right),
                      std::min(top + kTile, area.bottom)};
      if (HDC buffer = buffer_.For(tile)) {
        images_.Paint(buffer, tile, background_);
        BitBlt(target, tile.left, tile.top, tile.right - tile.left, tile.bottom - tile.top, buffer,
               tile.left, tile.top, SRCCOPY);
      } else {
        images_.Paint(target, tile, background_);
      }
    }
  }
#ifdef QUILL_STEP_LOG
  steplog::RecordFirstPaint();
#endif
}

void Win32SaverWindow::Invalidate(const FishImages::Damage& damage) {
  RECT pending;
  UnionRect(&pending, &pending_, &damage);
  pending_ = pending;
}

void Win32SaverWindow::Flush() {
  if (hwnd_ == nullptr || IsRectEmpty(&pending_)) return;
  if (asleep_) {
    pending_ = RECT{};  // the wake draws it all
    return;
  }
  // A hidden window draws nothing here; showing it paints it whole.
  // CS_OWNDC: the window's device context is its own for its life, so it is
  // taken once rather than fetched and given back for every fish.
  if (dc_ == nullptr) dc_ = GetDC(hwnd_);
  HDC screen = dc_;
  // Where the fish in the area do not overlap, each pixel goes to the screen
  // once, as its final colour: nothing to flicker, so no composing and no
  // second copy. Overlapping fish are composed in the buffer.
  if (images_.PaintOnce(screen, pending_, background_)) {
#ifdef QUILL_STEP_LOG
    steplog::RecordFirstPaint();
#endif
  } else {
    Compose(screen, pending_);
  }
  pending_ = RECT{};
}

void Win32SaverWindow::Cover(const RECT& area) {
  area_ = area;
  if (hwnd_ == nullptr) return;
  // Restored without taking the activation, which a form of the saver's may hold.
  if (shown_ && (IsIconic(hwnd_) || !IsWindowVisible(hwnd_))) ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  SetWindowPos(hwnd_, shown_ ? HWND_TOPMOST : nullptr, area.left, area.top, area.right - area.left,
               area.bottom - area.top, SWP_NOACTIVATE | (shown_ ? 0 : SWP_NOZORDER));
}

void Win32SaverWindow::Cover(const platform::Monitor& monitor) { Cover(PixelsOf(monitor)); }

void Win32SaverWindow::SetDark(bool dark) {
  background_ = dark ? static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)) : BackgroundBrush();
  if (hwnd_ != nullptr) InvalidateRect(hwnd_, nullptr, FALSE);
}

void Win32SaverWindow::Rescale(double twipsPerPixelX, double twipsPerPixelY) {
  images_ = FishImages(twipsPerPixelX, twipsPerPixelY);
  if (hwnd_ != nullptr) InvalidateRect(hwnd_, nullptr, FALSE);
}

void Win32SaverWindow::Show() {
  if (hwnd_ == nullptr) return;
  shown_ = true;
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
}

void Win32SaverWindow::ShowUnactivated() {
  if (hwnd_ == nullptr) return;
  shown_ = true;
  ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
}

int Win32SaverWindow::Run() {
  return RunMessageLoop(
      timer_, [this] { Tick(); }, [this] { Flush(); });
}

void Win32SaverWindow::ListenForPower(PowerNotifications::Calls calls) {
  if (hwnd_ != nullptr && power_ == nullptr) {
    power_ = std::make_unique<PowerNotifications>(hwnd_, calls);
  }
}

void Win32SaverWindow::SetAsleep(bool asleep) {
  asleep_ = asleep;
  timer_.SetHeld(asleep);
  if (asleep || hwnd_ == nullptr) return;
  // At once, rather than at the next tick: the fish are where they were.
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void Win32SaverWindow::Tick() {
#ifdef QUILL_STEP_LOG
  steplog::RecordTick();
#endif
  events_->OnTimer();
}

void Win32SaverWindow::SetPicture(int image, int sheet, int cell) {
  Invalidate(images_.SetPicture(image, sheet, cell));
}

double Win32SaverWindow::ImageHeightTwips(int image) { return images_.HeightTwips(image); }

void Win32SaverWindow::MoveImage(int image, std::int32_t leftTwips, std::int32_t topTwips) {
  Invalidate(images_.Move(image, leftTwips, topTwips));
}

void Win32SaverWindow::ShowImage(int image) { Invalidate(images_.Show(image)); }

void Win32SaverWindow::SetTimerInterval(int milliseconds) { timer_.SetInterval(milliseconds); }

void Win32SaverWindow::Yield() {
  Flush();
  // A request to quit met here is left for the event loop.
  if (const std::optional<int> exitCode = DispatchWaitingMessages()) PostQuitMessage(*exitCode);
}

platform::WindowHandle Win32SaverWindow::Handle() {
  return reinterpret_cast<platform::WindowHandle>(hwnd_);
}

// Activated before it is shown, the window would set the fish up before the
// settings are loaded.
void Win32SaverWindow::SetWindowPosTopmost() { MakeTopmost(hwnd_, shown_); }

void Win32SaverWindow::SetHookEnabled(platform::Hook hook, bool enabled) {
  hookEnabled_[hook == platform::Hook::WinHook1 ? 0 : 1] = enabled;
}

// Given its input back after the prompt or the notice, a window that is left
// without the foreground hears of it as of a loss of the activation.
void Win32SaverWindow::Enable() {
  EnableWindow(hwnd_, TRUE);
  if (shown_) PostMessageW(hwnd_, kCheckForegroundMessage, 0, 0);
}

void Win32SaverWindow::Disable() { EnableWindow(hwnd_, FALSE); }

void Win32SaverWindow::Unload() {
  timer_.SetEnabled(false);
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

}  // namespace quill::win32
