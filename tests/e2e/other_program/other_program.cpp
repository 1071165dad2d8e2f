// Stands in for another program beside the running saver in the end-to-end
// cases: it does to every saver window what any program may do to another
// program's windows, or opens a window of its own in front.
// Usage: other_program minimise|hide|move|close
//        other_program quit|thread-quit|destroy|dpi   posts to every saver window
//                                     (or its thread) what only the system
//                                     or the program itself should send
//        other_program dpi-prompt     the same junk WM_DPICHANGED, to the prompt
//        other_program type SECONDS   opens the window "Other program" with
//                                     an edit box, takes the foreground, and
//                                     after SECONDS prints what was typed there
// Exit code: 0 when it found a saver window and acted on it (or ran its
// window), 2 otherwise.
// (A window manager's own minimising never reaches a window that has no
// minimise box under Wine, so the case goes through the API, as on Windows.)
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

struct Action {
  const wchar_t* name = nullptr;
  int found = 0;
};

// A DPI of 96 and an address nothing is at.
constexpr WPARAM kDpi = 0x00600060;
constexpr LPARAM kJunkAddress = 0x1234;

// Messages posted as a careless or broadcasting program might.
struct Posting {
  const wchar_t* name;
  const wchar_t* windowClass;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool toThread;
};
constexpr Posting kPostings[] = {
    {L"quit", L"QuillmereSaverWindow", WM_QUIT, 0, 0, false},
    {L"thread-quit", L"QuillmereSaverWindow", WM_QUIT, 0, 0, true},
    {L"destroy", L"QuillmereSaverWindow", WM_DESTROY, 0, 0, false},
    {L"dpi", L"QuillmereSaverWindow", WM_DPICHANGED, kDpi, kJunkAddress, false},
    {L"dpi-prompt", L"QuillmereForm", WM_DPICHANGED, kDpi, kJunkAddress, false},
};

const Posting* PostingNamed(const wchar_t* name) {
  for (const Posting& posting : kPostings) {
    if (std::wcscmp(posting.name, name) == 0) return &posting;
  }
  return nullptr;
}

BOOL CALLBACK ActOn(HWND window, LPARAM parameter) {
  auto& action = *reinterpret_cast<Action*>(parameter);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (!IsWindowVisible(window)) return TRUE;
  if (const Posting* posting = PostingNamed(action.name)) {
    if (std::wcscmp(name, posting->windowClass) != 0) return TRUE;
    const BOOL posted =
        posting->toThread
            ? PostThreadMessageW(GetWindowThreadProcessId(window, nullptr), posting->message,
                                 posting->wParam, posting->lParam)
            : PostMessageW(window, posting->message, posting->wParam, posting->lParam);
    if (posted) ++action.found;
    return TRUE;
  }
  if (std::wcscmp(name, L"QuillmereSaverWindow") != 0) return TRUE;
  if (std::wcscmp(action.name, L"minimise") == 0) {
    ShowWindow(window, SW_MINIMIZE);
  } else if (std::wcscmp(action.name, L"hide") == 0) {
    ShowWindow(window, SW_HIDE);
  } else if (std::wcscmp(action.name, L"close") == 0) {
    // As a presentation or meeting program stops a running saver.
    PostMessageW(window, WM_CLOSE, 0, 0);
  } else {
    SetWindowPos(window, HWND_BOTTOM, 300, 200, 400, 300, SWP_NOACTIVATE);
  }
  ++action.found;
  return TRUE;
}

HWND g_box = nullptr;

LRESULT CALLBACK Frame(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
      SetFocus(g_box);
      return 0;
    case WM_TIMER:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

int RunTypeBox(int seconds) {
  WNDCLASSW frameClass{};
  frameClass.lpfnWndProc = &Frame;
  frameClass.hInstance = GetModuleHandleW(nullptr);
  frameClass.lpszClassName = L"OtherProgram";
  frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClassW(&frameClass);
  HWND frame = CreateWindowExW(WS_EX_TOPMOST, L"OtherProgram", L"Other program",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320, 120, nullptr, nullptr,
                               frameClass.hInstance, nullptr);
  if (frame == nullptr) return 2;
  g_box = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 280, 24,
                          frame, nullptr, frameClass.hInstance, nullptr);
  SetForegroundWindow(frame);
  SetFocus(g_box);
  SetTimer(frame, 1, static_cast<UINT>(seconds) * 1000, nullptr);
  wchar_t typed[256] = {};
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.hwnd == frame && message.message == WM_TIMER) {
      GetWindowTextW(g_box, typed, 256);
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  std::printf("typed: [%ls]\n", typed);
  std::fflush(stdout);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wcscmp(argv[1], L"type") == 0) {
    return RunTypeBox(std::wcstol(argv[2], nullptr, 10));
  }
  if (argc != 2) return 2;
  Action action{argv[1]};
  EnumWindows(&ActOn, reinterpret_cast<LPARAM>(&action));
  return action.found > 0 ? 0 : 2;
}
