#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms.h"
#include "platform/profile_file.h"
#include "platform/random_source.h"
#include "platform/saver_view.h"
#include "platform/saver_window.h"
#include "platform/screen.h"
#include "platform/system.h"

namespace quill::testing {

// Thrown by EndProgram(), so a test sees where the program would have ended.
struct ProgramEnded {};

// Stands in for every platform interface at once. Each call is appended to
// `calls` as text, in order, and answered from the values a test sets.
class FakePlatform : public platform::Screen,
                     public platform::RandomSource,
                     public platform::SaverView,
                     public platform::SaverWindow,
                     public platform::ProfileFile,
                     public platform::System,
                     public platform::Forms {
 public:
  // Screen: 640 x 480 pixels at 15 twips per pixel unless a test says otherwise.
  double widthTwips = 9600;
  double heightTwips = 7200;
  double twipsPerPixelX = 15;
  double twipsPerPixelY = 15;

  // Random numbers handed out in order; Rnd() fails the test when they run out.
  std::deque<double> randoms;

  // Image heights: by default the height of the cell last set, from the
  // sprite-sheet sizes; a test may fix them instead.
  std::map<int, double> imageHeights;

  // Profile file contents: file -> section -> key -> value, as GetString sees
  // them. A file exists when it has an entry.
  std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> profile;
  // Files that can be neither written nor created, as in a folder the user may not write.
  std::set<std::string> unwritable;
  // Files that exist but that this user may not read (another owner's): they
  // read as empty and take no write.
  std::set<std::string> unreadable;

  // Runs inside Yield(), to stand for events dispatched there.
  std::function<void()> onYield;

  // System.
  bool anotherInstance = false;
  std::string commandLine;
  std::string programDirectory = "C:\\Savers";
  std::string userDataDirectory = "C:\\Users\\pat\\AppData\\Roaming";
  std::uint32_t version = 0x0A280105;  // an NT-family value: bit 31 clear
  int cursorCount = 0;
  // Runs inside HoldJump(), to stand for the verdict of the next look.
  std::function<void()> onHoldJump;
  platform::WindowHandle foreground = 0;
  // Windows that exist, for IsWindow.
  std::set<platform::WindowHandle> windows;

  static constexpr platform::WindowHandle kSaverHandle = 0x5A7E;

  // Runs inside ShowModal(), to stand for what the dialog does before it closes.
  std::function<void(platform::Form)> onShowModal;

  // Calls, named by their text up to "(", that throw platform::Failure instead.
  std::set<std::string> failing;

  std::vector<std::string> calls;

  // Calls whose text starts with prefix, in order.
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const;

  double WidthTwips() override;
  double HeightTwips() override;
  double TwipsPerPixelX() override;
  double TwipsPerPixelY() override;

  void Randomize() override;
  double Rnd() override;

  void SetPicture(int image, int sheet, int cell) override;
  double ImageHeightTwips(int image) override;
  void MoveImage(int image, std::int32_t leftTwips, std::int32_t topTwips) override;
  void ShowImage(int image) override;
  void SetTimerInterval(int milliseconds) override;
  void Yield() override;

  platform::WindowHandle Handle() override;
  void SetWindowPosTopmost() override;
  void SetHookEnabled(platform::Hook hook, bool enabled) override;
  void SetTimerEnabled(bool enabled) override;
  void SetAsleep(bool asleep) override;
  void Enable() override;
  void Disable() override;
  void HoldJump() override;
  void Unload() override;

  bool AnotherInstanceRunning() override;
  std::string CommandLine() override;
  std::string ProgramDirectory() override;
  std::string UserDataDirectory() override;
  [[noreturn]] void EndProgram() override;
  std::uint32_t GetVersion() override;
  void SystemParametersInfoA(unsigned action, int uiParam) override;
  void RegisterHotKey(platform::WindowHandle window, int id, unsigned modifiers,
                      unsigned virtualKey) override;
  int ShowCursor(bool show) override;
  platform::WindowHandle GetForegroundWindow() override;
  bool IsWindow(platform::WindowHandle window) override;
  void SetForegroundWindow(platform::WindowHandle window) override;
  void SetTaskSwitchGuard(bool on) override;

  void ShowModal(platform::Form form) override;
  void SetOuterOwner(platform::WindowHandle window) override;
  void BringForward() override;

  std::string GetString(const std::string& file, const std::string& section, const std::string& key,
                        std::size_t bufferSize) override;
  bool WriteString(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) override;
  bool FileReadable(const std::string& file) override;
  bool CopyFileBytes(const std::string& from, const std::string& to) override;
  void RemoveFile(const std::string& file) override;

 private:
  // Records a call and throws if a test made it fail.
  void Record(const std::string& call);

  std::map<int, std::pair<int, int>> pictures_;  // image -> sheet, cell
};

}  // namespace quill::testing
