// Stands in for the screen-saver settings page in the end-to-end cases: a
// window with a 152x112 child, the "little monitor", whose handle goes to the
// saver as "/p <handle>". Usage: preview_host SAVER SECONDS
// It waits for the saver's window to fill the little monitor, keeps the
// window up for SECONDS, then closes it and waits for the saver.
// Exit code: 0 when the saver's window came and the saver ended within a
// second of the host window going, 2 when it could not be started, 3 when it
// still ran a second later, 4 when no window of the saver's filled the monitor.
// (Under Wine a child window of another program draws nowhere on the screen,
// so the host looks for the window itself rather than for its pixels.)
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr int kPreviewWidth = 152;
constexpr int kPreviewHeight = 112;
constexpr DWORD kEndWithinMilliseconds = 1000;
constexpr int kWindowWaitTenths = 100;

// The saver's window in the little monitor: its class, filling the client area.
BOOL CALLBACK FindPreview(HWND window, LPARAM found) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  RECT client{};
  GetClientRect(window, &client);
  if (std::wcscmp(name, L"QuillmereSaverWindow") == 0 && IsWindowVisible(window) &&
      client.right == kPreviewWidth && client.bottom == kPreviewHeight) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void Pump(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < end) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  HWND frame = CreateWindowExW(
      0, L"STATIC", L"Preview host", WS_POPUP | WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN, 100, 100,
      kPreviewWidth + 40, kPreviewHeight + 40, nullptr, nullptr, nullptr, nullptr);
  // Clipping its children, as a host of another program's window must.
  HWND monitor = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20,
                                 kPreviewWidth, kPreviewHeight, frame, nullptr, nullptr, nullptr);
  if (frame == nullptr || monitor == nullptr) return 2;
  Pump(std::chrono::milliseconds(200));

  std::wstring command = L"\"" + std::wstring(argv[1]) + L"\" /p " +
                         std::to_wstring(reinterpret_cast<std::uintptr_t>(monitor));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION saver{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &saver)) {
    return 2;
  }
  HWND preview = nullptr;
  for (int i = 0; i < kWindowWaitTenths && preview == nullptr; ++i) {
    Pump(std::chrono::milliseconds(100));
    EnumChildWindows(monitor, &FindPreview, reinterpret_cast<LPARAM>(&preview));
  }
  DWORD owner = 0;
  if (preview != nullptr) GetWindowThreadProcessId(preview, &owner);
  std::printf("preview window %s\n", preview == nullptr           ? "never came"
                                     : owner == saver.dwProcessId ? "fills the monitor"
                                                                  : "of another program");
  std::fflush(stdout);
  if (preview != nullptr) Pump(std::chrono::seconds(_wtoi(argv[2])));

  DestroyWindow(frame);
  const auto closed = std::chrono::steady_clock::now();
  const DWORD waited = WaitForSingleObject(saver.hProcess, kEndWithinMilliseconds);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - closed);
  std::printf("saver %s %lld ms after the host window went\n",
              waited == WAIT_OBJECT_0 ? "ended" : "still ran",
              static_cast<long long>(took.count()));
  if (waited != WAIT_OBJECT_0) TerminateProcess(saver.hProcess, 1);
  CloseHandle(saver.hThread);
  CloseHandle(saver.hProcess);
  if (preview == nullptr || owner != saver.dwProcessId) return 4;
  return waited == WAIT_OBJECT_0 ? 0 : 3;
}
