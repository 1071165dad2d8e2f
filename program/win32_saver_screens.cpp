#include "program/win32_saver_screens.h"

#include <utility>

#include "win32/guarded_call.h"
#include "win32/monitors.h"

namespace quill::program {

using namespace platform;
using namespace win32;

namespace {

constexpr UINT_PTR kRecoverTimer = 0x5153;
constexpr UINT kRecoverRetryMilliseconds = 50;
// Not every change of the monitors is announced (Wine says nothing when an
// output is switched off, on or moved; a dock or a switch may be late).
constexpr UINT_PTR kLookTimer = 0x5154;
constexpr UINT kLookMilliseconds = 1000;
// How long a pointer jump waits for the monitors to be listed anew, and how
// long after a change the desktop counts as still settling (DisplayChanged).
constexpr DWORD kSettleMilliseconds = 250;
constexpr DWORD kSettleStepMilliseconds = 25;
constexpr ULONGLONG kSettledAfterMilliseconds = 1000;

// The timer procedures have no context argument; there is one saver per process.
Win32SaverScreens* g_screens = nullptr;

}  // namespace

Win32SaverScreens::Win32SaverScreens(RandomSource& random, const settings::Settings& settings)
    : random_(random), settings_(settings), laidOut_(CurrentDisplay()) {
  for (std::size_t i = 0; i < laidOut_.monitors.size(); ++i) {
    windows_.push_back(Open(laidOut_.monitors[i], i == 0));
  }
}

bool Win32SaverScreens::Created() const { return windows_.front()->Handle() != 0; }

std::vector<saver::FishModel*> Win32SaverScreens::Fish() const {
  std::vector<saver::FishModel*> fish;
  for (const auto& tank : tanks_) fish.push_back(&tank->fish);
  return fish;
}

std::unique_ptr<Win32SaverScreens::Window> Win32SaverScreens::Open(const saver::Monitor& monitor,
                                                                   bool primary) {
  // The other monitors' windows are owned by the primary's: one group with
  // it and the prompt it owns, which the system's focus rules treat as one.
  HWND owner = primary || windows_.empty() ? nullptr : reinterpret_cast<HWND>(Primary().Handle());
  auto window = std::make_unique<Window>(monitor.twipsPerPixelX, monitor.twipsPerPixelY,
                                         PixelsOf(monitor), nullptr, owner);
  if (window->Handle() == 0) return window;
  window->OnDisplayChange([this] { ScheduleRecover(); });
  if (!primary) {
    // The primary's timer steps every tank's fish, and only its window
    // going away ends the event loop.
    window->SetTimerEnabled(false);
    window->SetQuitsOnDestroy(false);
  }
  window->SetHookEnabled(Hook::WinHook1, hook1_);
  window->SetHookEnabled(Hook::WinHook2, hook2_);
  if (!enabled_) window->Disable();
  if (asleep_) window->SetAsleep(true);
  if (form_ != nullptr) window->Attach(*form_);
  return window;
}

void Win32SaverScreens::Attach(saver::SaverForm& form) {
  form_ = &form;
  g_screens = this;
  for (const auto& window : windows_) window->Attach(form);
  // The primary's window hears of the system's power for all of them.
  Primary().ListenForPower();
}

void Win32SaverScreens::LayOutTanks(const saver::MonitorPlan& plan) {
  for (std::size_t i = 0; i < plan.tanks.size(); ++i) {
    std::vector<saver::Tank::Window> shown;
    for (const int monitor : plan.tanks[i].monitors) {
      shown.push_back({laidOut_.monitors[monitor], windows_[monitor].get()});
    }
    tanks_[i]->tank.SetWindows(plan.tanks[i].area, shown);
  }
}

void Win32SaverScreens::Show() {
  // The settings are loaded by now; the first activation sets the fish up.
  // The windows are open already, one over each monitor.
  mode_ = settings_.Monitors;
  const saver::MonitorPlan plan = saver::PlanMonitors(mode_, {}, laidOut_.monitors);
  std::vector<bool> layOutAnew;
  for (const saver::TankPlan& tank : plan.tanks) {
    tanks_.push_back(std::make_unique<TankFish>(random_, settings_));
    layOutAnew.push_back(tank.layOutAnew);
  }
  LayOutTanks(plan);
  for (std::size_t i = 0; i < windows_.size(); ++i) windows_[i]->SetDark(plan.dark[i]);
  if (form_ != nullptr) form_->ReplaceFish(Fish(), layOutAnew);
  if (settings_.ShowClock && form_ != nullptr) {
    clock_.emplace(random_);
    clock_->ShowIn(plan, windows_);
    form_->SetClock(&clock_->Face());
  }
  shown_ = true;
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) (*it)->Show();
  SetTimer(reinterpret_cast<HWND>(Primary().Handle()), kLookTimer, kLookMilliseconds,
           &LookAtDisplayNow);
}

int Win32SaverScreens::Run() { return Primary().Run(); }

void Win32SaverScreens::ScheduleRecover() {
  if (recoverPending_ || !shown_) return;
  recoverPending_ = true;
  SetTimer(reinterpret_cast<HWND>(Primary().Handle()), kRecoverTimer, kRecoverRetryMilliseconds,
           &RecoverWhenIdle);
}

void CALLBACK Win32SaverScreens::LookAtDisplayNow(HWND, UINT, UINT_PTR, DWORD) {
  // Abandoned, the next look at the display tries again.
  win32::RunGuarded([] {
    if (g_screens != nullptr) g_screens->LookAtDisplay();
  });
}

void CALLBACK Win32SaverScreens::RecoverWhenIdle(HWND window, UINT, UINT_PTR id, DWORD) {
  win32::RunGuarded([window, id] {
    Win32SaverScreens* self = g_screens;
    if (self == nullptr || self->form_ == nullptr) return;
    if (self->recoverPending_) {
      self->recoverPending_ = false;
      self->Recover();
    }
    if (!self->closingWindows_.empty() || !self->closingTanks_.empty()) {
      if (!self->form_->MayCloseWindows()) return;
      self->CloseWhenAllowed();
    }
    // A change met while recovering is recovered at the next tick.
    if (!self->recoverPending_) KillTimer(window, id);
  });
}

void Win32SaverScreens::Recover() {
  const saver::Display now = CurrentDisplay();
  const saver::MonitorPlan plan = saver::PlanMonitors(mode_, laidOut_.monitors, now.monitors);

  // New windows first, while the lists still hold what is shown: a message
  // handled in the meantime sees them whole.
  std::vector<std::unique_ptr<Window>> opened(now.monitors.size());
  for (std::size_t i = 0; i < now.monitors.size(); ++i) {
    if (plan.windowOf[i] < 0) opened[i] = Open(now.monitors[i], false);
  }

  // The lists change at once, with no call to the system in between.
  std::vector<std::unique_ptr<Window>> windows;
  for (std::size_t i = 0; i < now.monitors.size(); ++i) {
    const int then = plan.windowOf[i];
    windows.push_back(then >= 0 ? std::move(windows_[then]) : std::move(opened[i]));
  }
  for (const int then : plan.closingWindows) closingWindows_.push_back(std::move(windows_[then]));
  std::vector<std::unique_ptr<TankFish>> tanks;
  std::vector<bool> layOutAnew;
  for (const saver::TankPlan& tank : plan.tanks) {
    tanks.push_back(tank.kept >= 0 ? std::move(tanks_[tank.kept])
                                   : std::make_unique<TankFish>(random_, settings_));
    layOutAnew.push_back(tank.layOutAnew);
  }
  for (const int then : plan.closingTanks) closingTanks_.push_back(std::move(tanks_[then]));
  windows_ = std::move(windows);
  tanks_ = std::move(tanks);
  if (saver::DisplayChanged(laidOut_, now)) lastChange_ = GetTickCount64();
  laidOut_ = now;
  LayOutTanks(plan);

  for (std::size_t i = 0; i < windows_.size(); ++i) {
    const saver::Monitor& monitor = laidOut_.monitors[i];
    if (plan.rescale[i]) windows_[i]->Rescale(monitor.twipsPerPixelX, monitor.twipsPerPixelY);
  }
  form_->ReplaceFish(Fish(), layOutAnew);
  if (clock_) clock_->ShowIn(plan, windows_);
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    Window& window = *windows_[i];
    window.SetDark(plan.dark[i]);
    // Put back over its monitor: the layout changed, or something outside
    // moved, sized, minimised or hid it.
    window.Cover(PixelsOf(laidOut_.monitors[i]));
    if (plan.windowOf[i] < 0) {
      window.SetWindowPosTopmost();
      window.ShowUnactivated();
    }
  }
  if (form_->MayCloseWindows()) CloseWhenAllowed();
  if (!closingWindows_.empty() || !closingTanks_.empty()) {
    SetTimer(reinterpret_cast<HWND>(Primary().Handle()), kRecoverTimer, kRecoverRetryMilliseconds,
             &RecoverWhenIdle);
  }
}

void Win32SaverScreens::CloseWhenAllowed() {
  // Out of the lists before they go, so that the messages of their going
  // meet no half-closed list.
  std::vector<std::unique_ptr<Window>> windows = std::exchange(closingWindows_, {});
  std::vector<std::unique_ptr<TankFish>> tanks = std::exchange(closingTanks_, {});
  tanks.clear();
  windows.clear();
}

WindowHandle Win32SaverScreens::Handle() { return Primary().Handle(); }

void Win32SaverScreens::SetWindowPosTopmost() {
  for (const auto& window : windows_) window->SetWindowPosTopmost();
}

void Win32SaverScreens::SetHookEnabled(Hook hook, bool enabled) {
  (hook == Hook::WinHook1 ? hook1_ : hook2_) = enabled;
  for (const auto& window : windows_) window->SetHookEnabled(hook, enabled);
}

void Win32SaverScreens::SetTimerEnabled(bool enabled) { Primary().SetTimerEnabled(enabled); }

void Win32SaverScreens::SetAsleep(bool asleep) {
  asleep_ = asleep;
  for (const auto& window : windows_) window->SetAsleep(asleep);
}

void Win32SaverScreens::Enable() {
  enabled_ = true;
  for (const auto& window : windows_) window->Enable();
}

bool Win32SaverScreens::DisplayChanged() {
  // Asked before a pointer jump counts as input. The system moves the
  // pointer into a changed desktop a moment before or after it lists the
  // monitors anew, and may report it from either side of the change for a
  // while (Wine does): no jump is input until the desktop has settled.
  for (DWORD waited = 0;; waited += kSettleStepMilliseconds) {
    if (LookAtDisplay()) return true;
    if (GetTickCount64() - lastChange_ < kSettledAfterMilliseconds) return true;
    if (waited >= kSettleMilliseconds) return false;
    Sleep(kSettleStepMilliseconds);
  }
}

bool Win32SaverScreens::LookAtDisplay() {
  const bool changed = saver::DisplayChanged(laidOut_, CurrentDisplay());
  // Whoever looked, a change found is handled as an announced one.
  if (changed) {
    lastChange_ = GetTickCount64();
    ScheduleRecover();
  }
  return changed;
}

void Win32SaverScreens::Disable() {
  enabled_ = false;
  for (const auto& window : windows_) window->Disable();
}

void Win32SaverScreens::Unload() {
  for (const auto& window : windows_) window->Unload();
}

}  // namespace quill::program
