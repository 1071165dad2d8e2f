#include "win32/forms/form_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <utility>

#include "dialogs/message_text.h"
#include "platform/failure.h"
#include "win32/foreground.h"
#include "win32/forms/form_controls.h"
#include "win32/forms/form_painter.h"
#include "win32/forms/form_pictures.h"
#include "win32/forms/form_text.h"
#include "win32/program_numbers.h"
#include "win32/topmost.h"
#include "win32/wide_text.h"
#include "win32/win32_screen.h"
#include "win32/window_dpi.h"
#include "win32/window_thunk.h"

namespace quill::win32::forms {

namespace {

using platform::ControlKind;

constexpr wchar_t kClassName[] = L"QuillmereForm";
// Control ids start above IDOK and IDCANCEL, which the dialog manager sends of its own.
constexpr int kFirstControlId = 100;
// Title bar and border, and no system menu: no close box, no minimise or maximise button.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;

DWORD ExStyle(platform::WindowFrame frame) {
  return frame == platform::WindowFrame::FixedDialog ? WS_EX_DLGMODALFRAME : 0;
}

int Pixels(double twips, double twipsPerPixel) {
  return platform::TwipsToPixels(twips, twipsPerPixel);
}

bool IsPainted(const platform::Control& control) {
  return control.kind == platform::ControlKind::Label ||
         control.kind == platform::ControlKind::Shape ||
         control.kind == platform::ControlKind::Image ||
         control.kind == platform::ControlKind::Frame;
}

}  // namespace

bool IsFormWindow(HWND window) {
  wchar_t name[std::size(kClassName)] = {};
  return window != nullptr && GetClassNameW(window, name, static_cast<int>(std::size(name))) > 0 &&
         std::wcscmp(name, kClassName) == 0;
}

FormWindow::FormWindow(const platform::FormLayout& layout, platform::FormHandler& handler,
                       platform::Screen& screen, HWND owner)
    : layout_(layout),
      handler_(handler),
      screenTwipsPerPixelX_(screen.TwipsPerPixelX()),
      screenTwipsPerPixelY_(screen.TwipsPerPixelY()),
      twipsPerPixelX_(screenTwipsPerPixelX_),
      twipsPerPixelY_(screenTwipsPerPixelY_),
      gdi_(std::make_unique<FormGdi>(platform::DpiAt(twipsPerPixelY_))) {
  const wchar_t* className =
      RegisterOwnedWindowClass<FormWindow>({kClassName, 0, nullptr, ArrowCursor()});
  const DWORD exStyle = ExStyle(layout.frame);
  RECT outer{0, 0, Pixels(layout.clientWidth, twipsPerPixelX_),
             Pixels(layout.clientHeight, twipsPerPixelY_)};
  AdjustWindowRectEx(&outer, kStyle, FALSE, exStyle);
  CreateWindowExW(exStyle, className, Widen(layout.caption).c_str(), kStyle, 0, 0,
                  outer.right - outer.left, outer.bottom - outer.top, owner, nullptr,
                  GetModuleHandleW(nullptr), this);
  if (hwnd_ == nullptr) return;
  CreateControls();
  LoadPictures();
  OrderPainting();
  FitLabels();
  // The monitor it opens on may scale otherwise than the system did at
  // sign-in: laid out at that monitor's DPI from the start.
  const int systemDpi = platform::DpiAt(Win32Screen().TwipsPerPixelY());
  if (const int dpi = WindowDpi(hwnd_); dpi > 0 && dpi != systemDpi) {
    RECT placed;
    GetWindowRect(hwnd_, &placed);
    const double twipsPerPixel = platform::TwipsPerPixelAt(dpi);
    const RECT client{0, 0, Pixels(layout.clientWidth, twipsPerPixel),
                      Pixels(layout.clientHeight, twipsPerPixel)};
    RECT scaled = OuterRect(client, kStyle, exStyle, dpi);
    OffsetRect(&scaled, placed.left - scaled.left, placed.top - scaled.top);
    ChangeDpi(dpi, dpi, scaled);
  }
}

// Unbinds a handler that Unload has not released, without running OnClose. The window goes first,
// while the fonts, brushes and icons it uses still exist; those members are destroyed after this
// body.
FormWindow::~FormWindow() {
  if (bound_) handler_.Bind(nullptr);
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

// Makes one Item for every control in layout order, which also sets the ids and the order in which
// focus is passed on. Nothing is added to items_ later, so references and indices into it stay
// valid.
void FormWindow::CreateControls() {
  int id = kFirstControlId;
  const platform::Control* previousWindowed = nullptr;
  for (const platform::Control& control : layout_) {
    Item item;
    item.layout = &control;
    item.name = platform::ControlName(control);
    item.id = id++;
    item.rect = PixelRect(control);
    item.enabled = !control.disabled;
    item.text = Widen(control.text);
    if (IsWindowed(control)) {
      // An option group is a group of its own; the controls around it stay
      // one, as without it. The first control starts one too, so that the
      // arrows do not wrap from the last group into the first.
      const bool startsGroup =
          previousWindowed == nullptr ||
          (control.kind == platform::ControlKind::OptionButton
               ? !platform::SameOptionGroup(*previousWindowed, control)
               : previousWindowed->kind == platform::ControlKind::OptionButton);
      // For two options of one group followed by a push button, the second option starts no group,
      // while the button does because an option came before it.
      item.window = CreateControlWindow(hwnd_, control, item.rect, item.id,
                                        gdi_->Font(control.font), startsGroup);
      // Only windowed controls count here, so a label between two options does not split their
      // group.
      previousWindowed = &control;
    } else if (control.kind == platform::ControlKind::Timer && item.enabled) {
      // The control's id doubles as the timer's id. A timer disabled in the layout waits for
      // SetTimerEnabled, and one the system refuses is recorded as not running.
      item.timerRunning = SetTimer(hwnd_, static_cast<UINT_PTR>(item.id),
                                   static_cast<UINT>(control.interval), nullptr) != 0;
    }
    items_.push_back(std::move(item));
  }
}

// Every rectangle is worked out afresh from the layout's twips rather than scaled from the old
// pixels, so rounding does not build up over repeated moves. A DPI of zero or less is ignored,
// leaving the layout as it was.
void FormWindow::ChangeDpi(int dpiX, int dpiY, const RECT& suggested) {
  if (dpiX <= 0 || dpiY <= 0) return;
  twipsPerPixelX_ = platform::TwipsPerPixelAt(dpiX);
  twipsPerPixelY_ = platform::TwipsPerPixelAt(dpiY);
  // The old fonts go only once every control holds a new one.
  auto gdi = std::make_unique<FormGdi>(dpiY);
  for (Item& item : items_) {
    item.rect = PixelRect(*item.layout);
    if (item.window != nullptr) {
      SetWindowPos(item.window, nullptr, item.rect.left, item.rect.top,
                   item.rect.right - item.rect.left, item.rect.bottom - item.rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      // FALSE asks for no repaint now; the RedrawWindow at the end repaints the form and all its
      // children once.
      SendMessageW(item.window, WM_SETFONT, reinterpret_cast<WPARAM>(gdi->Font(item.layout->font)),
                   FALSE);
    }
  }
  // Frees the old fonts and brushes. It comes before FitLabels, since FontOf takes its fonts from
  // gdi_.
  gdi_ = std::move(gdi);
  LoadPictures();
  FitLabels();
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Uses the current vertical scale and the items' pixel rectangles, so both must be up to date
// before it runs.
void FormWindow::LoadPictures() {
  const int dpi = platform::DpiAt(twipsPerPixelY_);
  const auto setIcon = [&](OwnedIcon& kept, WPARAM which, int metric) {
    OwnedIcon icon = LoadPicture(layout_.icon, SystemMetricAt(metric, dpi));
    // Without a new icon the window keeps the one it has.
    if (icon == nullptr) return;
    SendMessageW(hwnd_, WM_SETICON, which, reinterpret_cast<LPARAM>(icon.get()));
    // The old one only once the window holds the new.
    kept = std::move(icon);
  };
  setIcon(bigIcon_, ICON_BIG, SM_CXICON);
  setIcon(smallIcon_, ICON_SMALL, SM_CXSMICON);
  for (Item& item : items_) {
    if (item.layout->kind == platform::ControlKind::Image) {
      // The icon is square, as wide as the item; PaintItem stretches it to the item's height.
      item.picture = LoadPicture(item.layout->picture, item.rect.right - item.rect.left);
    }
  }
}

// Fills paintOrder_ with indices into items_, bottom first. Take label A on layer 2, frame F,
// shape B on layer 1 and label C inside F, as items 0 to 3: the order is 2, 0, 1, 3. It appends
// without clearing, so it is meant to run once, after CreateControls.
void FormWindow::OrderPainting() {
  const auto add = [this](std::string_view parent) {
    const std::size_t first = paintOrder_.size();
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const platform::Control& control = *items_[i].layout;
      if (IsPainted(control) && control.kind != platform::ControlKind::Frame &&
          control.parent == parent) {
        paintOrder_.push_back(i);
      }
    }
    // Sorts only what this call added, so layers count among items of the same parent; equal
    // layers keep their layout order.
    std::stable_sort(paintOrder_.begin() + static_cast<std::ptrdiff_t>(first), paintOrder_.end(),
                     [this](std::size_t a, std::size_t b) {
                       return items_[a].layout->layer < items_[b].layout->layer;
                     });
  };
  // The window's own items, then each frame above them with the items it holds.
  add({});
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].layout->kind != platform::ControlKind::Frame) continue;
    paintOrder_.push_back(i);
    add(items_[i].layout->name);
  }
}

// A control inside a frame is placed relative to it. The two offsets are added in twips and
// rounded once: 100 and 100 at 15 twips per pixel give 13, where rounding each would give 14.
// Width and height are rounded on their own, so controls of equal size stay equal wherever they
// lie.
RECT FormWindow::PixelRect(const platform::Control& control) const {
  double left = control.rect.left;
  double top = control.rect.top;
  if (const platform::Control* frame = platform::FindControl(layout_, control.parent)) {
    left += frame->rect.left;
    top += frame->rect.top;
  }
  const int x = Pixels(left, twipsPerPixelX_);
  const int y = Pixels(top, twipsPerPixelY_);
  return {x, y, x + Pixels(control.rect.width, twipsPerPixelX_),
          y + Pixels(control.rect.height, twipsPerPixelY_)};
}

// An inherited background is looked up through the enclosing frames, and at the top comes from the
// form itself.
platform::Colour FormWindow::BackgroundOf(const platform::Control& control) const {
  if (control.background.source != platform::Colour::Source::Inherit) return control.background;
  if (const platform::Control* frame = platform::FindControl(layout_, control.parent)) {
    return BackgroundOf(*frame);
  }
  return layout_.background;
}

// Unlike the background, an inherited text colour does not come from the frame but is the system's
// window text colour.
COLORREF FormWindow::TextColourOf(const platform::Control& control) const {
  return ColourRef(control.foreground, GetSysColor(COLOR_WINDOWTEXT));
}

// Does nothing for a control with a window, which repaints itself.
void FormWindow::Invalidate(const Item& item) {
  if (item.window == nullptr) InvalidateRect(hwnd_, &item.rect, TRUE);
}

// Finds the item by exact name. In a release build an unknown name throws Failure, which Guard
// catches when a handler asked, dropping the rest of that handler's work.
FormWindow::Item& FormWindow::Find(std::string_view control) {
  for (Item& item : items_) {
    if (item.name == control) return item;
  }
  // A handler naming a control its layout lacks is a programming error (the
  // native form tests check every name): a debug build stops at once.
  const std::string problem =
      "no control " + std::string(control) + " in " + std::string(layout_.name);
#ifndef NDEBUG
  std::fprintf(stderr, "%s\n", problem.c_str());
  std::abort();
#endif
  throw platform::Failure(problem);
}

const FormWindow::Item& FormWindow::Find(std::string_view control) const {
  // Casting const away is sound here, as the other Find changes nothing.
  return const_cast<FormWindow*>(this)->Find(control);
}

// Gives nullptr for ids below kFirstControlId, such as IDOK and IDCANCEL.
FormWindow::Item* FormWindow::ById(int id) {
  for (Item& item : items_) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

FormWindow::Item* FormWindow::ByWindow(HWND window) {
  // Painted items and timers hold a null window, so a null search would otherwise match the first
  // of them.
  if (window == nullptr) return nullptr;
  for (Item& item : items_) {
    if (item.window == window) return &item;
  }
  return nullptr;
}

HWND FormWindow::ControlWindow(std::string_view control) const { return Find(control).window; }

RECT FormWindow::ControlRect(std::string_view control) const { return Find(control).rect; }

HFONT FormWindow::ControlFont(std::string_view control) { return FontOf(Find(control)); }

HICON FormWindow::ControlPicture(std::string_view control) const {
  return Find(control).picture.get();
}

// Includes the reduction kept in `smaller`, so a label is measured and drawn in the same font.
HFONT FormWindow::FontOf(const Item& item) { return gdi_->Font(item.layout->font, item.smaller); }

void FormWindow::Load() {
  // Set before the call, because Guard runs nothing while the form is unbound.
  bound_ = true;
  handler_.Bind(this);
  Guard([&] { handler_.OnLoad(); });
}

void FormWindow::Show(const ForegroundRequest& ask) {
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  TakeForeground(hwnd_, ask);
  // Paints now instead of waiting for the message queue to run empty.
  UpdateWindow(hwnd_);
}

// OnClose runs while the handler is still bound, so it can still read the controls. Guard catches
// a platform failure in it, so the timers are stopped and the handler released all the same.
void FormWindow::Unload() {
  Guard([&] { handler_.OnClose(); });
  for (Item& item : items_) {
    if (item.timerRunning) KillTimer(hwnd_, static_cast<UINT_PTR>(item.id));
    item.timerRunning = false;
  }
  handler_.Bind(nullptr);
  bound_ = false;
}

// A control with a window is asked directly: the user may have edited it, and SetText leaves no
// copy in the item.
std::string FormWindow::Text(std::string_view control) {
  const Item& item = Find(control);
  if (item.window != nullptr) return WindowTextUtf8(item.window);
  return Narrow(item.text, CP_UTF8);
}

void FormWindow::SetText(std::string_view control, std::string_view text) {
  Item& item = Find(control);
  item.text = Widen(text);
  if (item.window != nullptr) {
    SetWindowTextW(item.window, item.text.c_str());
    // The window now holds the text, which may be a password, so the copy here is wiped before it
    // is cleared; clearing alone would leave the characters in memory.
    SecureZeroMemory(item.text.data(), item.text.size() * sizeof(wchar_t));
    item.text.clear();
    return;
  }
  Invalidate(item);
  FitLabel(item);
}

// A windowed control's state comes from the system, a painted one's from the item, and a timer
// counts as enabled while it runs.
bool FormWindow::Enabled(std::string_view control) {
  const Item& item = Find(control);
  if (item.window != nullptr) return IsWindowEnabled(item.window) != FALSE;
  return item.layout->kind == platform::ControlKind::Timer ? item.timerRunning : item.enabled;
}

void FormWindow::SetEnabled(std::string_view control, bool enabled) {
  Item& item = Find(control);
  if (item.layout->kind == platform::ControlKind::Timer) return SetTimerEnabled(control, enabled);
  item.enabled = enabled;
  if (item.window == nullptr) return Invalidate(item);
  // Noted before the control is disabled, to tell whether the focus has to move on.
  const bool hadFocus = GetFocus() == item.window;
  EnableWindow(item.window, enabled ? TRUE : FALSE);
  // A disabled window keeps the focus it had; the next control in focus order takes it over.
  if (!enabled && hadFocus) {
    const auto self = std::find_if(items_.begin(), items_.end(),
                                   [&](const Item& other) { return &other == &item; });
    // Goes once round the other items, starting after this one: with five items and this at index
    // 3, it tries 4, 0, 1 and 2. If none can take the focus, it stays where it is.
    for (std::size_t step = 1; step < items_.size(); ++step) {
      const Item& next =
          items_[(static_cast<std::size_t>(self - items_.begin()) + step) % items_.size()];
      if (next.window != nullptr && IsWindowEnabled(next.window)) {
        ::SetFocus(next.window);
        break;
      }
    }
  }
}

// Check boxes and options give 0 or 1, scroll bars their position, and other kinds 0.
int FormWindow::Value(std::string_view control) {
  const Item& item = Find(control);
  if (item.layout->kind == platform::ControlKind::CheckBox ||
      item.layout->kind == platform::ControlKind::OptionButton) {
    return SendMessageW(item.window, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
  }
  if (item.layout->kind == platform::ControlKind::HScrollBar) {
    return GetScrollPos(item.window, SB_CTL);
  }
  return 0;
}

void FormWindow::SetValue(std::string_view control, int value) { SetValueOf(Find(control), value); }

// Setting the value a control already has returns early without a handler call, so a handler that
// sets its own control to the same value again does not call itself endlessly. BM_SETCHECK and
// SetScrollPos do not notify the parent, which is why the handler is called from here.
void FormWindow::SetValueOf(Item& item, int value) {
  if (item.window == nullptr) return;
  // As when the user changes it, a change reaches the form's handler.
  if (item.layout->kind == platform::ControlKind::CheckBox) {
    const int checked = value != 0 ? 1 : 0;
    if (Value(item.name) == checked) return;
    SendMessageW(item.window, BM_SETCHECK, checked != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
    Guard([&] { handler_.OnClick(item.name); });
  } else if (item.layout->kind == platform::ControlKind::OptionButton) {
    // A form's choice clears the others of the group, as the user's click does.
    const int checked = value != 0 ? 1 : 0;
    if (Value(item.name) == checked) return;
    if (checked != 0) {
      // The options that lose their mark do so without an OnClick; only the newly chosen one
      // reports.
      for (const Item& other : items_) {
        if (&other != &item && platform::SameOptionGroup(*other.layout, *item.layout)) {
          SendMessageW(other.window, BM_SETCHECK, BST_UNCHECKED, 0);
        }
      }
    }
    SendMessageW(item.window, BM_SETCHECK, checked != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
    // Clearing an option directly is not a choice, so the handler is not told.
    if (checked != 0) Guard([&] { handler_.OnClick(item.name); });
  } else if (item.layout->kind == platform::ControlKind::HScrollBar) {
    const platform::ScrollRange& range = item.layout->scroll;
    // With a range of 0 to 10, a value of 15 becomes 10; if the bar already stands at 10, nothing
    // changes and OnChange is not called.
    const int position = std::clamp(value, range.min, range.max);
    if (GetScrollPos(item.window, SB_CTL) == position) return;
    SetScrollPos(item.window, SB_CTL, position, TRUE);
    Guard([&] { handler_.OnChange(item.name); });
  }
}

// A request for a painted, timer or disabled control is ignored and leaves the remembered focus_
// alone.
void FormWindow::SetFocus(std::string_view control) {
  const Item& item = Find(control);
  if (item.window == nullptr || !IsWindowEnabled(item.window)) return;
  focus_ = item.window;
  // Before the window shows, its first activation moves the focus there.
  if (IsWindowVisible(hwnd_)) ::SetFocus(item.window);
}

void FormWindow::SelectAll(std::string_view control) {
  const Item& item = Find(control);
  if (item.layout->kind == platform::ControlKind::TextBox) {
    // For an edit control, a start of 0 with an end of -1 means the whole text.
    SendMessageW(item.window, EM_SETSEL, 0, -1);
  }
}

void FormWindow::SetTimerEnabled(std::string_view timer, bool enabled) {
  Item& item = Find(timer);
  // Items of other kinds are left alone.
  if (item.layout->kind != platform::ControlKind::Timer) return;
  const auto id = static_cast<UINT_PTR>(item.id);
  if (enabled) {
    // Setting it again starts the interval afresh.
    item.timerRunning = SetTimer(hwnd_, id, static_cast<UINT>(item.layout->interval), nullptr) != 0;
  } else {
    KillTimer(hwnd_, id);
    item.timerRunning = false;
  }
}

void FormWindow::SetCaption(std::string_view caption) {
  SetWindowTextW(hwnd_, Widen(caption).c_str());
}

void FormWindow::SetTopmost() { MakeTopmost(hwnd_, IsWindowVisible(hwnd_) != FALSE); }

// Uses the scale taken from the screen at construction, which ChangeDpi leaves alone: at 15 twips
// per pixel, 1500 twips is always pixel 100.
void FormWindow::Move(double leftTwips, double topTwips) {
  SetWindowPos(hwnd_, nullptr, Pixels(leftTwips, screenTwipsPerPixelX_),
               Pixels(topTwips, screenTwipsPerPixelY_), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Measures the outer window, borders included, in the same screen scale as Move, so a handler can
// combine the two to place the window.
double FormWindow::WidthTwips() {
  RECT outer{};
  GetWindowRect(hwnd_, &outer);
  return (outer.right - outer.left) * screenTwipsPerPixelX_;
}

double FormWindow::HeightTwips() {
  RECT outer{};
  GetWindowRect(hwnd_, &outer);
  return (outer.bottom - outer.top) * screenTwipsPerPixelY_;
}

// Only records the wish: the window stays, still bound, until its owner calls Unload and destroys
// it.
void FormWindow::Close() {
  closeRequested_ = true;
  // Wakes the modal loop should it be waiting.
  PostMessageW(hwnd_, WM_NULL, 0, 0);
}

// The box is owned by the form, which takes no input until it is answered. MessageBoxW runs a
// message loop of its own, so the form's timers and painting carry on before this returns.
void FormWindow::ShowMessageBox(std::string_view text, std::string_view title) {
  MessageBoxW(hwnd_, Widen(dialogs::WithCrLf(text)).c_str(), Widen(title).c_str(),
              MB_OK | MB_ICONSTOP);
}

}  // namespace quill::win32::forms
