#pragma once

#include "win32/windows_api.h"

namespace quill::win32 {

// The DPI of the monitor a window is on, where the system says (Windows 10
// 1607 on); 0 where it cannot, and the system DPI fixed at sign-in holds.
int WindowDpi(HWND window);

// A system metric (SM_CXICON, say) as it is at `dpi`, where the system can
// say (Windows 10 1607 on); else as at the system DPI.
int SystemMetricAt(int index, int dpi);

// While it lives, the windows this thread creates take `host`'s DPI
// awareness: Windows refuses a child window of another awareness than its
// parent's, and a host in another program may have any. Where the system
// has no such awareness (before Windows 10 1607), it does nothing.
class HostDpiAwareness {
 public:
  explicit HostDpiAwareness(HWND host);
  ~HostDpiAwareness();
  HostDpiAwareness(const HostDpiAwareness&) = delete;
  HostDpiAwareness& operator=(const HostDpiAwareness&) = delete;

 private:
  DPI_AWARENESS_CONTEXT previous_ = nullptr;  // the thread's own, given back at the end
};

// The outer size of a window of that style whose client area is `client`,
// at `dpi`: the frame and title bar scale with the monitor where the system
// can say how (Windows 10 1607 on), else at the system DPI.
RECT OuterRect(const RECT& client, DWORD style, DWORD exStyle, int dpi);

}  // namespace quill::win32
