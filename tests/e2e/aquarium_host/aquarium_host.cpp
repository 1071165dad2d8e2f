// Stands in for a live-wallpaper program in the end-to-end cases. Usage:
//   aquarium_host SAVER styles        starts SAVER /w, prints its window's
//                                     caption, styles and client size,
//                                     closes it with WM_CLOSE
//   aquarium_host SAVER close|destroy starts SAVER /w and makes its window a
//                                     child of a window of its own, as a
//                                     wallpaper program does (WS_CHILD, no
//                                     frame), resizes that parent, then
//                                     closes the child with WM_CLOSE or
//                                     destroys the parent
// It prints what it finds, one fact a line, and the aquarium's exit code.
// Exit code: 0 when the window came, did what is asked and the aquarium
// ended within two seconds with exit code 0; 2 when something could not be
// started, 3 when the aquarium did not end so, 4 when no window came, 5
// when the re-parented window did not fill its parent.
// (Under Wine a child window of another program draws nowhere on the
// screen, so the host looks at the windows themselves, not their pixels.)
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr DWORD kEndWithinMilliseconds = 2000;
constexpr int kWindowWaitTenths = 150;
constexpr int kFirstWidth = 640;
constexpr int kFirstHeight = 400;
constexpr int kSecondWidth = 500;
constexpr int kSecondHeight = 300;

void Pump(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < end) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

struct Search {
  DWORD process;
  HWND found;
};

BOOL CALLBACK FindAquarium(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<Search*>(parameter);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search.process && std::wcscmp(name, L"QuillmereAquarium") == 0 &&
      IsWindowVisible(window)) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK FindWater(HWND window, LPARAM found) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (std::wcscmp(name, L"QuillmereSaverWindow") != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// Whether the aquarium's window covers the parent's client area, and its
// water the aquarium's client area.
bool Fills(HWND parent, HWND aquarium) {
  RECT client{};
  GetClientRect(parent, &client);
  MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
  RECT window{};
  GetWindowRect(aquarium, &window);
  HWND water = nullptr;
  EnumChildWindows(aquarium, &FindWater, reinterpret_cast<LPARAM>(&water));
  RECT inner{};
  GetClientRect(aquarium, &inner);
  RECT waterClient{};
  if (water != nullptr) GetClientRect(water, &waterClient);
  std::printf("parent client %ldx%ld, window %ldx%ld at %+ld%+ld, water %ldx%ld\n",
              client.right - client.left, client.bottom - client.top, window.right - window.left,
              window.bottom - window.top, window.left - client.left, window.top - client.top,
              waterClient.right, waterClient.bottom);
  return EqualRect(&client, &window) && water != nullptr && EqualRect(&inner, &waterClient);
}

int Ended(const PROCESS_INFORMATION& saver, const char* after) {
  const auto start = std::chrono::steady_clock::now();
  DWORD exitCode = STILL_ACTIVE;
  // Pumping: the child of a window of ours sends it messages as it goes.
  while (std::chrono::steady_clock::now() - start <
         std::chrono::milliseconds(kEndWithinMilliseconds)) {
    if (WaitForSingleObject(saver.hProcess, 0) == WAIT_OBJECT_0) break;
    Pump(std::chrono::milliseconds(20));
  }
  GetExitCodeProcess(saver.hProcess, &exitCode);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  if (exitCode == STILL_ACTIVE) {
    std::printf("aquarium still ran %lld ms %s\n", static_cast<long long>(took.count()), after);
    TerminateProcess(saver.hProcess, 1);
    return 3;
  }
  std::printf("aquarium ended %lld ms %s, exit code %lu\n", static_cast<long long>(took.count()),
              after, exitCode);
  return exitCode == 0 ? 0 : 3;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const std::wstring mode = argv[2];
  HWND parent = nullptr;
  if (mode != L"styles") {
    RECT outer{0, 0, kFirstWidth, kFirstHeight};
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    parent = CreateWindowExW(
        0, L"STATIC", L"Wallpaper host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 50, 50,
        outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, nullptr, nullptr);
    if (parent == nullptr) return 2;
  }
  std::wstring command = L"\"" + std::wstring(argv[1]) + L"\" /w";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION saver{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &saver)) {
    return 2;
  }
  Search search{saver.dwProcessId, nullptr};
  for (int i = 0; i < kWindowWaitTenths && search.found == nullptr; ++i) {
    Pump(std::chrono::milliseconds(100));
    EnumWindows(&FindAquarium, reinterpret_cast<LPARAM>(&search));
  }
  if (search.found == nullptr) {
    std::printf("no window came\n");
    TerminateProcess(saver.hProcess, 1);
    return 4;
  }
  HWND aquarium = search.found;
  Pump(std::chrono::milliseconds(500));

  if (mode == L"styles") {
    wchar_t caption[64] = {};
    GetWindowTextW(aquarium, caption, 64);
    RECT client{};
    GetClientRect(aquarium, &client);
    const auto style = static_cast<unsigned long>(GetWindowLongPtrW(aquarium, GWL_STYLE));
    const auto exStyle = static_cast<unsigned long>(GetWindowLongPtrW(aquarium, GWL_EXSTYLE));
    std::printf("caption %ls\n", caption);
    std::printf("style %#lx, extended %#lx\n", style, exStyle);
    std::printf("client %ldx%ld\n", client.right, client.bottom);
    std::fflush(stdout);
    PostMessageW(aquarium, WM_CLOSE, 0, 0);
    return Ended(saver, "after WM_CLOSE");
  }

  // As a wallpaper program does it: a child without its frame.
  const LONG_PTR style = GetWindowLongPtrW(aquarium, GWL_STYLE);
  SetWindowLongPtrW(aquarium, GWL_STYLE, (style & ~WS_OVERLAPPEDWINDOW) | WS_CHILD);
  SetParent(aquarium, parent);
  SetForegroundWindow(parent);
  Pump(std::chrono::milliseconds(1000));
  bool filled = Fills(parent, aquarium);
  RECT outer{0, 0, kSecondWidth, kSecondHeight};
  AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
  SetWindowPos(parent, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER);
  Pump(std::chrono::milliseconds(1000));
  filled = Fills(parent, aquarium) && filled;
  HWND focus = GetFocus();
  std::printf("focus %s\n", focus == aquarium || IsChild(aquarium, focus) ? "taken" : "left alone");
  std::fflush(stdout);

  int result = 0;
  if (mode == L"close") {
    PostMessageW(aquarium, WM_CLOSE, 0, 0);
    result = Ended(saver, "after WM_CLOSE");
  } else {
    DestroyWindow(parent);
    result = Ended(saver, "after its parent went");
  }
  std::fflush(stdout);
  return result != 0 ? result : filled ? 0 : 5;
}
