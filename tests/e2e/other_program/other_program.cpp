// Stands in for another program beside the running saver in the end-to-end
// cases: it does to every saver window what any program may do to another
// program's windows. Usage: other_program minimise|hide|move
// Exit code: 0 when it found a saver window and acted on it, 2 otherwise.
// (A window manager's own minimising never reaches a window that has no
// minimise box under Wine, so the case goes through the API, as on Windows.)
#include <windows.h>

#include <cwchar>

namespace {

struct Action {
  const wchar_t* name = nullptr;
  int found = 0;
};

BOOL CALLBACK ActOn(HWND window, LPARAM parameter) {
  auto& action = *reinterpret_cast<Action*>(parameter);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (std::wcscmp(name, L"QuillmereSaverWindow") != 0 || !IsWindowVisible(window)) return TRUE;
  if (std::wcscmp(action.name, L"minimise") == 0) {
    ShowWindow(window, SW_MINIMIZE);
  } else if (std::wcscmp(action.name, L"hide") == 0) {
    ShowWindow(window, SW_HIDE);
  } else {
    SetWindowPos(window, HWND_BOTTOM, 300, 200, 400, 300, SWP_NOACTIVATE);
  }
  ++action.found;
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  Action action{argv[1]};
  EnumWindows(&ActOn, reinterpret_cast<LPARAM>(&action));
  return action.found > 0 ? 0 : 2;
}
