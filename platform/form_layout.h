#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quill::platform {

// How a window or a control looks when it is created: constant tables that
// the forms engine turns into windows. Positions and sizes are in twips.

enum class ControlKind {
  PushButton,
  Label,
  TextBox,
  CheckBox,
  OptionButton,  // one of a group: the option buttons that share a frame
  HScrollBar,
  Frame,
  Shape,
  Image,
  Timer
};

enum class WindowFrame {
  FixedSingle,  // thin fixed border with a title bar
  FixedDialog,  // fixed dialog frame with a title bar
};

enum class Alignment { Left, Center, Right };

// Pictures the program carries; the platform knows where each one lives.
enum class Picture { None, Padlock, Warning, Fish };

struct Colour {
  enum class Source : std::uint8_t {
    Inherit,     // the parent's: the frame's or the window's background, window text for text
    ButtonFace,  // the system's colours
    WindowText,
    Rgb,
  };
  Source source = Source::Inherit;
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

constexpr Colour Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return {Colour::Source::Rgb, red, green, blue};
}
inline constexpr Colour kInherit{};
inline constexpr Colour kButtonFace{Colour::Source::ButtonFace};
inline constexpr Colour kWindowText{Colour::Source::WindowText};
inline constexpr Colour kLightGrey = Rgb(192, 192, 192);
inline constexpr Colour kBlack = Rgb(0, 0, 0);
inline constexpr Colour kBlue = Rgb(0, 0, 255);
inline constexpr Colour kYellow = Rgb(255, 255, 0);

struct Font {
  std::string_view face;
  double points;
  bool bold;
};
inline constexpr Font kDialogFont{"MS Sans Serif", 8.25, true};

struct Rect {
  double left;
  double top;
  double width;
  double height;
};

struct ScrollRange {
  int min = 0;
  int max = 0;
  int smallStep = 1;
  int largeStep = 1;
};

// One control. Built by the kind functions below and refined by the
// chained setters, so that a table row reads like the row it mirrors.
struct Control {
  std::string_view name;
  std::string_view parent;  // the frame that holds it; positions are then relative to the frame
  std::string_view text;    // UTF-8; "&" marks the mnemonic of buttons, check boxes and frames
  Rect rect{};
  Font font = kDialogFont;
  ScrollRange scroll;
  int index = -1;  // place in a control array; -1 outside one
  ControlKind kind = ControlKind::Label;
  Colour background;  // a shape's fill
  Colour foreground;  // text, or a shape's outline
  Alignment alignment = Alignment::Left;
  Picture picture = Picture::None;
  int maxLength = 0;         // 0: no limit
  int layer = 0;             // painting order of windowless items, lowest first
  int interval = 0;          // timers, milliseconds
  char passwordChar = '\0';  // '\0': characters show as typed
  bool transparent = false;
  bool wordWrap = false;
  bool autoSize = false;
  bool isDefault = false;
  bool isCancel = false;
  bool disabled = false;
  bool flat = false;
  bool outline = true;  // shapes only

  // Copies with one field changed; defined ahead of its callers so that they stay constant
  // expressions for every compiler.
  template <typename T, typename V>
  constexpr Control With(T Control::*field, V value) const {
    Control copy = *this;
    copy.*field = value;
    return copy;
  }

  constexpr Control In(std::string_view frame) const { return With(&Control::parent, frame); }
  constexpr Control At(int arrayIndex) const { return With(&Control::index, arrayIndex); }
  constexpr Control Text(std::string_view value) const { return With(&Control::text, value); }
  constexpr Control WithFont(Font value) const { return With(&Control::font, value); }
  constexpr Control Back(Colour value) const { return With(&Control::background, value); }
  constexpr Control Fore(Colour value) const { return With(&Control::foreground, value); }
  constexpr Control Transparent() const { return With(&Control::transparent, true); }
  constexpr Control Align(Alignment value) const { return With(&Control::alignment, value); }
  constexpr Control WordWrap() const { return With(&Control::wordWrap, true); }
  constexpr Control AutoSize() const { return With(&Control::autoSize, true); }
  constexpr Control Default() const { return With(&Control::isDefault, true); }
  constexpr Control Cancel() const { return With(&Control::isCancel, true); }
  constexpr Control Disabled() const { return With(&Control::disabled, true); }
  constexpr Control PasswordChar(char value) const { return With(&Control::passwordChar, value); }
  constexpr Control MaxLength(int value) const { return With(&Control::maxLength, value); }
  constexpr Control Flat() const { return With(&Control::flat, true); }
  constexpr Control NoOutline() const { return With(&Control::outline, false); }
  constexpr Control Layer(int value) const { return With(&Control::layer, value); }
  constexpr Control Range(ScrollRange value) const { return With(&Control::scroll, value); }
  constexpr Control Interval(int value) const { return With(&Control::interval, value); }
  constexpr Control Shows(Picture value) const { return With(&Control::picture, value); }

  // Whether the control is a window of its own that can hold the keyboard focus.
  constexpr bool TakesFocus() const {
    return kind == ControlKind::PushButton || kind == ControlKind::TextBox ||
           kind == ControlKind::CheckBox || kind == ControlKind::OptionButton ||
           kind == ControlKind::HScrollBar;
  }
};

constexpr Control Make(ControlKind kind, std::string_view name, Rect rect) {
  Control control;
  control.kind = kind;
  control.name = name;
  control.rect = rect;
  return control;
}
constexpr Control PushButton(std::string_view name, Rect rect, std::string_view text) {
  return Make(ControlKind::PushButton, name, rect).Text(text);
}
constexpr Control Label(std::string_view name, Rect rect, std::string_view text) {
  return Make(ControlKind::Label, name, rect).Text(text);
}
constexpr Control TextBox(std::string_view name, Rect rect) {
  return Make(ControlKind::TextBox, name, rect);
}
constexpr Control CheckBox(std::string_view name, Rect rect, std::string_view text) {
  return Make(ControlKind::CheckBox, name, rect).Text(text);
}
constexpr Control OptionButton(std::string_view name, Rect rect, std::string_view text) {
  return Make(ControlKind::OptionButton, name, rect).Text(text);
}
constexpr Control HScrollBar(std::string_view name, Rect rect, ScrollRange range) {
  return Make(ControlKind::HScrollBar, name, rect).Range(range);
}
constexpr Control Frame(std::string_view name, Rect rect, std::string_view text) {
  return Make(ControlKind::Frame, name, rect).Text(text);
}
constexpr Control Shape(std::string_view name, Rect rect) {
  return Make(ControlKind::Shape, name, rect);
}
constexpr Control Image(std::string_view name, Rect rect, Picture picture) {
  return Make(ControlKind::Image, name, rect).Shows(picture);
}
constexpr Control Timer(std::string_view name, int interval) {
  return Make(ControlKind::Timer, name, {}).Interval(interval);
}

// A window: its own properties and its controls in focus order.
struct FormLayout {
  std::string_view name;
  WindowFrame frame = WindowFrame::FixedDialog;
  double clientWidth = 0;  // twips
  double clientHeight = 0;
  std::string_view caption;
  Colour background = kButtonFace;
  Picture icon = Picture::None;
  bool keyPreview = false;
  const Control* controls = nullptr;
  std::size_t controlCount = 0;

  template <typename T, typename V>
  constexpr FormLayout With(T FormLayout::*field, V value) const {
    FormLayout copy = *this;
    copy.*field = value;
    return copy;
  }

  constexpr FormLayout Caption(std::string_view value) const {
    return With(&FormLayout::caption, value);
  }
  constexpr FormLayout Back(Colour value) const { return With(&FormLayout::background, value); }
  constexpr FormLayout Icon(Picture value) const { return With(&FormLayout::icon, value); }
  constexpr FormLayout KeyPreview() const { return With(&FormLayout::keyPreview, true); }
  template <std::size_t N>
  constexpr FormLayout Controls(const Control (&table)[N]) const {
    FormLayout copy = *this;
    copy.controls = table;
    copy.controlCount = N;
    return copy;
  }

  constexpr const Control* begin() const { return controls; }
  constexpr const Control* end() const { return controls + controlCount; }
};

constexpr FormLayout Window(std::string_view name, WindowFrame frame, double clientWidth,
                            double clientHeight) {
  FormLayout layout;
  layout.name = name;
  layout.frame = frame;
  layout.clientWidth = clientWidth;
  layout.clientHeight = clientHeight;
  return layout;
}

// Whether two controls are option buttons of one group: the same frame's, or both the window's.
constexpr bool SameOptionGroup(const Control& a, const Control& b) {
  return a.kind == ControlKind::OptionButton && b.kind == ControlKind::OptionButton &&
         a.parent == b.parent;
}

// How handlers name a control: "txtOld", or "imgRedTop(3)" in a control array.
std::string ControlName(const Control& control);

// The control that handlers call `name`, or nullptr.
const Control* FindControl(const FormLayout& layout, std::string_view name);

}  // namespace quill::platform
