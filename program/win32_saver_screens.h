#pragma once

#include <functional>
#include <memory>

#include "platform/desktop.h"
#include "platform/random_source.h"
#include "saver/saver_screens.h"
#include "settings/settings.h"
#include "win32/win32_saver_window.h"

namespace quill::program {

// The desktop as Win32 gives it to the saver's windows (saver::SaverScreens):
// the monitors it lists, a saver window opened over one, the tick count and
// a window timer for the look. The event loop's safe point runs the saver's.
class Win32SaverScreens final : public platform::Desktop {
 public:
  Win32SaverScreens(platform::RandomSource& random, const settings::Settings& settings);
  ~Win32SaverScreens() override;
  Win32SaverScreens(const Win32SaverScreens&) = delete;
  Win32SaverScreens& operator=(const Win32SaverScreens&) = delete;

  saver::SaverScreens& Screens() { return screens_; }
  // Runs the event loop until the program ends; returns its exit code.
  int Run() { return primary_->Run(); }

  platform::Display Look() override;
  // The primary's window ends the event loop as it goes; the others are owned
  // by it: one group with it and the prompt it owns, which the system's focus
  // rules treat as one.
  std::unique_ptr<platform::MonitorWindow> Open(const platform::Monitor& monitor,
                                                platform::MonitorWindow* primary) override;
  std::uint64_t Milliseconds() override;
  void SetLookTimer(int milliseconds, std::function<void()> look) override;

 private:
  static void CALLBACK LookDue(HWND window, UINT message, UINT_PTR id, DWORD time);

  win32::Win32SaverWindow* primary_ = nullptr;
  std::function<void()> look_;
  // Last: it opens its windows through the members above.
  saver::SaverScreens screens_;
};

}  // namespace quill::program
