#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/random_source.h"
#include "platform/saver_window.h"
#include "program/saver_clock.h"
#include "saver/fish_model.h"
#include "saver/monitor_plan.h"
#include "saver/saver_form.h"
#include "saver/tank.h"
#include "settings/settings.h"
#include "win32/win32_saver_window.h"

namespace quill::program {

// The saver over the whole desktop: one saver window on each monitor, with
// fish as the setting Monitors asks: a tank of its own on each, one tank
// spanning them all, or fish on the primary alone and the others dark. The
// primary monitor's window runs the frame timer and the event loop, and
// takes the hot keys; what the lock and the closing do to "the saver window"
// they do to every one. A change of the display layout covers the monitors
// anew without ending the saver. What becomes of the windows and tanks is
// the monitors' plan (saver::PlanMonitors); this only carries it out.
class Win32SaverScreens final : public platform::SaverWindow {
 public:
  Win32SaverScreens(platform::RandomSource& random, const settings::Settings& settings);

  // False when the primary monitor's window could not be made.
  bool Created() const;
  // The fish of each tank, the plan's order; none before Show.
  std::vector<saver::FishModel*> Fish() const;
  // Events of every window go to `form`, which also decides when a change
  // of the monitors may be applied.
  void Attach(saver::SaverForm& form);
  // Lays the tanks out as the loaded settings ask and shows every window;
  // the primary's is activated last.
  void Show();
  // Runs the event loop until the program ends; returns its exit code.
  int Run();

  platform::WindowHandle Handle() override;
  void SetWindowPosTopmost() override;
  // The windows have no controls: each sees every key itself.
  void SetKeyPreview(bool) override {}
  void SetHookEnabled(platform::Hook hook, bool enabled) override;
  void SetTimerEnabled(bool enabled) override;
  void SetAsleep(bool asleep) override;
  void Enable() override;
  void Disable() override;
  bool DisplayChanged() override;
  void Unload() override;

 private:
  using Window = win32::Win32SaverWindow;
  // One tank and the fish that swim in it.
  struct TankFish {
    TankFish(platform::RandomSource& random, const settings::Settings& settings)
        : tank({}, {}), fish(tank, random, tank, settings) {}
    saver::Tank tank;
    saver::FishModel fish;
  };

  // Opens a window over `monitor`, set up as the others are. One the system
  // could not make (no handle) stays in the list: its monitor goes uncovered.
  std::unique_ptr<Window> Open(const saver::Monitor& monitor, bool primary);
  // Shows each tank in the windows of the monitors the plan gives it.
  void LayOutTanks(const saver::MonitorPlan& plan);
  Window& Primary() { return *windows_.front(); }
  // Covers every monitor again, soon and outside any message handler;
  // windows and tanks of monitors that went close once the form lets them.
  void ScheduleRecover();
  static void CALLBACK RecoverWhenIdle(HWND window, UINT message, UINT_PTR id, DWORD time);
  static void CALLBACK LookAtDisplayNow(HWND window, UINT message, UINT_PTR id, DWORD time);
  // Whether the desktop changed since the windows were laid out; a change
  // found is scheduled to be covered.
  bool LookAtDisplay();
  void Recover();
  void CloseWhenAllowed();

  platform::RandomSource& random_;
  const settings::Settings& settings_;
  settings::MonitorMode mode_ = settings::MonitorMode::Each;
  // The desktop the windows are laid out for, and a window over each of its
  // monitors, the primary's first.
  saver::Display laidOut_;
  std::vector<std::unique_ptr<Window>> windows_;
  std::vector<std::unique_ptr<TankFish>> tanks_;
  // Of monitors that went: kept while a step or the prompt or notice may use them.
  std::vector<std::unique_ptr<Window>> closingWindows_;
  std::vector<std::unique_ptr<TankFish>> closingTanks_;
  saver::SaverForm* form_ = nullptr;
  std::optional<SaverClock> clock_;  // with the setting ShowClock
  // What the lock asked of every window, for windows opened later.
  bool hook1_ = false;
  bool hook2_ = true;
  bool enabled_ = true;
  bool asleep_ = false;
  bool shown_ = false;
  bool recoverPending_ = false;
  ULONGLONG lastChange_ = 0;  // when a change of the desktop was last found
};

}  // namespace quill::program
