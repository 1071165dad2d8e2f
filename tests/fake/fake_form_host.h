#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/form_host.h"
#include "platform/form_layout.h"

namespace quill::testing {

// A form's window without a window: the layout's controls in memory, driven
// the way a user drives the real one. Every call the form makes is appended
// to `calls` as text, in order; reads included.
class FakeFormHost final : public platform::FormHost {
 public:
  struct ControlState {
    std::string text;
    bool enabled = true;
    int value = 0;
    bool selectedAll = false;  // typing replaces the whole text
  };

  explicit FakeFormHost(const platform::FormLayout& layout);

  // Outer size, frame and title bar included; by default the client area
  // with a 3-pixel frame and a 19-pixel title bar at 15 twips per pixel.
  double outerWidthTwips;
  double outerHeightTwips;
  double leftTwips = 0;
  double topTwips = 0;

  // Runs inside MessageBox, standing for the user reading it; it is then dismissed.
  std::function<void(const std::string& text, const std::string& title)> onMessageBox;

  // Binds the form and runs OnLoad; unless the form closed there, the window
  // shows: the focus goes to the first enabled control that takes it, then OnActivate.
  void Open(platform::FormHandler& form);

  // A mouse click: the focus moves to the control, then its click handler runs.
  void Click(std::string_view control);
  // Clicks into a text box and types text there, one key per character.
  void Type(std::string_view control, std::string_view text);
  // Clicks into a text box and erases its text with Backspace.
  void Erase(std::string_view control);
  // One key as the keyboard sends it: the key down, then its character (0: none).
  // Enter presses the focused button or else the default one, Esc the cancel
  // button, Space the focused button; characters go into the focused text box.
  void PressKey(int keyCode, int character);
  // Alt and a letter: clicks the enabled button, check box or option button
  // whose text marks that letter with "&" (any case); false when none does.
  bool PressMnemonic(char letter);
  // The timer's interval has run out; false when the timer is not running.
  bool FireTimer(std::string_view timer);
  // The window is closed from outside its own buttons.
  void CloseFromOutside();

  bool closed() const { return closed_; }
  const platform::FormLayout& layout() const { return layout_; }
  const std::string& focus() const { return focus_; }
  const std::string& caption() const { return caption_; }
  bool topmost() const { return topmost_; }
  bool TimerRunning(std::string_view timer) const;
  // Passes when the window's outer rectangle lies centred on a screen of that
  // size, where CenterForm puts it; the message says where it lies instead.
  ::testing::AssertionResult CentredOn(double screenWidthTwips, double screenHeightTwips) const;
  const ControlState& State(std::string_view control) const;

  std::vector<std::string> calls;

  std::string Text(std::string_view control) override;
  void SetText(std::string_view control, std::string_view text) override;
  bool Enabled(std::string_view control) override;
  void SetEnabled(std::string_view control, bool enabled) override;
  int Value(std::string_view control) override;
  void SetValue(std::string_view control, int value) override;
  void SetFocus(std::string_view control) override;
  void SelectAll(std::string_view control) override;
  void SetTimerEnabled(std::string_view timer, bool enabled) override;
  void SetCaption(std::string_view caption) override;
  void SetTopmost() override;
  void Move(double leftTwips, double topTwips) override;
  double WidthTwips() override;
  double HeightTwips() override;
  void Close() override;
  void ShowMessageBox(std::string_view text, std::string_view title) override;

 private:
  const platform::Control& Layout(std::string_view control) const;
  ControlState& Mutable(std::string_view control);
  // Moves the focus where the window system would, telling the form.
  void MoveFocus(std::string_view control);
  // To the first enabled control after layout row `index` that takes the focus, wrapping round.
  void FocusNextFrom(int index);
  // The control's click without a move of the focus, as Enter, Esc and Space press a button.
  void Press(std::string_view control);
  void TypeCharacter(int character);
  // Ticks an option button and clears the others of its group.
  void Choose(const platform::Control& option);
  // After each event: a close the form asked for happens now.
  void Settle();

  const platform::FormLayout& layout_;
  std::map<std::string, ControlState, std::less<>> controls_;
  platform::FormHandler* form_ = nullptr;
  std::string focus_;
  std::string caption_;
  bool topmost_ = false;
  bool closeRequested_ = false;
  bool closed_ = false;
};

}  // namespace quill::testing
