// Writes a picture of the saver's preview for the README (tools/screenshots.sh):
// the miniature runs in a 152x112 host window of this program's own (under
// Wine a child window of another program shows nowhere on the screen), and
// after SECONDS its pixels go to OUT as a 24-bit BMP.
// Usage: preview_shot OUT.bmp [SECONDS]
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <vector>

#include "program/win32_preview.h"
#include "saver/clock_random.h"

namespace {

constexpr int kWidth = 152;
constexpr int kHeight = 112;

HWND g_host = nullptr;
const wchar_t* g_out = nullptr;

bool WriteBmp(const wchar_t* path, HDC dc) {
  const int stride = (kWidth * 3 + 3) & ~3;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(stride) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const COLORREF colour = GetPixel(dc, x, kHeight - 1 - y);  // bottom-up rows
      unsigned char* at =
          &pixels[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(3 * x)];
      at[0] = GetBValue(colour);
      at[1] = GetGValue(colour);
      at[2] = GetRValue(colour);
    }
  }
  BITMAPINFOHEADER info{sizeof info, kWidth, kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  FILE* out = _wfopen(path, L"wb");
  if (out == nullptr) return false;
  std::fwrite(&file, sizeof file, 1, out);
  std::fwrite(&info, sizeof info, 1, out);
  std::fwrite(pixels.data(), 1, pixels.size(), out);
  return std::fclose(out) == 0;
}

void CALLBACK Shoot(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  HWND preview = GetWindow(g_host, GW_CHILD);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  if (preview != nullptr) {
    SendMessageW(preview, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  }
  const bool written = preview != nullptr && WriteBmp(g_out, dc);
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  std::printf(written ? "wrote the preview\n" : "no preview to write\n");
  DestroyWindow(g_host);  // the preview ends with its host
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  g_out = argv[1];
  const int seconds = argc > 2 ? _wtoi(argv[2]) : 3;
  g_host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth,
                           kHeight, nullptr, nullptr, nullptr, nullptr);
  if (g_host == nullptr) return 2;
  quill::settings::Settings settings;
  settings.NumFish = 3;
  settings.FishSpeed = 2;
  quill::saver::ClockRandom random;
  SetTimer(nullptr, 0, static_cast<UINT>(seconds * 1000), &Shoot);
  return quill::program::RunPreview(reinterpret_cast<quill::platform::WindowHandle>(g_host), random,
                                    settings);
}
