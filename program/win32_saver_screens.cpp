#include "program/win32_saver_screens.h"

#include "saver/display_change.h"

namespace quill::program {

using namespace platform;
using namespace win32;

namespace {

constexpr UINT_PTR kRecoverTimer = 0x5153;
constexpr UINT kRecoverRetryMilliseconds = 50;

// The timer procedure has no context argument; there is one saver per process.
Win32SaverScreens* g_screens = nullptr;

}  // namespace

Win32SaverScreens::Win32SaverScreens(RandomSource& random, const settings::Settings& settings)
    : random_(random), settings_(settings) {
  const std::vector<MonitorArea> monitors = Monitors();
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    std::unique_ptr<Aquarium> aquarium = Open(monitors[i], i == 0);
    // Only the primary's window is needed; another that fails leaves its monitor uncovered.
    if (aquarium->window.Handle() != 0 || i == 0) aquariums_.push_back(std::move(aquarium));
  }
}

bool Win32SaverScreens::Created() const { return aquariums_.front()->window.Handle() != 0; }

std::vector<saver::FishModel*> Win32SaverScreens::Fish() const {
  switch (mode_) {
    case settings::MonitorMode::Span:
      if (spanFish_ != nullptr) return {spanFish_.get()};
      break;
    case settings::MonitorMode::Primary:
      return {&aquariums_.front()->fish};
    case settings::MonitorMode::Each:
      break;
  }
  std::vector<saver::FishModel*> fish;
  for (const auto& aquarium : aquariums_) fish.push_back(&aquarium->fish);
  return fish;
}

std::vector<bool> Win32SaverScreens::Arrange(const std::vector<bool>& changed, bool layoutChanged) {
  for (std::size_t i = 0; i < aquariums_.size(); ++i) {
    aquariums_[i]->window.SetDark(mode_ == settings::MonitorMode::Primary && i > 0);
  }
  switch (mode_) {
    case settings::MonitorMode::Each:
      return changed;
    case settings::MonitorMode::Primary:
      return {changed.front()};
    case settings::MonitorMode::Span:
      break;
  }
  std::vector<saver::MonitorLayout> layouts;
  std::vector<saver::MonitorView> views;
  for (const auto& aquarium : aquariums_) {
    layouts.push_back(LayoutOf(aquarium->screen.Area()));
    views.push_back({layouts.back(), &aquarium->window});
  }
  const saver::MonitorLayout area = saver::SpanArea(layouts);
  if (span_ == nullptr) {
    span_ = std::make_unique<saver::SpanView>(area, views);
    spanFish_ = std::make_unique<saver::FishModel>(*span_, random_, *span_, settings_);
    return {true};
  }
  span_->SetMonitors(area, views);
  // A tank that spans the monitors changes with any of them.
  return {layoutChanged};
}

std::unique_ptr<Win32SaverScreens::Aquarium> Win32SaverScreens::Open(const MonitorArea& area,
                                                                     bool primary) {
  // The other monitors' windows are owned by the primary's: one group with
  // it and the prompt it owns, which the system's focus rules treat as one.
  HWND owner = primary || aquariums_.empty() ? nullptr : reinterpret_cast<HWND>(Primary().Handle());
  auto aquarium = std::make_unique<Aquarium>(area, random_, settings_, owner);
  Win32SaverWindow& window = aquarium->window;
  if (window.Handle() == 0) return aquarium;
  window.OnDisplayChange([this] { ScheduleRecover(); });
  if (!primary) {
    // The primary's timer steps every monitor's fish, and only its window
    // going away ends the event loop.
    window.SetTimerEnabled(false);
    window.SetQuitsOnDestroy(false);
  }
  window.SetKeyPreview(keyPreview_);
  window.SetHookEnabled(Hook::WinHook1, hook1_);
  window.SetHookEnabled(Hook::WinHook2, hook2_);
  if (!enabled_) window.Disable();
  if (asleep_) window.SetAsleep(true);
  if (form_ != nullptr) window.Attach(*form_);
  return aquarium;
}

void Win32SaverScreens::Attach(saver::SaverForm& form) {
  form_ = &form;
  g_screens = this;
  for (const auto& aquarium : aquariums_) aquarium->window.Attach(form);
  // The primary's window hears of the system's power for all of them.
  Primary().ListenForPower();
}

void Win32SaverScreens::Show() {
  // The settings are loaded by now; the first activation sets the fish up.
  mode_ = settings_.Monitors;
  const std::vector<bool> fresh = Arrange(std::vector<bool>(aquariums_.size(), true), true);
  if (form_ != nullptr) form_->ReplaceFish(Fish(), fresh);
  shown_ = true;
  for (auto it = aquariums_.rbegin(); it != aquariums_.rend(); ++it) (*it)->window.Show();
}

int Win32SaverScreens::Run() { return Primary().Run(); }

void Win32SaverScreens::ScheduleRecover() {
  if (recoverPending_ || !shown_) return;
  recoverPending_ = true;
  SetTimer(reinterpret_cast<HWND>(Primary().Handle()), kRecoverTimer, kRecoverRetryMilliseconds,
           &RecoverWhenIdle);
}

void CALLBACK Win32SaverScreens::RecoverWhenIdle(HWND window, UINT, UINT_PTR id, DWORD) {
  Win32SaverScreens* self = g_screens;
  if (self == nullptr || self->form_ == nullptr) return;
  if (self->recoverPending_) {
    if (!self->form_->MayChangeMonitors()) return;
    self->recoverPending_ = false;
    self->Recover();
  }
  if (!self->closing_.empty()) {
    if (!self->form_->MayCloseWindows()) return;
    self->closing_.clear();
  }
  KillTimer(window, id);
}

void Win32SaverScreens::Recover() {
  const std::vector<MonitorArea> monitors = Monitors();
  std::vector<saver::MonitorLayout> before;
  before.reserve(aquariums_.size());
  for (const auto& aquarium : aquariums_) before.push_back(LayoutOf(aquarium->screen.Area()));
  std::vector<saver::MonitorLayout> after;
  after.reserve(monitors.size());
  for (const MonitorArea& area : monitors) after.push_back(LayoutOf(area));
  const saver::DisplayChange change = saver::PlanDisplayChange(before, after);

  std::vector<std::unique_ptr<Aquarium>> kept;
  std::vector<bool> layOutAnew;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const MonitorArea& area = monitors[i];
    if (const int then = change.windowOf[i]; then >= 0) {
      std::unique_ptr<Aquarium> aquarium = std::move(aquariums_[then]);
      const bool rescaled = aquarium->screen.TwipsPerPixelX() != area.twipsPerPixelX ||
                            aquarium->screen.TwipsPerPixelY() != area.twipsPerPixelY;
      aquarium->screen.SetArea(area);
      if (rescaled) aquarium->window.Rescale();
      // Put back over its monitor: the layout changed, or something outside
      // moved, sized, minimised or hid it.
      aquarium->window.Cover(area.pixels);
      kept.push_back(std::move(aquarium));
      layOutAnew.push_back(change.layOutAnew[i]);
      continue;
    }
    std::unique_ptr<Aquarium> opened = Open(area, false);
    if (opened->window.Handle() == 0) continue;
    opened->window.SetWindowPosTopmost();
    opened->window.ShowUnactivated();
    kept.push_back(std::move(opened));
    layOutAnew.push_back(true);
  }
  // The prompt or notice may wait on a window that goes: those close later.
  for (const int then : change.closing) closing_.push_back(std::move(aquariums_[then]));
  aquariums_ = std::move(kept);
  form_->ReplaceFish(Fish(), Arrange(layOutAnew, !(before == after)));
  if (form_->MayCloseWindows()) closing_.clear();
  if (!closing_.empty()) {
    SetTimer(reinterpret_cast<HWND>(Primary().Handle()), kRecoverTimer, kRecoverRetryMilliseconds,
             &RecoverWhenIdle);
  }
}

WindowHandle Win32SaverScreens::Handle() { return Primary().Handle(); }

void Win32SaverScreens::SetWindowPosTopmost() {
  for (const auto& aquarium : aquariums_) aquarium->window.SetWindowPosTopmost();
}

void Win32SaverScreens::SetKeyPreview(bool on) {
  keyPreview_ = on;
  for (const auto& aquarium : aquariums_) aquarium->window.SetKeyPreview(on);
}

void Win32SaverScreens::SetHookEnabled(Hook hook, bool enabled) {
  (hook == Hook::WinHook1 ? hook1_ : hook2_) = enabled;
  for (const auto& aquarium : aquariums_) aquarium->window.SetHookEnabled(hook, enabled);
}

void Win32SaverScreens::SetTimerEnabled(bool enabled) { Primary().SetTimerEnabled(enabled); }

void Win32SaverScreens::SetAsleep(bool asleep) {
  asleep_ = asleep;
  for (const auto& aquarium : aquariums_) aquarium->window.SetAsleep(asleep);
}

void Win32SaverScreens::Enable() {
  enabled_ = true;
  for (const auto& aquarium : aquariums_) aquarium->window.Enable();
}

bool Win32SaverScreens::DisplayChanged() {
  const std::vector<MonitorArea> monitors = Monitors();
  if (monitors.size() != aquariums_.size()) return true;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    if (!(LayoutOf(monitors[i]) == LayoutOf(aquariums_[i]->screen.Area()))) return true;
  }
  return false;
}

void Win32SaverScreens::Disable() {
  enabled_ = false;
  for (const auto& aquarium : aquariums_) aquarium->window.Disable();
}

void Win32SaverScreens::Unload() {
  for (const auto& aquarium : aquariums_) aquarium->window.Unload();
}

}  // namespace quill::program
