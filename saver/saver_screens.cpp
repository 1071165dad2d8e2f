#include "saver/saver_screens.h"

#include <utility>

namespace quill::saver {

namespace {

// Not every change of the monitors is announced (Wine 8.0 says nothing when an
// output is switched off, on or moved; on Windows a dock or a switch may be
// late, so the look stays even where Wine announces them).
constexpr int kLookMilliseconds = 1000;
// A held pointer jump is judged at a look this soon: within a frame.
constexpr int kJumpLookMilliseconds = 40;
// How long after a change the desktop counts as still settling: the system
// may report the pointer from either side of the change for a while (Wine 8.0
// does; e2e_monitor_LeftOf's switched-off case shows it).
constexpr std::uint64_t kSettledAfterMilliseconds = 1000;

}  // namespace

SaverScreens::SaverScreens(platform::Desktop& desktop, platform::RandomSource& random,
                           const settings::Settings& settings)
    : desktop_(desktop), random_(random), settings_(settings), laidOut_(desktop.Look()) {
  for (std::size_t i = 0; i < laidOut_.monitors.size(); ++i) {
    windows_.push_back(Open(laidOut_.monitors[i], i == 0));
  }
}

bool SaverScreens::Created() const {
  return !windows_.empty() && windows_.front() != nullptr && windows_.front()->Handle() != 0;
}

std::vector<FishModel*> SaverScreens::Fish() const {
  std::vector<FishModel*> fish;
  for (const auto& tank : tanks_) fish.push_back(&tank->fish);
  return fish;
}

std::unique_ptr<SaverScreens::Window> SaverScreens::Open(const Monitor& monitor, bool primary) {
  std::unique_ptr<Window> window =
      desktop_.Open(monitor, primary || windows_.empty() ? nullptr : &Primary());
  if (window->Handle() == 0) return window;
  window->OnDisplayChange([this] { MarkDisplayChanged(); });
  // The primary's timer steps every tank's fish.
  if (!primary) window->SetTimerEnabled(false);
  window->SetHookEnabled(platform::Hook::WinHook1, hook1_);
  window->SetHookEnabled(platform::Hook::WinHook2, hook2_);
  if (!enabled_) window->Disable();
  if (asleep_) window->SetAsleep(true);
  if (form_ != nullptr) window->Attach(*form_);
  return window;
}

void SaverScreens::Attach(SaverForm& form) {
  form_ = &form;
  for (const auto& window : windows_) window->Attach(form);
  // The primary's window hears of the system's power for all of them.
  Primary().ListenForPower();
}

void SaverScreens::LayOutTanks(const MonitorPlan& plan) {
  for (std::size_t i = 0; i < plan.tanks.size(); ++i) {
    std::vector<Tank::Window> shown;
    for (const int monitor : plan.tanks[i].monitors) {
      shown.push_back({laidOut_.monitors[monitor], windows_[monitor].get()});
    }
    tanks_[i]->tank.SetWindows(plan.tanks[i].area, shown);
  }
}

void SaverScreens::Show() {
  // The settings are loaded by now; the first activation sets the fish up.
  // The windows are open already, one over each monitor.
  mode_ = settings_.Monitors;
  const MonitorPlan plan = PlanMonitors(mode_, {}, laidOut_.monitors);
  std::vector<bool> layOutAnew;
  for (const TankPlan& tank : plan.tanks) {
    tanks_.push_back(std::make_unique<TankFish>(random_, settings_));
    layOutAnew.push_back(tank.layOutAnew);
  }
  LayOutTanks(plan);
  for (std::size_t i = 0; i < windows_.size(); ++i) windows_[i]->SetDark(plan.dark[i]);
  if (form_ != nullptr) form_->ReplaceFish(Fish(), layOutAnew);
  shown_ = true;
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) (*it)->Show();
  if (!asleep_) LookEvery(kLookMilliseconds);
}

void SaverScreens::LookEvery(int milliseconds) {
  desktop_.SetLookTimer(milliseconds, [this] { lookDue_ = true; });
}

void SaverScreens::AtSafePoint() {
  if (!shown_ || form_ == nullptr || atSafePoint_) return;
  bool jumpCounts = false;
  {
    atSafePoint_ = true;
    if (std::exchange(lookDue_, false)) jumpCounts = Look();
    if (changed_ && form_->MayChangeWindows()) {
      changed_ = false;
      CoverAnew(desktop_.Look());
      form_->AfterDisplayChange();
    }
    if ((!closingWindows_.empty() || !closingTanks_.empty()) && form_->MayCloseWindows()) {
      CloseWindowsThatWent();
    }
    atSafePoint_ = false;
  }
  // Last: the prompt it opens runs safe points of its own.
  if (jumpCounts) form_->OnPointerJumped();
}

bool SaverScreens::Look() {
  if (DisplayChanged(laidOut_, desktop_.Look())) {
    lastChange_ = desktop_.Milliseconds();
    changeSeen_ = true;
    changed_ = true;
  }
  if (!std::exchange(jumpHeld_, false)) return false;
  LookEvery(asleep_ ? 0 : kLookMilliseconds);
  return !changed_ && !Settling();
}

bool SaverScreens::Settling() {
  return changeSeen_ && desktop_.Milliseconds() - lastChange_ < kSettledAfterMilliseconds;
}

void SaverScreens::HoldJump() {
  // Changing already, or lately: the system moved the pointer. Asleep, the
  // one look the jump needs is the only one.
  if (changed_ || Settling()) return;
  jumpHeld_ = true;
  LookEvery(kJumpLookMilliseconds);
}

void SaverScreens::CoverAnew(const Display& now) {
  const MonitorPlan plan = PlanMonitors(mode_, laidOut_.monitors, now.monitors);
  const std::vector<bool> layOutAnew = TakeOver(plan, now);
  if (DisplayChanged(laidOut_, now)) {
    lastChange_ = desktop_.Milliseconds();
    changeSeen_ = true;
  }
  laidOut_ = now;
  LayOutTanks(plan);
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    const Monitor& monitor = laidOut_.monitors[i];
    if (plan.rescale[i]) windows_[i]->Rescale(monitor.twipsPerPixelX, monitor.twipsPerPixelY);
  }
  form_->ReplaceFish(Fish(), layOutAnew);
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    Window& window = *windows_[i];
    window.SetDark(plan.dark[i]);
    // Put back over its monitor: the layout changed, or something outside
    // moved, sized, minimised or hid it.
    window.Cover(laidOut_.monitors[i]);
    if (plan.windowOf[i] < 0) {
      window.SetWindowPosTopmost();
      window.ShowUnactivated();
    }
  }
}

std::vector<bool> SaverScreens::TakeOver(const MonitorPlan& plan, const Display& now) {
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
  for (const TankPlan& tank : plan.tanks) {
    tanks.push_back(tank.kept >= 0 ? std::move(tanks_[tank.kept])
                                   : std::make_unique<TankFish>(random_, settings_));
    layOutAnew.push_back(tank.layOutAnew);
  }
  for (const int then : plan.closingTanks) closingTanks_.push_back(std::move(tanks_[then]));
  windows_ = std::move(windows);
  tanks_ = std::move(tanks);
  return layOutAnew;
}

void SaverScreens::CloseWindowsThatWent() {
  // Out of the lists before they go, so that the messages of their going
  // meet no half-closed list.
  std::vector<std::unique_ptr<Window>> windows = std::exchange(closingWindows_, {});
  std::vector<std::unique_ptr<TankFish>> tanks = std::exchange(closingTanks_, {});
  tanks.clear();
  windows.clear();
}

void SaverScreens::SetWindowPosTopmost() {
  for (const auto& window : windows_) window->SetWindowPosTopmost();
}

void SaverScreens::SetHookEnabled(platform::Hook hook, bool enabled) {
  (hook == platform::Hook::WinHook1 ? hook1_ : hook2_) = enabled;
  for (const auto& window : windows_) window->SetHookEnabled(hook, enabled);
}

void SaverScreens::SetAsleep(bool asleep) {
  asleep_ = asleep;
  for (const auto& window : windows_) window->SetAsleep(asleep);
  if (!shown_) return;
  if (asleep) {
    if (!jumpHeld_) LookEvery(0);
    return;
  }
  // Asleep, the desktop may have changed unseen.
  lookDue_ = true;
  LookEvery(kLookMilliseconds);
}

void SaverScreens::Enable() {
  enabled_ = true;
  for (const auto& window : windows_) window->Enable();
}

void SaverScreens::Disable() {
  enabled_ = false;
  for (const auto& window : windows_) window->Disable();
}

void SaverScreens::Unload() {
  for (const auto& window : windows_) window->Unload();
}

}  // namespace quill::saver
