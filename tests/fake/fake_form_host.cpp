/*
 * Plays the window for a form under test, holding the controls' state in memory and turning
 * simulated clicks, keys and timer ticks into FormHandler callbacks. Tests drive it from one side,
 * starting with Open, which binds the form; the form calls back from the other side, and each of
 * those calls is logged in calls before it takes effect. Closing has two steps: Close only records
 * the request, and Settle, run once a handler has returned, delivers OnClose and unbinds the form.
 * After that, further input is ignored.
 */
#include "fake/fake_form_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/utf8.h"

namespace quill::testing {

namespace {

using platform::ControlKind;

constexpr int kBackspace = 8;
// Pixels times 15 twips, the ratio at 96 dots per inch (1440 / 96): 45 for a frame edge, 285 for
// the title bar.
constexpr double kFrameTwips = 3 * 15;
constexpr double kTitleTwips = 19 * 15;

// Gives entries such as "SetEnabled(name,true)", with no blanks or quoting, so expectations must
// be spelt exactly that way.
std::string Call(std::string_view name, std::initializer_list<std::string> arguments) {
  std::string text(name);
  text += '(';
  bool first = true;
  for (const std::string& argument : arguments) {
    if (!first) text += ',';
    text += argument;
    first = false;
  }
  return text + ')';
}

// Default stream formatting drops trailing zeros and keeps six significant digits: 1200.0 becomes
// "1200", but 1234567 becomes "1.23457e+06".
std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string Bool(bool value) { return value ? "true" : "false"; }

// A UTF-16 code unit of the Basic Multilingual Plane as UTF-8.
std::string Utf8(int character) {
  std::string text;
  platform::AppendUtf8(text, static_cast<char32_t>(character));
  return text;
}

// UTF-8 continuation bytes (10xxxxxx) go first, then the lead byte, so the two bytes C3 A9 vanish
// as one character.
void EraseLastCharacter(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
}

}  // namespace

// The outer size adds both frame edges and, in height, the title bar: a client area of 3000 x 2000
// twips gives 3090 x 2375.
FakeFormHost::FakeFormHost(const platform::FormLayout& layout)
    : outerWidthTwips(layout.clientWidth + 2 * kFrameTwips),
      outerHeightTwips(layout.clientHeight + 2 * kFrameTwips + kTitleTwips),
      layout_(layout),
      caption_(layout.caption) {
  for (const platform::Control& control : layout) {
    ControlState state;
    state.text = std::string(control.text);
    state.enabled = !control.disabled;
    // Starts at the minimum because the default value may lie outside the bar's range.
    if (control.kind == ControlKind::HScrollBar) state.value = control.scroll.min;
    controls_.emplace(platform::ControlName(control), state);
  }
}

// An unknown name fails the test without stopping it; the empty control returned keeps the
// caller's reference valid.
const platform::Control& FakeFormHost::Layout(std::string_view control) const {
  const platform::Control* found = platform::FindControl(layout_, control);
  if (found == nullptr) {
    ADD_FAILURE() << "no control " << control << " in " << layout_.name;
    static const platform::Control none{};
    return none;
  }
  return *found;
}

// Looks up with find, so a misspelt name is reported rather than added as a new control. The
// placeholder is shared by all unknown names, so its contents mean nothing.
FakeFormHost::ControlState& FakeFormHost::Mutable(std::string_view control) {
  const auto found = controls_.find(control);
  if (found != controls_.end()) return found->second;
  ADD_FAILURE() << "no control " << control << " in " << layout_.name;
  static ControlState none;
  return none;
}

const FakeFormHost::ControlState& FakeFormHost::State(std::string_view control) const {
  return const_cast<FakeFormHost*>(this)->Mutable(control);
}

// Timers live in the same map as the controls, with enabled standing for running.
bool FakeFormHost::TimerRunning(std::string_view timer) const { return State(timer).enabled; }

// Bind comes before OnLoad so that the form can already call the host while loading. A form that
// closes itself in OnLoad gets OnClose from the first Settle and is never given focus or
// activated.
void FakeFormHost::Open(platform::FormHandler& form) {
  form_ = &form;
  form.Bind(this);
  form.OnLoad();
  Settle();
  if (closed_) return;
  // A focus the form set while loading holds; else the first control that takes it.
  if (focus_.empty() || !State(focus_).enabled) FocusNextFrom(-1);
  // Checked again because OnGotFocus, raised by the focus move above, may have asked to close.
  if (!closeRequested_) form.OnActivate();
  Settle();
}

// Does nothing unless a close is pending, and delivers OnClose once. The form is still bound
// during OnClose and can use the host there; only afterwards is it detached, which stops later
// events from reaching it.
void FakeFormHost::Settle() {
  if (!closeRequested_ || closed_ || form_ == nullptr) return;
  form_->OnClose();
  closed_ = true;
  form_->Bind(nullptr);
  form_ = nullptr;
}

// Moving to the control that already has the focus raises no OnGotFocus. A selection survives only
// on the control being entered.
void FakeFormHost::MoveFocus(std::string_view control) {
  if (focus_ == control) return;
  focus_ = std::string(control);
  for (auto& [name, state] : controls_) {
    if (name != control) state.selectedAll = false;
  }
  if (form_ != nullptr) form_->OnGotFocus(control);
}

// Searches forward in layout order and wraps round, trying the starting control last: with five
// controls, index 3 tries 4, 0, 1, 2, 3, and index -1 starts at 0. If none qualifies, the focus
// stays where it was.
void FakeFormHost::FocusNextFrom(int index) {
  const int count = static_cast<int>(layout_.controlCount);
  for (int step = 1; step <= count; ++step) {
    const platform::Control& control = layout_.controls[(index + step + count) % count];
    const std::string name = platform::ControlName(control);
    if (control.TakesFocus() && State(name).enabled) return MoveFocus(name);
  }
}

// The focus moves first, so OnGotFocus precedes OnClick. Press then tests the enabled state again,
// as the focus handler may have changed it.
void FakeFormHost::Click(std::string_view control) {
  if (closed_) return;
  if (!Mutable(control).enabled) return;
  if (Layout(control).TakesFocus()) MoveFocus(control);
  Press(control);
}

// The click without the focus move, which PressKey needs for default and cancel buttons. If a
// focus handler has already asked to close, the click is dropped and only the close is carried
// out.
void FakeFormHost::Press(std::string_view control) {
  if (closed_ || !Mutable(control).enabled) return;
  const platform::Control& layout = Layout(control);
  if (form_ != nullptr && !closeRequested_) {
    // Values change before OnClick, so the handler reads the new state.
    if (layout.kind == ControlKind::CheckBox) Mutable(control).value ^= 1;
    if (layout.kind == ControlKind::OptionButton) Choose(layout);
    form_->OnClick(control);
  }
  Settle();
}

// Clears the group before setting the chosen option, so the result is right even if
// SameOptionGroup counts an option as its own companion. The options cleared get no OnClick.
void FakeFormHost::Choose(const platform::Control& option) {
  for (const platform::Control& other : layout_) {
    if (platform::SameOptionGroup(option, other)) Mutable(platform::ControlName(other)).value = 0;
  }
  Mutable(platform::ControlName(option)).value = 1;
}

// For "&Save" both 's' and 'S' match. The first enabled match in layout order is clicked; disabled
// ones are passed over, so a later control with the same letter can answer.
bool FakeFormHost::PressMnemonic(char letter) {
  // The cast matters because std::tolower is undefined for negative values other than EOF, which a
  // plain char may hold.
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  for (const platform::Control& control : layout_) {
    if (control.kind != ControlKind::PushButton && control.kind != ControlKind::CheckBox &&
        control.kind != ControlKind::OptionButton) {
      continue;
    }
    const std::size_t mark = control.text.find('&');
    if (mark == std::string_view::npos || mark + 1 >= control.text.size() ||
        lower(control.text[mark + 1]) != lower(letter)) {
      continue;
    }
    const std::string name = platform::ControlName(control);
    if (!State(name).enabled) continue;
    Click(name);
    return true;
  }
  return false;
}

// Starts with a real click, so the form may see OnGotFocus and OnClick before any character. Key
// code 0 means that OnKeyDown is not raised for this text.
void FakeFormHost::Type(std::string_view control, std::string_view text) {
  Click(control);
  if (focus_ != control) return;  // a disabled box takes no keys
  for (const char c : text) PressKey(0, static_cast<unsigned char>(c));
}

// Sends Backspace until the box is empty; a selected text goes in one press. The closed_ test ends
// the loop if a handler closes the form midway.
void FakeFormHost::Erase(std::string_view control) {
  Click(control);
  if (focus_ != control) return;
  while (!closed_ && !State(control).text.empty()) PressKey(kBackspace, kBackspace);
}

// With keyPreview the form sees the key first and can swallow it by setting the code to 0. Enter
// and Esc are then spent on buttons and never reach TypeCharacter.
void FakeFormHost::PressKey(int keyCode, int character) {
  if (closed_ || form_ == nullptr) return;
  if (layout_.keyPreview && keyCode != 0) {
    int shift = 0;
    form_->OnKeyDown(keyCode, shift);
    if (keyCode == 0) return;  // nor does its character come
  }
  const platform::Control* focused = focus_.empty() ? nullptr : &Layout(focus_);
  const bool onButton = focused != nullptr && focused->kind == ControlKind::PushButton;
  // The dialog manager presses a button for Enter and Esc without moving the focus.
  const auto press = [this](auto matches) {
    for (const platform::Control& control : layout_) {
      if (matches(control)) return Press(platform::ControlName(control));
    }
  };
  if (keyCode == platform::kVkReturn) {
    // A focused button takes Enter ahead of the default one.
    if (onButton) return Press(focus_);
    return press([](const platform::Control& c) { return c.isDefault; });
  }
  if (keyCode == platform::kVkEscape) {
    return press([](const platform::Control& c) { return c.isCancel; });
  }
  if (keyCode == platform::kVkSpace && onButton) {
    // A button takes Space as it comes back up, after its character.
    if (character != 0) TypeCharacter(character);
    return Press(focus_);
  }
  if (character != 0) TypeCharacter(character);
  Settle();
}

// With keyPreview the form may replace the character or cancel it with 0 before the box sees it.
void FakeFormHost::TypeCharacter(int character) {
  if (layout_.keyPreview) {
    form_->OnKeyPress(character);
    if (character == 0) return;
  }
  if (focus_.empty() || Layout(focus_).kind != ControlKind::TextBox) return;
  ControlState& box = Mutable(focus_);
  if (!box.enabled) return;
  // Kept so that OnChange comes only when the text really differs: typing "a" over a selected "a"
  // raises nothing.
  const std::string before = box.text;
  if (box.selectedAll) box.text.clear();
  box.selectedAll = false;
  if (character == kBackspace) {
    // When a selection was just cleared, the text already differs from before and Backspace must
    // not delete more.
    if (box.text == before) EraseLastCharacter(box.text);
  } else {
    const int limit = Layout(focus_).maxLength;
    const std::string typed = Utf8(character);
    // The limit counts characters; the tests type those of one byte.
    if (limit == 0 || box.text.size() < static_cast<std::size_t>(limit)) box.text += typed;
  }
  if (box.text != before) form_->OnChange(focus_);
}

// The result tells whether the tick was delivered. The timer stays running afterwards, so it can
// fire repeatedly until the form disables it.
bool FakeFormHost::FireTimer(std::string_view timer) {
  if (closed_ || form_ == nullptr || !State(timer).enabled) return false;
  form_->OnTimer(timer);
  Settle();
  return true;
}

// Settles at once, unlike Close, which leaves that to whoever is driving the form.
void FakeFormHost::CloseFromOutside() {
  if (closed_) return;
  closeRequested_ = true;
  Settle();
}

std::string FakeFormHost::Text(std::string_view control) {
  calls.push_back(Call("Text", {std::string(control)}));
  return State(control).text;
}

// Raises OnChange even when the new text equals the old, so a form that sets the same box from its
// OnChange must guard against recursion.
void FakeFormHost::SetText(std::string_view control, std::string_view text) {
  calls.push_back(Call("SetText", {std::string(control), std::string(text)}));
  ControlState& state = Mutable(control);
  state.text = std::string(text);
  state.selectedAll = false;
  // As a text box reports any change of its text, the form's own included.
  if (Layout(control).kind == ControlKind::TextBox && form_ != nullptr) form_->OnChange(control);
}

bool FakeFormHost::Enabled(std::string_view control) {
  calls.push_back(Call("Enabled", {std::string(control)}));
  return State(control).enabled;
}

void FakeFormHost::SetEnabled(std::string_view control, bool enabled) {
  calls.push_back(Call("SetEnabled", {std::string(control), Bool(enabled)}));
  // Set before the focus search, which wraps round to this control and must find it disabled.
  Mutable(control).enabled = enabled;
  // The focus moves on from a control that can no longer take it.
  if (!enabled && focus_ == control) {
    const auto self = std::find_if(layout_.begin(), layout_.end(), [&](const auto& c) {
      return platform::ControlName(c) == control;
    });
    FocusNextFrom(static_cast<int>(self - layout_.begin()));
  }
}

int FakeFormHost::Value(std::string_view control) {
  calls.push_back(Call("Value", {std::string(control)}));
  return State(control).value;
}

// The value is normalised before it is compared, so no-op writes raise no event: 5 on a ticked
// check box becomes 1 and returns early, and 15 on a bar from 1 to 10 is compared as 10.
void FakeFormHost::SetValue(std::string_view control, int value) {
  calls.push_back(Call("SetValue", {std::string(control), std::to_string(value)}));
  const platform::Control& layout = Layout(control);
  ControlState& state = Mutable(control);
  if (layout.kind == ControlKind::CheckBox || layout.kind == ControlKind::OptionButton) {
    value = value != 0 ? 1 : 0;
  }
  if (layout.kind == ControlKind::HScrollBar) {
    value = std::clamp(value, layout.scroll.min, layout.scroll.max);
  }
  if (state.value == value) return;
  if (layout.kind == ControlKind::OptionButton && value != 0) {
    Choose(layout);
  } else {
    state.value = value;
  }
  // As when the user changes it.
  if (form_ == nullptr) return;
  if (layout.kind == ControlKind::CheckBox) form_->OnClick(control);
  // Only switching an option on counts as a click; clearing it is silent.
  if (layout.kind == ControlKind::OptionButton && value != 0) form_->OnClick(control);
  if (layout.kind == ControlKind::HScrollBar) form_->OnChange(control);
}

void FakeFormHost::SetFocus(std::string_view control) {
  calls.push_back(Call("SetFocus", {std::string(control)}));
  // A disabled control cannot take the focus; the request is dropped.
  if (Layout(control).TakesFocus() && State(control).enabled) MoveFocus(control);
}

// Only marks the text: the next typed character replaces it all, and the focus does not move.
void FakeFormHost::SelectAll(std::string_view control) {
  calls.push_back(Call("SelectAll", {std::string(control)}));
  Mutable(control).selectedAll = true;
}

void FakeFormHost::SetTimerEnabled(std::string_view timer, bool enabled) {
  calls.push_back(Call("SetTimerEnabled", {std::string(timer), Bool(enabled)}));
  Mutable(timer).enabled = enabled;
}

void FakeFormHost::SetCaption(std::string_view caption) {
  calls.push_back(Call("SetCaption", {std::string(caption)}));
  caption_ = std::string(caption);
}

void FakeFormHost::SetTopmost() {
  calls.push_back("SetTopmost");
  topmost_ = true;
}

::testing::AssertionResult FakeFormHost::CentredOn(double screenWidthTwips,
                                                   double screenHeightTwips) const {
  // Doubling the offset avoids a division: on a 15360-twip screen a 3090-wide window must have
  // left at 6135, as 12270 + 3090 = 15360.
  if (2 * leftTwips + outerWidthTwips == screenWidthTwips &&
      2 * topTwips + outerHeightTwips == screenHeightTwips) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "a window of " << outerWidthTwips << " x " << outerHeightTwips << " twips at "
         << leftTwips << "," << topTwips << " on a screen of " << screenWidthTwips << " x "
         << screenHeightTwips;
}

void FakeFormHost::Move(double left, double top) {
  calls.push_back(Call("Move", {Number(left), Number(top)}));
  leftTwips = left;
  topTwips = top;
}

double FakeFormHost::WidthTwips() {
  calls.push_back("WidthTwips");
  return outerWidthTwips;
}

double FakeFormHost::HeightTwips() {
  calls.push_back("HeightTwips");
  return outerHeightTwips;
}

// The calling handler runs to its end with the host still bound; the form is let go at the next
// Settle.
void FakeFormHost::Close() {
  calls.push_back("Close");
  closeRequested_ = true;
}

// The log puts the title before the text, the reverse of the parameters. onMessageBox runs while
// the box counts as open, so a test can act at that moment, even closing the form; hence the
// checks before OnActivate.
void FakeFormHost::ShowMessageBox(std::string_view text, std::string_view title) {
  calls.push_back(Call("ShowMessageBox", {std::string(title), std::string(text)}));
  // The box takes the focus while it is up; the window gets it back as it reactivates.
  const std::string focused = focus_;
  // Emptying the focus also makes the later MoveFocus see a change and raise OnGotFocus again.
  focus_.clear();
  if (onMessageBox) onMessageBox(std::string(text), std::string(title));
  if (!focused.empty()) MoveFocus(focused);
  if (form_ != nullptr && !closeRequested_) form_->OnActivate();
}

}  // namespace quill::testing
