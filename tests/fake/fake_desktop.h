#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/desktop.h"

namespace quill::testing {

class FakeDesktop;

// A window the fake desktop opened: what it was last told, as fields.
class FakeMonitorWindow final : public platform::MonitorWindow {
 public:
  FakeMonitorWindow(FakeDesktop& desktop, int id, const platform::Monitor& monitor, bool primary);
  ~FakeMonitorWindow() override;
  FakeMonitorWindow(const FakeMonitorWindow&) = delete;
  FakeMonitorWindow& operator=(const FakeMonitorWindow&) = delete;

  const int id;
  const bool primary;
  platform::Monitor monitor;  // the one it covers
  bool dark = false;
  bool shown = false;
  bool enabled = true;
  bool asleep = false;
  bool timerEnabled = true;
  int rescaled = 0;
  platform::SaverEvents* events = nullptr;
  std::function<void()> displayChange;  // what it calls when told of a change

  void Attach(platform::SaverEvents& attached) override { events = &attached; }
  void OnDisplayChange(std::function<void()> handler) override {
    displayChange = std::move(handler);
  }
  void ListenForPower() override {}
  void Cover(const platform::Monitor& covered) override { monitor = covered; }
  void Rescale(double, double) override { ++rescaled; }
  void SetDark(bool on) override { dark = on; }
  void Show() override { shown = true; }
  void ShowUnactivated() override { shown = true; }

  platform::WindowHandle Handle() override { return static_cast<platform::WindowHandle>(id); }
  void SetWindowPosTopmost() override {}
  void SetHookEnabled(platform::Hook, bool) override {}
  void SetTimerEnabled(bool on) override { timerEnabled = on; }
  void SetAsleep(bool on) override { asleep = on; }
  void Enable() override { enabled = true; }
  void Disable() override { enabled = false; }
  void Unload() override {}

  void SetPicture(int, int, int) override {}
  double ImageHeightTwips(int) override { return 300; }
  void MoveImage(int, std::int32_t, std::int32_t) override {}
  void ShowImage(int) override {}
  void SetTimerInterval(int) override {}
  void Yield() override;

 private:
  FakeDesktop& desktop_;
};

// The desktop the saver's windows cover, as a test sets it: its monitors, a
// clock that moves when told, the look's timer, and a log of the windows
// opened and closed.
class FakeDesktop final : public platform::Desktop {
 public:
  struct Logged {
    enum class What { Opened, Closed } what;
    int window;
    platform::Monitor monitor;
  };

  platform::Display display;
  std::uint64_t now = 0;
  int lookInterval = 0;  // 0: stopped
  std::vector<Logged> log;
  // The windows open now, by id.
  std::map<int, FakeMonitorWindow*> windows;
  // Runs inside every window's Yield(), to stand for events dispatched there.
  std::function<void(FakeMonitorWindow&)> onYield;
  int yields = 0;

  // The look's timer falls due.
  void LookDue() {
    if (look_) look_();
  }
  // The windows open now over `monitor`.
  std::vector<FakeMonitorWindow*> Over(const platform::Monitor& monitor) const;
  int Count(Logged::What what) const;

  platform::Display Look() override { return display; }
  std::unique_ptr<platform::MonitorWindow> Open(const platform::Monitor& monitor,
                                                platform::MonitorWindow* primary) override;
  std::uint64_t Milliseconds() override { return now; }
  void SetLookTimer(int milliseconds, std::function<void()> look) override {
    lookInterval = milliseconds;
    look_ = std::move(look);
  }

 private:
  int next_ = 1;
  std::function<void()> look_;
};

}  // namespace quill::testing
