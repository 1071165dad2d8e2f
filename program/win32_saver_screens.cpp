#include "program/win32_saver_screens.h"

namespace quill::program {

using namespace platform;
using namespace win32;

namespace {

constexpr UINT_PTR kRecoverTimer = 0x5153;
constexpr UINT kRecoverRetryMilliseconds = 50;

// The timer procedure has no context argument; there is one saver per process.
Win32SaverScreens* g_screens = nullptr;

bool SameSize(const RECT& a, const RECT& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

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
  std::vector<saver::FishModel*> fish;
  for (const auto& aquarium : aquariums_) fish.push_back(&aquarium->fish);
  return fish;
}

std::unique_ptr<Win32SaverScreens::Aquarium> Win32SaverScreens::Open(const MonitorArea& area,
                                                                     bool primary) {
  auto aquarium = std::make_unique<Aquarium>(area, random_, settings_);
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
  if (events_ != nullptr) window.Attach(*events_);
  return aquarium;
}

void Win32SaverScreens::Attach(SaverEvents& events, saver::SaverForm& form) {
  events_ = &events;
  form_ = &form;
  g_screens = this;
  for (const auto& aquarium : aquariums_) aquarium->window.Attach(events);
}

void Win32SaverScreens::Show() {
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
  // Never in the middle of a step, nor under the prompt, whose owner may be
  // one of the windows that go.
  Win32SaverScreens* self = g_screens;
  if (self == nullptr || self->form_ == nullptr || self->form_->Stepping() ||
      self->form_->EndingSaver()) {
    return;
  }
  KillTimer(window, id);
  self->recoverPending_ = false;
  self->Recover();
}

void Win32SaverScreens::Recover() {
  const std::vector<MonitorArea> monitors = Monitors();
  std::vector<saver::MonitorLayout> before;
  before.reserve(aquariums_.size());
  for (const auto& aquarium : aquariums_) before.push_back(LayoutOf(aquarium->screen.Area()));
  std::vector<saver::MonitorLayout> after;
  after.reserve(monitors.size());
  for (const MonitorArea& area : monitors) after.push_back(LayoutOf(area));
  const std::vector<int> matches = saver::MatchMonitors(before, after);

  std::vector<std::unique_ptr<Aquarium>> kept;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const MonitorArea& area = monitors[i];
    if (matches[i] >= 0) {
      std::unique_ptr<Aquarium> aquarium = std::move(aquariums_[matches[i]]);
      if (i == 0) {
        // The primary's window follows the primary monitor, whatever became of it.
        const bool resized = !SameSize(aquarium->screen.Area().pixels, area.pixels);
        aquarium->screen.SetArea(area);
        aquarium->window.Cover(area.pixels);
        if (resized && !form_->FirstActivate) aquarium->fish.InitFish();
      }
      kept.push_back(std::move(aquarium));
      continue;
    }
    std::unique_ptr<Aquarium> opened = Open(area, false);
    if (opened->window.Handle() == 0) continue;
    opened->window.SetWindowPosTopmost();
    opened->window.ShowUnactivated();
    kept.push_back(std::move(opened));
  }
  std::vector<saver::FishModel*> fish;
  fish.reserve(kept.size());
  for (const auto& aquarium : kept) fish.push_back(&aquarium->fish);
  form_->ReplaceFish(fish);      // sets up the fish of new monitors
  aquariums_ = std::move(kept);  // closes the windows of monitors that went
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

void Win32SaverScreens::Enable() {
  for (const auto& aquarium : aquariums_) aquarium->window.Enable();
}

void Win32SaverScreens::Unload() {
  for (const auto& aquarium : aquariums_) aquarium->window.Unload();
}

}  // namespace quill::program
