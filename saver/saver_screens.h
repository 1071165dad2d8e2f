#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/desktop.h"
#include "platform/random_source.h"
#include "platform/saver_window.h"
#include "saver/fish_model.h"
#include "saver/monitor_plan.h"
#include "saver/saver_form.h"
#include "saver/tank.h"
#include "settings/settings.h"

namespace quill::saver {

// The saver over the whole desktop: one window on each monitor, with fish
// as the setting Monitors asks: a tank of its own on each, one tank spanning
// them all, or fish on the primary alone and the others dark. The primary
// monitor's window runs the frame timer and the event loop and takes the
// hot keys; what the lock and the closing switch on "the saver window" they
// switch on every window, and on each window that opens later.
//
// A change of the desktop is only marked where it is heard of (a message,
// the look, a pointer jump): the windows open, close and the tanks are laid
// out anew at the safe point, the top of the event loop, never while a
// fish yields through them.
class SaverScreens final : public platform::SaverWindow {
 public:
  SaverScreens(platform::Desktop& desktop, platform::RandomSource& random,
               const settings::Settings& settings);

  // False when the primary monitor's window could not be made.
  bool Created() const;
  // The fish of each tank, the plan's order; none before Show.
  std::vector<FishModel*> Fish() const;
  // Events of every window go to `form`, which also says when windows may change.
  void Attach(SaverForm& form);
  // Lays the tanks out as the loaded settings ask and shows every window,
  // the primary's last; the desktop is looked at once a second from now on.
  void Show();
  platform::MonitorWindow& Primary() { return *windows_.front(); }

  // The desktop may have changed: marked, and covered anew at the next safe point.
  void MarkDisplayChanged() { changed_ = true; }
  // The top of the event loop: the main loop's, or a modal form's.
  void AtSafePoint();

  platform::WindowHandle Handle() override { return Primary().Handle(); }
  void SetWindowPosTopmost() override;
  void SetHookEnabled(platform::Hook hook, bool enabled) override;
  void SetTimerEnabled(bool enabled) override { Primary().SetTimerEnabled(enabled); }
  // Asleep, the desktop is not looked at either; awake, it is looked at at once.
  void SetAsleep(bool asleep) override;
  void Enable() override;
  void Disable() override;
  void HoldJump() override;
  void Unload() override;

 private:
  using Window = platform::MonitorWindow;
  // One tank and the fish that swim in it.
  struct TankFish {
    TankFish(platform::RandomSource& random, const settings::Settings& settings)
        : tank({}, {}), fish(tank, random, tank, settings) {}
    Tank tank;
    FishModel fish;
  };

  // Opens a window over `monitor`, switched as the others are. One the system
  // could not make (no handle) stays in the list: its monitor goes uncovered.
  std::unique_ptr<Window> Open(const Monitor& monitor, bool primary);
  // Shows each tank in the windows of the monitors the plan gives it.
  void LayOutTanks(const MonitorPlan& plan);
  void LookEvery(int milliseconds);
  // Compares the desktop with the one laid out; a change found is marked.
  // Returns whether a held jump counts as input.
  bool Look();
  // Whether a change was found so lately that the desktop may still be settling.
  bool Settling();
  // Makes the plan for the desktop `now` and carries it out.
  void CoverAnew(const Display& now);
  // The windows and tanks of the plan in the lists, those that went set
  // aside to close; returns which tanks' fish are laid out anew.
  std::vector<bool> TakeOver(const MonitorPlan& plan, const Display& now);
  void CloseWindowsThatWent();

  platform::Desktop& desktop_;
  platform::RandomSource& random_;
  const settings::Settings& settings_;
  settings::MonitorMode mode_ = settings::MonitorMode::Each;
  // The desktop the windows are laid out for, and a window over each of its
  // monitors, the primary's first.
  Display laidOut_;
  std::vector<std::unique_ptr<Window>> windows_;
  std::vector<std::unique_ptr<TankFish>> tanks_;
  // Of monitors that went: kept while a step or the prompt or notice may use them.
  std::vector<std::unique_ptr<Window>> closingWindows_;
  std::vector<std::unique_ptr<TankFish>> closingTanks_;
  SaverForm* form_ = nullptr;
  // What the lock and the power switched on every window, for windows opened later.
  bool hook1_ = false;
  bool hook2_ = true;
  bool enabled_ = true;
  bool asleep_ = false;
  bool shown_ = false;
  bool changed_ = false;      // marked: to be covered anew at the safe point
  bool lookDue_ = false;      // the look's timer fell due
  bool jumpHeld_ = false;     // a pointer jump waits for the next look
  bool atSafePoint_ = false;  // a modal form opened from the safe point runs no other
  std::uint64_t lastChange_ = 0;
  bool changeSeen_ = false;  // lastChange_ holds a time
};

}  // namespace quill::saver
