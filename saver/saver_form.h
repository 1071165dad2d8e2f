#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/system_lock.h"
#include "password/process_values.h"
#include "platform/forms.h"
#include "platform/saver_events.h"
#include "platform/saver_window.h"
#include "platform/system.h"
#include "saver/fish_model.h"
#include "saver/power_state.h"

namespace quill::saver {

// The full-screen saver's own behaviour: the frame loop, the disturbances
// that end it and the handlers of its two message filters. One set of fish
// swims on each monitor; a disturbance on any of them counts.
class SaverForm final : public platform::SaverEvents {
 public:
  struct Ports {
    platform::System& system;
    platform::SaverWindow& window;
    platform::Forms& forms;
  };

  SaverForm(Ports ports, password::ProcessValues& values, app::SystemLock& lock,
            std::vector<FishModel*> fish)
      : ports_(ports), values_(values), lock_(lock), fish_(std::move(fish)) {}

  // Whether windows and tanks over monitors that went may close now: not in
  // the middle of a step, whose fish may be yielding, nor while the prompt
  // or the notice is up, which waits on the saver's windows. A change of the
  // monitors itself applies at any time.
  bool MayCloseWindows() const { return !stepping_ && !endingSaver_; }
  // Whether the windows and tanks may be laid out anew now: not in the
  // middle of a step, whose fish may be yielding through them.
  bool MayChangeWindows() const { return !stepping_; }
  // A change of the monitors has been carried out: every window and tank is
  // where the desktop now has them. What else must follow it goes here.
  void AfterDisplayChange();
  // The monitors changed: from now on these fish swim. Those flagged in
  // `layOutAnew` (a new monitor, or one of another size or scaling) are set
  // up afresh, once the fish swim at all. The pointer is measured afresh too.
  void ReplaceFish(std::vector<FishModel*> fish, const std::vector<bool>& layOutAnew);

  // Set by the load sequence; the first activation clears it and sets up the fish.
  bool FirstActivate = false;
  // The window WinHook2's handler last saw in the foreground; Ctrl+Esc brings it back.
  platform::WindowHandle LastForeground = 0;

  void OnActivate() override;
  void OnTimer() override;
  // While the prompt or the notice is up, a disturbance (a key that came
  // while another program held the foreground, a close from outside) brings
  // that dialog back in front rather than opening another. One met while a
  // fish yields ends the saver once the step is over: no prompt runs inside
  // a step.
  void OnDisturbance() override;
  void OnPointerJumped() override;
  // Only a real move of the pointer counts: more than two pixels between two
  // moves, measured on the desktop, whichever monitor's window reports it.
  void OnMouseMove(const platform::PointerMove& pointer) override;
  // Typing must never go to another program: losing the activation to one
  // is a disturbance, as a key would be.
  void OnDeactivatedByOtherProgram() override;
  // The system may move the pointer into a smaller mode: that is no input.
  void OnDisplayChanging() override { mouseRef_.reset(); }
  // Asleep while every display is off or the computer sleeps, half the
  // drawing on battery saver; after a wake the pointer is measured afresh.
  void OnPowerBroadcast(const platform::PowerBroadcast& broadcast) override;

  void OnWinHook1(platform::WindowHandle window, std::uint32_t& message, std::uint32_t wParam,
                  std::uint32_t lParam, std::int16_t& noDefault) override;
  void OnWinHook2(platform::WindowHandle window, std::uint32_t& message, std::uint32_t wParam,
                  std::uint32_t lParam, std::int16_t& noDefault) override;

  // Stops the animation, then ends the program or, after a cancelled or
  // wrong password, lets the fish swim on. One prompt at a time: while it
  // runs, a second call does nothing.
  void EndSaver();

  // Whether a pointer position is held to measure the next move against.
  bool HasMouseReference() const { return mouseRef_.has_value(); }

 private:
  struct DesktopPoint {
    int x;
    int y;
  };

  void Resume();

  Ports ports_;
  password::ProcessValues& values_;
  app::SystemLock& lock_;
  std::vector<FishModel*> fish_;
  bool stepping_ = false;         // a tick that comes while the fish yield does nothing
  bool disturbedInStep_ = false;  // a disturbance waits for the step to end
  // The saver's windows held the activation since the saver last resumed.
  bool activeSinceResume_ = true;
  // Last pointer position on the desktop that did not end the saver, in
  // pixels; none until the first move and after any disturbance. Explicitly
  // unset rather than 0: the desktop's origin is a place like any other.
  std::optional<DesktopPoint> mouseRef_;
  bool endingSaver_ = false;  // EndSaver is running: a prompt or notice may be up
  PowerState power_;
};

}  // namespace quill::saver
