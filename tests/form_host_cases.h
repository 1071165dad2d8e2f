#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/form_host.h"
#include "platform/form_layout.h"
#include "platform/win32_numbers.h"

namespace quill::testing {

// The focus, the keys that press buttons and the typing into a text box, as
// Windows' dialog manager and controls handle them: the fake form host and
// the Win32 forms engine must do the same.

// One key as the keyboard sends it: the key down, the character it makes
// (0: none, or one the dialog manager takes the key for), the key up. A key
// code of 0 stands for the character alone; with Alt held, the character is
// a mnemonic.
struct Keystroke {
  int keyCode;
  int character;
  bool alt = false;
};

inline constexpr int kBackspace = 8;
inline constexpr Keystroke kEnter{platform::kVkReturn, '\r'};
inline constexpr Keystroke kEscape{platform::kVkEscape, 0x1B};
inline constexpr Keystroke kSpace{platform::kVkSpace, ' '};
inline constexpr Keystroke kBackspaceKey{kBackspace, kBackspace};
constexpr Keystroke Char(char c) { return {0, static_cast<unsigned char>(c)}; }
constexpr Keystroke Alt(char c) { return {0, static_cast<unsigned char>(c), true}; }

// Two boxes, with a label between them, and three buttons, in focus order.
inline constexpr platform::Control kKeysControls[] = {
    platform::TextBox("txtFirst", {120, 120, 1500, 285}),
    platform::Label("Label1", {120, 480, 1500, 195}, "Between"),
    platform::TextBox("txtSecond", {120, 720, 1500, 285}),
    platform::PushButton("cmdOK", {1800, 120, 855, 375}, "OK").Default(),
    platform::PushButton("cmdOther", {1800, 600, 855, 375}, "Other"),
    platform::PushButton("cmdCancel", {1800, 1080, 855, 375}, "Cancel").Cancel(),
};
inline constexpr platform::FormLayout kKeysLayout =
    platform::Window("frmKeys", platform::WindowFrame::FixedDialog, 2800, 1600)
        .Controls(kKeysControls);
inline constexpr platform::FormLayout kPreviewedKeysLayout =
    platform::Window("frmPreviewedKeys", platform::WindowFrame::FixedDialog, 2800, 1600)
        .KeyPreview()
        .Controls(kKeysControls);

// Two groups of option buttons, a frame's and the window's, a check box and
// two buttons, each with a mnemonic.
inline constexpr platform::Control kChoicesControls[] = {
    platform::Frame("fraSpeed", {120, 120, 1500, 900}, "Speed"),
    platform::OptionButton("optSlow", {120, 240, 1200, 255}, "&Slow").In("fraSpeed"),
    platform::OptionButton("optFast", {120, 540, 1200, 255}, "&Fast").In("fraSpeed"),
    platform::OptionButton("optLeft", {120, 1140, 1200, 255}, "&Left"),
    platform::OptionButton("optRight", {120, 1440, 1200, 255}, "&Right"),
    platform::CheckBox("chkSound", {120, 1740, 1500, 255}, "S&ound"),
    platform::PushButton("cmdOK", {1800, 120, 855, 375}, "&OK").Default(),
    platform::PushButton("cmdCancel", {1800, 600, 855, 375}, "&Cancel").Cancel(),
};
inline constexpr platform::FormLayout kChoicesLayout =
    platform::Window("frmChoices", platform::WindowFrame::FixedDialog, 2800, 2200)
        .Controls(kChoicesControls);

struct FormHostCase {
  const char* name;
  const platform::FormLayout* layout;
  // The form's own calls as it loads, and on a change of a control.
  std::function<void(platform::FormHost&)> onLoad;
  std::function<void(platform::FormHost&, std::string_view control)> onChange;
  std::vector<Keystroke> keys;
  // What reaches the form, then the closed-from-outside that ends each case:
  // the text of each box as the form closes.
  std::vector<std::string> log;
};

// A form that writes down what reaches it: "focus X", "click X", "change X",
// "down 13", "char 120" and, as it closes, "txtFirst=..." for each text box
// and "optSlow=1" for each option button and check box.
class RecordingForm final : public platform::FormHandler {
 public:
  explicit RecordingForm(const FormHostCase& c) : case_(c) {}

  std::vector<std::string> log;
  // Runs at the first activation, once the window shows.
  std::function<void()> onShown;

  void OnLoad() override {
    if (case_.onLoad) case_.onLoad(Window());
  }
  void OnActivate() override {
    if (shown_) return;
    shown_ = true;
    if (onShown) onShown();
  }
  void OnClick(std::string_view control) override { Record("click", control); }
  void OnChange(std::string_view control) override {
    Record("change", control);
    if (case_.onChange) case_.onChange(Window(), control);
  }
  void OnGotFocus(std::string_view control) override { Record("focus", control); }
  void OnKeyDown(int& keyCode, int&) override { Record("down", std::to_string(keyCode)); }
  void OnKeyPress(int& character) override { Record("char", std::to_string(character)); }
  void OnClose() override {
    for (const platform::Control& control : *case_.layout) {
      const std::string name = platform::ControlName(control);
      if (control.kind == platform::ControlKind::TextBox) {
        log.push_back(name + "=" + Window().Text(name));
      } else if (control.kind == platform::ControlKind::OptionButton ||
                 control.kind == platform::ControlKind::CheckBox) {
        log.push_back(name + "=" + std::to_string(Window().Value(name)));
      }
    }
  }

 private:
  void Record(const char* event, std::string_view what) {
    log.push_back(std::string(event) + " " + std::string(what));
  }

  const FormHostCase& case_;
  bool shown_ = false;
};

inline const std::vector<FormHostCase> kFormHostCases = {
    {"FocusStartsInTheFirstEnabledControl",
     &kKeysLayout,
     [](platform::FormHost& w) { w.SetEnabled("txtFirst", false); },
     nullptr,
     {},
     {"focus txtSecond", "txtFirst=", "txtSecond="}},
    {"FocusSetWhileLoadingHoldsWhenTheWindowShows",
     &kKeysLayout,
     [](platform::FormHost& w) { w.SetFocus("txtSecond"); },
     nullptr,
     {Char('x')},
     {"focus txtSecond", "change txtSecond", "txtFirst=", "txtSecond=x"}},
    {"FocusRequestForADisabledControlIsDropped",
     &kKeysLayout,
     [](platform::FormHost& w) {
       w.SetEnabled("txtSecond", false);
       w.SetFocus("txtSecond");
     },
     nullptr,
     {Char('x')},
     {"focus txtFirst", "change txtFirst", "txtFirst=x", "txtSecond="}},
    {"DisablingTheFocusedBoxMovesTheFocusOn",
     &kKeysLayout,
     nullptr,
     [](platform::FormHost& w, std::string_view control) {
       if (control == "txtFirst") w.SetEnabled("txtFirst", false);
     },
     {Char('x'), Char('y')},
     {"focus txtFirst", "change txtFirst", "focus txtSecond", "change txtSecond", "txtFirst=x",
      "txtSecond=y"}},
    {"EnterInABoxPressesTheDefaultButton",
     &kKeysLayout,
     nullptr,
     nullptr,
     {Char('x'), kEnter},
     {"focus txtFirst", "change txtFirst", "click cmdOK", "txtFirst=x", "txtSecond="}},
    {"EnterOnAnotherButtonPressesThatOne",
     &kKeysLayout,
     [](platform::FormHost& w) { w.SetFocus("cmdOther"); },
     nullptr,
     {kEnter},
     {"focus cmdOther", "click cmdOther", "txtFirst=", "txtSecond="}},
    {"EnterWithTheDefaultButtonDisabledPressesNothing",
     &kKeysLayout,
     [](platform::FormHost& w) { w.SetEnabled("cmdOK", false); },
     nullptr,
     {kEnter},
     {"focus txtFirst", "txtFirst=", "txtSecond="}},
    {"EscPressesTheCancelButton",
     &kKeysLayout,
     [](platform::FormHost& w) { w.SetFocus("cmdOther"); },
     nullptr,
     {kEscape},
     {"focus cmdOther", "click cmdCancel", "txtFirst=", "txtSecond="}},
    {"SpaceOnAButtonPressesIt",
     &kKeysLayout,
     [](platform::FormHost& w) { w.SetFocus("cmdOther"); },
     nullptr,
     {kSpace},
     {"focus cmdOther", "click cmdOther", "txtFirst=", "txtSecond="}},
    {"SpaceInABoxIsTyped",
     &kKeysLayout,
     nullptr,
     nullptr,
     {Char('a'), kSpace},
     {"focus txtFirst", "change txtFirst", "change txtFirst", "txtFirst=a ", "txtSecond="}},
    {"TypingReplacesTheSelection",
     &kKeysLayout,
     [](platform::FormHost& w) {
       w.SetText("txtFirst", "old");
       w.SelectAll("txtFirst");
     },
     nullptr,
     {Char('n'), Char('e')},
     {"change txtFirst", "focus txtFirst", "change txtFirst", "change txtFirst", "txtFirst=ne",
      "txtSecond="}},
    {"BackspaceErasesTheSelectionOrTheLastCharacter",
     &kKeysLayout,
     [](platform::FormHost& w) {
       w.SetText("txtSecond", "old");
       w.SelectAll("txtSecond");
       w.SetFocus("txtSecond");
     },
     nullptr,
     {kBackspaceKey, Char('a'), Char('b'), kBackspaceKey},
     {"change txtSecond", "focus txtSecond", "change txtSecond", "change txtSecond",
      "change txtSecond", "change txtSecond", "txtFirst=", "txtSecond=a"}},
    // Key preview: the form hears each key before the control does. The
    // keys the dialog manager takes (Enter, Esc) make no character.
    {"PreviewHearsKeysThenTheyActAsBefore",
     &kPreviewedKeysLayout,
     nullptr,
     nullptr,
     {Char('x'), kEscape},
     {"focus txtFirst", "char 120", "change txtFirst", "down 27", "click cmdCancel", "txtFirst=x",
      "txtSecond="}},
    {"PreviewHearsSpaceAndItsCharacterBeforeTheButtonIsPressed",
     &kPreviewedKeysLayout,
     [](platform::FormHost& w) { w.SetFocus("cmdOther"); },
     nullptr,
     {kSpace},
     {"focus cmdOther", "down 32", "char 32", "click cmdOther", "txtFirst=", "txtSecond="}},
    // Mnemonics and option buttons: Alt and a letter, in either case, clicks
    // the control it marks, and choosing an option clears only its own group.
    {"AltLetterChoosesAnOptionClearingOnlyItsGroup",
     &kChoicesLayout,
     [](platform::FormHost& w) {
       w.SetValue("optSlow", 1);
       w.SetValue("optRight", 1);
     },
     nullptr,
     {Alt('F')},
     {"click optSlow", "click optRight", "focus optSlow", "focus optFast", "click optFast",
      "optSlow=0", "optFast=1", "optLeft=0", "optRight=1", "chkSound=0"}},
    {"AltLetterTogglesTheCheckBox",
     &kChoicesLayout,
     nullptr,
     nullptr,
     {Alt('o'), Alt('o'), Alt('o')},
     {"focus optSlow", "focus chkSound", "click chkSound", "click chkSound", "click chkSound",
      "optSlow=0", "optFast=0", "optLeft=0", "optRight=0", "chkSound=1"}},
    {"AltLetterPressesItsButton",
     &kChoicesLayout,
     nullptr,
     nullptr,
     {Alt('c')},
     {"focus optSlow", "focus cmdCancel", "click cmdCancel", "optSlow=0", "optFast=0", "optLeft=0",
      "optRight=0", "chkSound=0"}},
    {"AltLetterOfADisabledControlOrNoneDoesNothing",
     &kChoicesLayout,
     [](platform::FormHost& w) { w.SetEnabled("optFast", false); },
     nullptr,
     {Alt('f'), Alt('z')},
     {"focus optSlow", "optSlow=0", "optFast=0", "optLeft=0", "optRight=0", "chkSound=0"}},
};

// Names the case in test output, in place of its bytes.
inline void PrintTo(const FormHostCase& c, std::ostream* out) { *out << c.name; }

}  // namespace quill::testing
