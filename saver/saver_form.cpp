#include "saver/saver_form.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/dword_halves.h"
#include "platform/failure.h"
#include "platform/win32_numbers.h"

namespace quill::saver {

namespace {

// A jump of more than this many pixels along either axis ends the saver.
constexpr int kJumpPixels = 2;

// Holds a flag raised for as long as the scope runs, however it leaves.
class RaisedFlag {
 public:
  explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~RaisedFlag() { flag_ = false; }
  RaisedFlag(const RaisedFlag&) = delete;
  RaisedFlag& operator=(const RaisedFlag&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void SaverForm::OnActivate() {
  activeSinceResume_ = true;
  if (!FirstActivate) return;
  FirstActivate = false;
  for (FishModel* fish : fish_) fish->InitFish();
  OnTimer();
}

void SaverForm::OnTimer() {
  if (stepping_) return;
  {
    const RaisedFlag stepping(stepping_);
    // A copy: a change of monitors handled while a fish yields replaces the list.
    const std::vector<FishModel*> fish = fish_;
    for (FishModel* model : fish) {
      if (std::find(fish_.begin(), fish_.end(), model) != fish_.end()) model->MoveFish();
    }
  }
  if (std::exchange(disturbedInStep_, false)) OnDisturbance();
}

void SaverForm::AfterDisplayChange() { mouseRef_.reset(); }

void SaverForm::ReplaceFish(std::vector<FishModel*> fish, const std::vector<bool>& layOutAnew) {
  for (FishModel* model : fish) model->SetStepsPerMove(power_.StepsPerTick());
  for (std::size_t i = 0; i < fish.size(); ++i) {
    if (!FirstActivate && i < layOutAnew.size() && layOutAnew[i]) fish[i]->InitFish();
  }
  fish_ = std::move(fish);
  mouseRef_.reset();
}

void SaverForm::OnPowerBroadcast(const platform::PowerBroadcast& broadcast) {
  // Asleep, the computer may have had its pointer moved, or the monitors changed.
  if (power_.Follow(broadcast, ports_.window, fish_).resumed) mouseRef_.reset();
}

void SaverForm::OnDisturbance() {
  if (endingSaver_) {
    ports_.forms.BringForward();
    return;
  }
  mouseRef_.reset();
  if (stepping_) {
    disturbedInStep_ = true;
    return;
  }
  EndSaver();
}

void SaverForm::OnPointerJumped() {
  if (!endingSaver_) OnDisturbance();
}

void SaverForm::OnMouseMove(const platform::PointerMove& pointer) {
  if (endingSaver_) return;
  const DesktopPoint now{pointer.DesktopX(), pointer.DesktopY()};
  // A jump the system made, moving the pointer into a changed display
  // before the saver heard of the change, is no input: the windows judge it.
  const bool jumped = mouseRef_ && (std::abs(now.x - mouseRef_->x) > kJumpPixels ||
                                    std::abs(now.y - mouseRef_->y) > kJumpPixels);
  mouseRef_ = now;
  if (jumped) ports_.window.HoldJump();
}

void SaverForm::OnDeactivatedByOtherProgram() {
  // Before the first activation the saver is still coming up. Resumed with
  // another program in front (a Cancel or the prompt's timeout while it
  // held the foreground), the saver swims on: it lost nothing new, and
  // reopening the prompt at once would loop. The next key or move opens it.
  if (FirstActivate || !activeSinceResume_) return;
  OnDisturbance();
}

void SaverForm::OnWinHook1(platform::WindowHandle, std::uint32_t& message, std::uint32_t wParam,
                           std::uint32_t lParam, std::int16_t& noDefault) {
  // The request to start a screen saver; and the task list, which the same
  // number once named here, as the saver must not let it open either.
  if (message == platform::kWmSysCommand &&
      (wParam == platform::kScScreenSave || wParam == platform::kScTaskList)) {
    noDefault = -1;
    message = 0;
  }
  if (message == platform::kWmHotKey) {
    const platform::DwordHalves keys = platform::SplitDword(lParam);
    if (keys.low == platform::kModControl && keys.high == platform::kVkEscape) {
      noDefault = -1;
      message = 0;
      // Never while a prompt or notice is up: the remembered window is the
      // saver itself, and raising it would hide the form it waits for.
      if (!endingSaver_) ports_.system.SetForegroundWindow(LastForeground);
    }
  }
}

void SaverForm::OnWinHook2(platform::WindowHandle, std::uint32_t&, std::uint32_t wParam,
                           std::uint32_t, std::int16_t&) {
  if (platform::SplitDword(wParam).low == 0) return;
  if (const platform::WindowHandle foreground = ports_.system.GetForegroundWindow()) {
    LastForeground = foreground;
  }
}

void SaverForm::EndSaver() {
  if (endingSaver_) return;
  const RaisedFlag ending(endingSaver_);
  ports_.window.SetTimerEnabled(false);
  try {
    lock_.UnhideCursor();
    if (!values_.settings.PWProtected) {
      lock_.RestoreSystem();
      ports_.system.EndProgram();
    }
    // No saver window takes input while the prompt or the notice is up, so
    // a click on any monitor cannot raise one over them.
    ports_.window.Disable();
    values_.PromptResult = password::kPromptNone;
    ports_.forms.ShowModal(platform::Form::PasswordPrompt);
    switch (values_.PromptResult) {
      case password::kPromptCancelled:
        Resume();
        return;
      case password::kPromptWrong:
        ports_.forms.ShowModal(platform::Form::WrongPasswordNotice);
        Resume();
        return;
      default:  // accepted, or an outcome nobody set
        lock_.RestoreSystem();
        ports_.system.EndProgram();
    }
  } catch (const platform::Failure& failure) {
    // The saver goes on running, as after a cancelled prompt.
    platform::ReportFailure(failure);
    Resume();
  }
}

void SaverForm::Resume() {
  activeSinceResume_ = false;
  ports_.window.Enable();
  ports_.window.SetWindowPosTopmost();
  lock_.HideCursor();
  ports_.window.SetTimerEnabled(true);
}

}  // namespace quill::saver
