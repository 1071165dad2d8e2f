#pragma once

#include <memory>
#include <vector>

#include "platform/random_source.h"
#include "platform/saver_window.h"
#include "saver/fish_model.h"
#include "saver/saver_form.h"
#include "saver/span_view.h"
#include "settings/settings.h"
#include "win32/monitors.h"
#include "win32/win32_saver_window.h"

namespace quill::program {

// The saver over the whole desktop: one saver window on each monitor, with
// fish as the setting Monitors asks: a tank of its own on each, one tank
// spanning them all, or fish on the primary alone and the others dark. The
// primary monitor's window runs the frame timer and the event loop, and
// takes the hot keys; what the lock and the closing do to "the saver window"
// they do to every one. A change of the display layout covers the monitors
// anew without ending the saver.
class Win32SaverScreens final : public platform::SaverWindow {
 public:
  Win32SaverScreens(platform::RandomSource& random, const settings::Settings& settings);

  // False when the primary monitor's window could not be made.
  bool Created() const;
  // The fish that swim: each monitor's, the primary's first; the one tank
  // that spans them; or the primary's alone.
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
  void SetKeyPreview(bool on) override;
  void SetHookEnabled(platform::Hook hook, bool enabled) override;
  void SetTimerEnabled(bool enabled) override;
  void SetAsleep(bool asleep) override;
  void Enable() override;
  void Disable() override;
  bool DisplayChanged() override;
  void Unload() override;

 private:
  struct Aquarium {
    Aquarium(const win32::MonitorArea& area, platform::RandomSource& random,
             const settings::Settings& settings, HWND owner)
        : screen(area),
          window(screen, area.pixels, nullptr, owner),
          fish(screen, random, window, settings) {}
    win32::MonitorScreen screen;
    win32::Win32SaverWindow window;
    saver::FishModel fish;
  };

  // Opens a window over `area`, set up as the others are.
  std::unique_ptr<Aquarium> Open(const win32::MonitorArea& area, bool primary);
  // Lays the tanks over the windows open now, as the mode asks; `changed`
  // tells for each window whether its monitor is new or of another size or
  // scaling, `layoutChanged` whether any monitor came, went or moved.
  // Returns, for each of Fish(), whether those fish are set up afresh.
  std::vector<bool> Arrange(const std::vector<bool>& changed, bool layoutChanged);
  win32::Win32SaverWindow& Primary() { return aquariums_.front()->window; }
  // Waits for a moment outside a step, then covers every monitor again;
  // windows over monitors that went close once no form waits on them.
  void ScheduleRecover();
  static void CALLBACK RecoverWhenIdle(HWND window, UINT message, UINT_PTR id, DWORD time);
  void Recover();

  platform::RandomSource& random_;
  const settings::Settings& settings_;
  std::vector<std::unique_ptr<Aquarium>> aquariums_;
  settings::MonitorMode mode_ = settings::MonitorMode::Each;
  // The one tank over every monitor, in the mode that spans them.
  std::unique_ptr<saver::SpanView> span_;
  std::unique_ptr<saver::FishModel> spanFish_;
  // Windows over monitors that went, kept while the prompt or notice is up.
  std::vector<std::unique_ptr<Aquarium>> closing_;
  saver::SaverForm* form_ = nullptr;
  // What the lock asked of every window, for windows opened later.
  bool keyPreview_ = false;
  bool hook1_ = false;
  bool hook2_ = true;
  bool enabled_ = true;
  bool asleep_ = false;
  bool shown_ = false;
  bool recoverPending_ = false;
};

}  // namespace quill::program
