#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "app/system_lock.h"
#include "password/process_values.h"
#include "platform/forms.h"
#include "platform/saver_window.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "saver/fish_model.h"

namespace quill::saver {

// The full-screen saver's own behaviour: the frame loop, the disturbances
// that end it and the handlers of its two message filters. One set of fish
// swims on each monitor; a disturbance on any of them counts.
class SaverForm {
 public:
  struct Ports {
    platform::System& system;
    platform::Screen& screen;
    platform::SaverWindow& window;
    platform::Forms& forms;
  };

  SaverForm(Ports ports, password::ProcessValues& values, app::SystemLock& lock,
            std::vector<FishModel*> fish)
      : ports_(ports), values_(values), lock_(lock), fish_(std::move(fish)) {}

  // The monitors changed: from now on these fish swim. Fish that are new to
  // the saver are set up at once when the others already swim.
  void ReplaceFish(std::vector<FishModel*> fish);

  // Set by the load sequence; the first activation clears it and sets up the fish.
  bool FirstActivate = false;
  // The window WinHook2's handler last saw in the foreground; Ctrl+Esc brings it back.
  platform::WindowHandle LastForeground = 0;

  void OnActivate();
  void OnTimer();
  // Click, double click, key down or mouse button down, on the window or a fish.
  void OnDisturbance();
  // Pointer position in twips, relative to the window or to the fish image it is over.
  void OnMouseMove(double x, double y);

  // The filters' handlers: each may rewrite the message number and set noDefault
  // to keep the message from its default processing.
  void OnWinHook1(platform::WindowHandle window, std::uint32_t& message, std::uint32_t wParam,
                  std::uint32_t lParam, std::int16_t& noDefault);
  void OnWinHook2(platform::WindowHandle window, std::uint32_t& message, std::uint32_t wParam,
                  std::uint32_t lParam, std::int16_t& noDefault);

  // Stops the animation, then ends the program or, after a cancelled or
  // wrong password, lets the fish swim on. A disturbance that arrives while
  // it runs (the prompt or the notice is up) is dropped: one prompt at a time.
  void EndSaver();

  // True while a step runs: the fish may be yielding to waiting events.
  bool Stepping() const { return stepping_; }
  // True while EndSaver runs: the prompt or the notice may be up.
  bool EndingSaver() const { return endingSaver_; }

  std::int32_t MouseRefX() const { return mouseRefX_; }
  std::int32_t MouseRefY() const { return mouseRefY_; }

 private:
  void Resume();

  Ports ports_;
  password::ProcessValues& values_;
  app::SystemLock& lock_;
  std::vector<FishModel*> fish_;
  bool stepping_ = false;  // a tick that comes while the fish yield does nothing
  // Last pointer position that did not end the saver, in twips; 0 means unset.
  // 32-bit, as a 16-bit twips position overflows on screens wider than 2184 pixels.
  std::int32_t mouseRefX_ = 0;
  std::int32_t mouseRefY_ = 0;
  bool endingSaver_ = false;  // EndSaver is running: a prompt or notice may be up
};

}  // namespace quill::saver
