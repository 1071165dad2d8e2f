// Not part of the product: the yardstick of tools/bench.sh. The least a saver
// of six fish can do under this window system: a full-screen blue popup in
// which six opaque fish-sized bitmaps move every 25 ms, each drawn straight
// to the window as the rectangle it changed, with a yield (every waiting
// message handled) after each fish. Built with QUILL_FLOOR it draws nothing
// and only wakes every 25 ms: the fixed cost of the timer.
// A key press or a click ends it.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "saver/sprite_sheets.h"

namespace {

constexpr int kFishCount = 6;
constexpr int kFishWidth = quill::saver::kLargestCell.width;  // the largest cell at 96 dpi
constexpr int kFishHeight = quill::saver::kLargestCell.height;
constexpr LONG kStepMilliseconds = 25;
constexpr COLORREF kBackground = RGB(0, 0, 255);

struct Fish {
  HDC picture = nullptr;
  int x = 0;
  int y = 0;
  int step = 0;  // pixels per step, its sign the direction
};

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      PostQuitMessage(0);
      return 0;
    case WM_SETCURSOR:
      SetCursor(nullptr);
      return TRUE;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// An opaque 32-bit picture in a memory DC, in bands of two colours.
[[maybe_unused]] HDC MakePicture(int seed) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kFishWidth;
  info.bmiHeader.biHeight = -kFishHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < kFishHeight; ++y) {
    for (int x = 0; x < kFishWidth; ++x) {
      pixels[y * kFishWidth + x] = ((x + y + seed * 7) / 9) % 2 == 0 ? 0x00E08020u : 0x0020C0F0u;
    }
  }
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, bitmap);
  return dc;
}

[[maybe_unused]] void HandleWaitingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Moves one fish and draws what changed: the picture at its new place and
// the strip of background it uncovered.
[[maybe_unused]] void StepFish(HDC screen, Fish& fish, int screenWidth) {
  const RECT was{fish.x, fish.y, fish.x + kFishWidth, fish.y + kFishHeight};
  fish.x += fish.step;
  if (fish.x + kFishWidth >= screenWidth || fish.x <= 0) fish.step = -fish.step;
  fish.x = std::clamp(fish.x, 0, screenWidth - kFishWidth);
  BitBlt(screen, fish.x, fish.y, kFishWidth, kFishHeight, fish.picture, 0, 0, SRCCOPY);
  const RECT uncovered = fish.x > was.left
                             ? RECT{was.left, was.top, fish.x, was.bottom}
                             : RECT{fish.x + kFishWidth, was.top, was.right, was.bottom};
  if (uncovered.right > uncovered.left) {
    PatBlt(screen, uncovered.left, uncovered.top, uncovered.right - uncovered.left,
           uncovered.bottom - uncovered.top, PATCOPY);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  HBRUSH background = CreateSolidBrush(kBackground);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_OWNDC;
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = L"QuillmereReference";
  RegisterClassExW(&windowClass);
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  HWND window = CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"Reference", WS_POPUP, 0,
                                0, width, height, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  ShowCursor(FALSE);
  HDC screen = GetDC(window);  // the window's own DC, kept
  SelectObject(screen, background);

  std::array<Fish, kFishCount> fish{};
  for (int i = 0; i < kFishCount; ++i) {
#ifndef QUILL_FLOOR
    fish[i].picture = MakePicture(i);
#endif
    fish[i].x = width * i / 8;
    fish[i].y = height * i / kFishCount;
    fish[i].step = 3 + i * 2 / 3;  // as the saver's fish: 45 twips and 10 more per slot
  }

  HANDLE timer = CreateWaitableTimerW(nullptr, FALSE, nullptr);
  LARGE_INTEGER due;
  due.QuadPart = -static_cast<LONGLONG>(kStepMilliseconds) * 10'000;
  SetWaitableTimer(timer, &due, kStepMilliseconds, nullptr, nullptr, FALSE);
  for (;;) {
    const DWORD woke =
        MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
#ifndef QUILL_FLOOR
    if (woke == WAIT_OBJECT_0) {
      for (Fish& one : fish) {
        StepFish(screen, one, width);
        HandleWaitingMessages();
      }
    }
#else
    (void)woke;
#endif
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        CloseHandle(timer);
        DestroyWindow(window);
        return 0;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}
