/*
 * Gives the saver its desktop through Win32 calls: the display, the windows over it, the tick
 * count and the look timer. The constructor publishes the object in g_desktop and sends the event
 * loop's safe point to screens_; the destructor undoes both. A window opened without a primary
 * becomes primary_, which Run and the look timer depend on.
 */
#include "program/win32_saver_screens.h"

#include <utility>

#include "win32/guarded_call.h"
#include "win32/monitors.h"
#include "win32/program_numbers.h"
#include "win32/safe_point.h"

namespace quill::program {

namespace {

// The timer procedure has no context argument; there is one saver per process.
Win32SaverScreens* g_desktop = nullptr;

}  // namespace

Win32SaverScreens::Win32SaverScreens(platform::RandomSource& random,
                                     const settings::Settings& settings)
    : screens_(*this, random, settings) {
  g_desktop = this;
  win32::SetSafePoint([this] { screens_.AtSafePoint(); });
}

Win32SaverScreens::~Win32SaverScreens() {
  // The lambda holds this object, so it is withdrawn before screens_ is destroyed.
  win32::SetSafePoint(nullptr);
  g_desktop = nullptr;
}

platform::Display Win32SaverScreens::Look() { return win32::CurrentDisplay(); }

std::unique_ptr<platform::MonitorWindow> Win32SaverScreens::Open(const platform::Monitor& monitor,
                                                                 platform::MonitorWindow* primary) {
  HWND owner = primary != nullptr ? reinterpret_cast<HWND>(primary->Handle()) : nullptr;
  auto window = std::make_unique<win32::Win32SaverWindow>(
      monitor.twipsPerPixelX, monitor.twipsPerPixelY, win32::PixelsOf(monitor), nullptr, owner);
  if (primary == nullptr) {
    primary_ = window.get();
  } else {
    // Otherwise the end of a secondary window would stop the event loop for all.
    window->SetQuitsOnDestroy(false);
  }
  return window;
}

std::uint64_t Win32SaverScreens::Milliseconds() { return GetTickCount64(); }

// Needs primary_ to be open already. Setting the timer again under the same window and id replaces
// the earlier one.
void Win32SaverScreens::SetLookTimer(int milliseconds, std::function<void()> look) {
  const HWND window = reinterpret_cast<HWND>(primary_->Handle());
  look_ = std::move(look);
  if (milliseconds <= 0) {
    KillTimer(window, win32::kLookTimer);
    return;
  }
  SetTimer(window, win32::kLookTimer, static_cast<UINT>(milliseconds), &LookDue);
}

void CALLBACK Win32SaverScreens::LookDue(HWND, UINT, UINT_PTR, DWORD) {
  win32::RunGuarded([] {
    if (g_desktop != nullptr && g_desktop->look_) g_desktop->look_();
  });
}

}  // namespace quill::program
