#pragma once

#include <array>
#include <functional>
#include <memory>

#include "platform/desktop.h"
#include "platform/saver_events.h"
#include "platform/screen.h"
#include "win32/back_buffer.h"
#include "win32/fish_images.h"
#include "win32/frame_timer.h"
#include "win32/power_notifications.h"
#include "win32/windows_api.h"

namespace quill::win32 {

// A saver window: a borderless blue window over one monitor, or the
// preview's child of its host, that paints its six fish images itself, runs the
// frame timer and reports activation, input, ticks and the messages its two
// filters watch.
class Win32SaverWindow final : public platform::MonitorWindow {
 public:
  // Creates the window hidden over `area`, with its timer running at 60 ms;
  // Handle() is 0 when the system could not create it. `screen` gives the
  // twips per pixel. With a parent, as its child (the preview), `area` in
  // its client pixels; with an owner, a popup that stays above it.
  Win32SaverWindow(platform::Screen& screen, const RECT& area, HWND parent = nullptr,
                   HWND owner = nullptr);
  // Drawing at the given twips per pixel (its monitor's).
  Win32SaverWindow(double twipsPerPixelX, double twipsPerPixelY, const RECT& area,
                   HWND parent = nullptr, HWND owner = nullptr);
  ~Win32SaverWindow() override;
  Win32SaverWindow(const Win32SaverWindow&) = delete;
  Win32SaverWindow& operator=(const Win32SaverWindow&) = delete;

  // Events go to `events` from here on; until then they are dropped.
  void Attach(platform::SaverEvents& events) override { events_ = &events; }
  // When the display layout or a monitor's scaling changed, and when
  // something outside moved, resized, minimised or hid the window.
  void OnDisplayChange(std::function<void()> handler) override {
    onDisplayChange_ = std::move(handler);
  }
  // Moves and sizes the window over `area`, in virtual-screen pixels, above
  // the windows that are not topmost, and shows it again if something
  // outside minimised or hid it.
  void Cover(const RECT& area);
  void Cover(const platform::Monitor& monitor) override;
  // A dark window shows black and no fish: a monitor the saver leaves
  // without fish still takes every disturbance.
  void SetDark(bool dark) override;
  // Its monitor's scaling changed: the fish images are made anew at the new
  // twips per pixel and need their pictures again.
  void Rescale(double twipsPerPixelX, double twipsPerPixelY) override;
  // Changes gathered since the last yield reach the screen now.
  void Flush();
  // Shows and activates the window.
  void Show() override;
  // Shows it without taking the activation (a monitor added while the saver runs).
  void ShowUnactivated() override;
  // Whether the window going away ends the event loop (the primary's does).
  void SetQuitsOnDestroy(bool quits) { quitsOnDestroy_ = quits; }
  // Runs the event loop until the program ends; returns its exit code.
  int Run();
  // From now until the window goes it hears of the system's power (the
  // display's state, battery and energy saver, sleep and the wake) and
  // reports it. A window that does not listen leaves power to the one that does.
  void ListenForPower(PowerNotifications::Calls calls);
  void ListenForPower() override { ListenForPower(PowerNotifications::SystemCalls()); }

  void SetPicture(int image, int sheet, int cell) override;
  double ImageHeightTwips(int image) override;
  void MoveImage(int image, std::int32_t leftTwips, std::int32_t topTwips) override;
  void ShowImage(int image) override;
  void SetTimerInterval(int milliseconds) override;
  void Yield() override;

  platform::WindowHandle Handle() override;
  void SetWindowPosTopmost() override;
  void SetHookEnabled(platform::Hook hook, bool enabled) override;
  void SetTimerEnabled(bool enabled) override { timer_.SetEnabled(enabled); }
  void SetAsleep(bool asleep) override;
  void Enable() override;
  void Disable() override;
  void Unload() override;

 private:
  template <typename Owner>
  friend LRESULT CALLBACK OwnedWindowProcedure(HWND, UINT, WPARAM, LPARAM);
  void Attached(HWND window) { hwnd_ = window; }
  void Detached() {
    hwnd_ = nullptr;
    dc_ = nullptr;
  }
  // What a window reports before anyone listens: nothing.
  static inline platform::SaverEvents kNoEvents;
  // Hands each message to the member named after it.
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnInput(UINT message);
  LRESULT OnActivate(WPARAM wParam, LPARAM lParam);
  LRESULT OnActivateApp(WPARAM active);
  LRESULT OnCheckForeground();
  LRESULT OnSetCursor();
  LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnClose(WPARAM wParam, LPARAM lParam);
  LRESULT OnPrintClient(HDC target);
  LRESULT OnWindowPosChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnDisplayChanged();
  LRESULT OnPowerBroadcast(WPARAM wParam, LPARAM lParam);
#ifdef QUILL_STEP_LOG
  LRESULT OnBenchPower(WPARAM wParam, LPARAM lParam);
#endif
  LRESULT OnDestroy();
  // Runs the enabled filters that watch `message`; true when one kept it
  // from further processing. A filter may also change the message number.
  bool Filtered(UINT& message, WPARAM wParam, LPARAM lParam);
  void OnMouseMove(POINT point);
  // Whether something outside has moved, sized, minimised or hidden the
  // shown window away from the area it covers.
  bool DisplacedFromOutside() const;
  void OnPaint();
  // Changes of the images are gathered and drawn at the next yield or idle
  // moment, straight to the window: a WM_PAINT round per fish costs several
  // times as much under Wine 8.0 (tools/bench.sh measures it). WM_PAINT
  // remains for what the system uncovers.
  void Invalidate(const FishImages::Damage& damage);
  // Composes `area` in the buffer and copies it to `target`, one blit a tile.
  void Compose(HDC target, const RECT& area);
  void Tick();

  HWND hwnd_ = nullptr;
  bool fullScreen_;  // over a monitor; else the preview, a child of its host
  RECT area_{};      // where it belongs: virtual-screen pixels, or the parent's client pixels
  platform::SaverEvents* events_ = &kNoEvents;
  std::function<void()> onDisplayChange_ = [] {};
  FishImages images_;
  BackBuffer buffer_;
  FrameTimer timer_{60};
  std::array<bool, 2> hookEnabled_{false, true};  // WinHook1, WinHook2
  bool shown_ = false;
  bool quitsOnDestroy_ = true;
  HBRUSH background_;                          // the blue, or black while dark
  RECT pending_{};                             // out of date since the last flush, in pixels
  HDC dc_ = nullptr;                           // the window's own, once taken
  std::unique_ptr<PowerNotifications> power_;  // while it listens
  bool asleep_ = false;                        // nobody can see it: nothing is drawn
};

}  // namespace quill::win32
