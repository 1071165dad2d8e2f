#include "fake/fake_platform.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "saver/sprite_sheets.h"

namespace quill::testing {

namespace {

std::string Join(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += ',';
    text += part;
  }
  return text;
}

const char* Name(bool value) { return value ? "true" : "false"; }

const char* Name(platform::Hook hook) {
  return hook == platform::Hook::WinHook1 ? "WinHook1" : "WinHook2";
}

const char* Name(platform::Form form) {
  switch (form) {
    case platform::Form::Setup:
      return "Setup";
    case platform::Form::ChangePassword:
      return "ChangePassword";
    case platform::Form::PasswordPrompt:
      return "PasswordPrompt";
    case platform::Form::WrongPasswordNotice:
      return "WrongPasswordNotice";
    case platform::Form::About:
      return "About";
  }
  return "?";
}

}  // namespace

void FakePlatform::Record(const std::string& call) {
  calls.push_back(call);
  if (failing.count(call.substr(0, call.find('('))) != 0) throw platform::Failure(call);
}

std::vector<std::string> FakePlatform::CallsStartingWith(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const std::string& call : calls) {
    if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
  }
  return found;
}

double FakePlatform::WidthTwips() {
  calls.push_back("WidthTwips");
  return widthTwips;
}

double FakePlatform::HeightTwips() {
  calls.push_back("HeightTwips");
  return heightTwips;
}

double FakePlatform::TwipsPerPixelX() {
  calls.push_back("TwipsPerPixelX");
  return twipsPerPixelX;
}

double FakePlatform::TwipsPerPixelY() {
  calls.push_back("TwipsPerPixelY");
  return twipsPerPixelY;
}

void FakePlatform::Randomize() { calls.push_back("Randomize"); }

double FakePlatform::Rnd() {
  calls.push_back("Rnd");
  if (randoms.empty()) {
    ADD_FAILURE() << "Rnd() called with no random number left";
    return 0;
  }
  const double value = randoms.front();
  randoms.pop_front();
  return value;
}

void FakePlatform::SetPicture(int image, int sheet, int cell) {
  calls.push_back("SetPicture(" +
                  Join({std::to_string(image), std::to_string(sheet), std::to_string(cell)}) + ")");
  pictures_[image] = {sheet, cell};
}

double FakePlatform::ImageHeightTwips(int image) {
  calls.push_back("ImageHeightTwips(" + std::to_string(image) + ")");
  if (auto fixed = imageHeights.find(image); fixed != imageHeights.end()) return fixed->second;
  auto picture = pictures_.find(image);
  if (picture == pictures_.end()) return saver::kDesignImageSizeTwips.height;
  return saver::CellSizeTwips(picture->second.first, picture->second.second).height;
}

void FakePlatform::MoveImage(int image, std::int32_t leftTwips, std::int32_t topTwips) {
  calls.push_back(
      "MoveImage(" +
      Join({std::to_string(image), std::to_string(leftTwips), std::to_string(topTwips)}) + ")");
}

void FakePlatform::ShowImage(int image) {
  calls.push_back("ShowImage(" + std::to_string(image) + ")");
}

void FakePlatform::SetTimerInterval(int milliseconds) {
  calls.push_back("SetTimerInterval(" + std::to_string(milliseconds) + ")");
}

void FakePlatform::Yield() {
  calls.push_back("Yield");
  if (onYield) onYield();
}

std::string FakePlatform::GetString(const std::string& file, const std::string& section,
                                    const std::string& key, std::size_t bufferSize) {
  calls.push_back("GetString(" + Join({file, section, key, std::to_string(bufferSize)}) + ")");
  std::string value;
  if (auto f = profile.find(file); f != profile.end() && unreadable.count(file) == 0) {
    if (auto s = f->second.find(section); s != f->second.end()) {
      if (auto k = s->second.find(key); k != s->second.end()) value = k->second;
    }
  }
  if (bufferSize == 0) return {};
  return value.substr(0, bufferSize - 1);
}

bool FakePlatform::WriteString(const std::string& file, const std::string& section,
                               const std::string& key, const std::string& value) {
  calls.push_back("WriteString(" + Join({file, section, key, value}) + ")");
  if (unwritable.count(file) != 0 || unreadable.count(file) != 0) return false;
  profile[file][section][key] = value;
  return true;
}

bool FakePlatform::FileReadable(const std::string& file) {
  calls.push_back("FileReadable(" + file + ")");
  return profile.count(file) != 0 && unreadable.count(file) == 0;
}

bool FakePlatform::CopyFileBytes(const std::string& from, const std::string& to) {
  calls.push_back("CopyFileBytes(" + Join({from, to}) + ")");
  if (unwritable.count(to) != 0 || profile.count(to) != 0 ||
      (!from.empty() && unreadable.count(from) != 0)) {
    return false;
  }
  const auto source = profile.find(from);
  profile[to] = source == profile.end() ? decltype(source->second){} : source->second;
  return true;
}

void FakePlatform::RemoveFile(const std::string& file) {
  calls.push_back("RemoveFile(" + file + ")");
  profile.erase(file);
}

platform::WindowHandle FakePlatform::Handle() {
  Record("Handle");
  return kSaverHandle;
}

void FakePlatform::SetWindowPosTopmost() { Record("SetWindowPosTopmost"); }

void FakePlatform::HoldJump() {
  Record("HoldJump");
  if (onHoldJump) onHoldJump();
}

void FakePlatform::SetHookEnabled(platform::Hook hook, bool enabled) {
  Record(std::string("SetHookEnabled(") + Name(hook) + "," + Name(enabled) + ")");
}

void FakePlatform::SetTimerEnabled(bool enabled) {
  Record(std::string("SetTimerEnabled(") + Name(enabled) + ")");
}

void FakePlatform::SetAsleep(bool asleep) {
  Record(std::string("SetAsleep(") + Name(asleep) + ")");
}

void FakePlatform::Enable() { Record("Enable"); }
void FakePlatform::Disable() { Record("Disable"); }

void FakePlatform::Unload() { Record("Unload"); }

bool FakePlatform::AnotherInstanceRunning() {
  Record("AnotherInstanceRunning");
  return anotherInstance;
}

std::string FakePlatform::CommandLine() {
  Record("CommandLine");
  return commandLine;
}

std::string FakePlatform::ProgramDirectory() {
  Record("ProgramDirectory");
  return programDirectory;
}

std::string FakePlatform::UserDataDirectory() {
  Record("UserDataDirectory");
  return userDataDirectory;
}

void FakePlatform::EndProgram() {
  calls.push_back("EndProgram");
  throw ProgramEnded{};
}

std::uint32_t FakePlatform::GetVersion() {
  Record("GetVersion");
  return version;
}

void FakePlatform::SystemParametersInfoA(unsigned action, int uiParam) {
  Record("SystemParametersInfoA(" + Join({std::to_string(action), std::to_string(uiParam)}) + ")");
}

void FakePlatform::RegisterHotKey(platform::WindowHandle window, int id, unsigned modifiers,
                                  unsigned virtualKey) {
  Record("RegisterHotKey(" +
         Join({std::to_string(window), std::to_string(id), std::to_string(modifiers),
               std::to_string(virtualKey)}) +
         ")");
}

int FakePlatform::ShowCursor(bool show) {
  cursorCount += show ? 1 : -1;
  Record(std::string("ShowCursor(") + Name(show) + ")");
  return cursorCount;
}

bool FakePlatform::IsWindow(platform::WindowHandle window) {
  Record("IsWindow(" + std::to_string(window) + ")");
  return windows.count(window) != 0;
}

platform::WindowHandle FakePlatform::GetForegroundWindow() {
  Record("GetForegroundWindow");
  return foreground;
}

void FakePlatform::SetForegroundWindow(platform::WindowHandle window) {
  Record("SetForegroundWindow(" + std::to_string(window) + ")");
}

void FakePlatform::SetTaskSwitchGuard(bool on) {
  Record(std::string("SetTaskSwitchGuard(") + Name(on) + ")");
}

void FakePlatform::ShowModal(platform::Form form) {
  Record(std::string("ShowModal(") + Name(form) + ")");
  if (onShowModal) onShowModal(form);
}

void FakePlatform::BringForward() { Record("BringForward"); }

void FakePlatform::SetOuterOwner(platform::WindowHandle window) {
  Record("SetOuterOwner(" + std::to_string(window) + ")");
}

}  // namespace quill::testing
