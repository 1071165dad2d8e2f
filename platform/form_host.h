#pragma once

#include <string>
#include <string_view>

#include "platform/win32_numbers.h"

namespace quill::platform {

// What a form's handlers may do to their own window. Controls are named as
// in the form's layout ("txtOld", "imgRedTop(3)"); texts are UTF-8.
class FormHost {
 public:
  virtual ~FormHost() = default;

  virtual std::string Text(std::string_view control) = 0;
  virtual void SetText(std::string_view control, std::string_view text) = 0;
  virtual bool Enabled(std::string_view control) = 0;
  virtual void SetEnabled(std::string_view control, bool enabled) = 0;
  // A check box's state (0 clear, 1 ticked) or a scroll bar's position. A
  // change reaches the form as the user's would: a check box's click, a scroll bar's change.
  virtual int Value(std::string_view control) = 0;
  virtual void SetValue(std::string_view control, int value) = 0;
  virtual void SetFocus(std::string_view control) = 0;
  // Selects the whole text of a text box, so that typing replaces it.
  virtual void SelectAll(std::string_view control) = 0;
  // Enabling starts the interval afresh.
  virtual void SetTimerEnabled(std::string_view timer, bool enabled) = 0;

  virtual void SetCaption(std::string_view caption) = 0;
  // Above every window that is not topmost, from now on; neither moves nor resizes.
  virtual void SetTopmost() = 0;
  // Outer window position and size, frame and title bar included, in twips.
  virtual void Move(double leftTwips, double topTwips) = 0;
  virtual double WidthTwips() = 0;
  virtual double HeightTwips() = 0;
  // Ends the form once the running handler returns: OnClose follows, then the window goes.
  virtual void Close() = 0;

  // A modal message box with the stop icon and one OK button. "\r" starts a new line.
  virtual void ShowMessageBox(std::string_view text, std::string_view title) = 0;
};

// A form's behaviour: the handlers of its window's events. The engine binds
// the window before OnLoad and unbinds it after OnClose.
class FormHandler {
 public:
  virtual ~FormHandler() = default;

  // Before the window first shows.
  virtual void OnLoad() {}
  // Each time the window becomes the active one.
  virtual void OnActivate() {}
  virtual void OnClick(std::string_view /*control*/) {}
  virtual void OnChange(std::string_view /*control*/) {}
  virtual void OnGotFocus(std::string_view /*control*/) {}
  virtual void OnTimer(std::string_view /*timer*/) {}
  // With key preview only, before the focused control sees the key: a key
  // code (a virtual key) or character set to 0 is dropped. shift: 1 Shift, 2 Ctrl, 4 Alt.
  virtual void OnKeyDown(int& /*keyCode*/, int& /*shift*/) {}
  virtual void OnKeyPress(int& /*character*/) {}
  // However the form ends.
  virtual void OnClose() {}

  void Bind(FormHost* window) { window_ = window; }

 protected:
  FormHost& Window() { return *window_; }

 private:
  FormHost* window_ = nullptr;
};

}  // namespace quill::platform
