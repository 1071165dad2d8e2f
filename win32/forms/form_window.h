#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/failure.h"
#include "platform/form_host.h"
#include "platform/form_layout.h"
#include "platform/screen.h"
#include "win32/foreground.h"
#include "win32/forms/form_gdi.h"
#include "win32/forms/form_pictures.h"
#include "win32/window_thunk.h"
#include "win32/windows_api.h"

namespace quill::win32::forms {

// Whether the window is a form's window (of this program's forms engine).
bool IsFormWindow(HWND window);

// The real window of one form: made from its layout, with child windows for
// the controls that take the focus, the rest painted by the window itself,
// and the window system's messages routed to the form's handlers.

class FormWindow final : public platform::FormHost {
 public:
  // Creates the window hidden, owned by `owner` (may be nullptr). Handle()
  // is nullptr when the system could not create it.
  FormWindow(const platform::FormLayout& layout, platform::FormHandler& handler,
             platform::Screen& screen, HWND owner);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND Handle() const { return hwnd_; }
  // The child window of a control; nullptr for painted controls and timers.
  HWND ControlWindow(std::string_view control) const;
  // A control's rectangle in client pixels.
  RECT ControlRect(std::string_view control) const;
  // The font a control's text is drawn in.
  HFONT ControlFont(std::string_view control);
  // The picture an image shows; nullptr for none.
  HICON ControlPicture(std::string_view control) const;
  // Lays the window out again at another DPI (the window system's
  // WM_DPICHANGED, for a move to a monitor of another scaling) and takes the
  // outer rectangle that the system suggests, in screen pixels.
  void ChangeDpi(int dpiX, int dpiY, const RECT& suggested);

  // Binds the handler and runs OnLoad.
  void Load();
  // Shows the window in front of every window and gives it the foreground
  // where the system, asked through `ask`, allows.
  void Show(const ForegroundRequest& ask = AskForeground);
  // From now on, when another program takes the foreground or none holds
  // it, the window asks for it back (through Show's `ask`), as the saver's
  // own windows do: a form up over the saver keeps the keys.
  void HoldForeground() { holdsForeground_ = true; }
  bool CloseRequested() const { return closeRequested_; }
  // Runs OnClose and unbinds the handler; the window itself stays until destruction.
  void Unload();
  // With key preview, gives the form a key down or character for this window
  // before its controls see it; false when the form dropped it.
  bool PreviewKey(MSG& message);
  // The focused push button looks like the default one; with the focus
  // elsewhere, the layout's default does. Again after the dialog manager's
  // Tab handling, which takes the look from every button.
  void ShowDefaultButton();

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
  struct Item {
    const platform::Control* layout = nullptr;
    std::string name;
    int id = 0;
    RECT rect{};            // client pixels
    HWND window = nullptr;  // windowed controls only
    bool enabled = true;
    std::wstring text;  // painted controls
    // Labels: where the text itself lies, and how many pixels smaller than
    // its layout's the font had to be for it to fit.
    RECT ink{};
    int smaller = 0;
    bool timerRunning = false;
    OwnedIcon picture;
  };

  template <typename Owner>
  friend LRESULT CALLBACK win32::OwnedWindowProcedure(HWND, UINT, WPARAM, LPARAM);
  void Attached(HWND window) { hwnd_ = window; }
  void Detached() { hwnd_ = nullptr; }
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnCommand(int id, int code);
  void OnScroll(HWND bar, int code);
  LRESULT OnControlColour(UINT message, WPARAM wParam, LPARAM lParam);
  void OnActivate(bool active);
  // Takes the foreground back when it went to another program or to none.
  void KeepForeground();
  void OnPaint();

  // The window's icons and its images' pictures, at the DPI it is laid out at.
  void LoadPictures();
  void CreateControls();
  void OrderPainting();
  HFONT FontOf(const Item& item);
  // Labels in focus order: each one's text must fit (see form_window_fit.cpp).
  void FitLabels();
  void FitLabel(Item& item);
  RECT RoomOf(const platform::Control& label);
  bool Clear(const Item& label, const RECT& rect, const RECT& ink, const RECT& room) const;
  void Click(Item& item);
  void SetValueOf(Item& item, int value);
  void Invalidate(const Item& item);
  RECT PixelRect(const platform::Control& control) const;
  platform::Colour BackgroundOf(const platform::Control& control) const;
  COLORREF TextColourOf(const platform::Control& control) const;

  Item& Find(std::string_view control);
  const Item& Find(std::string_view control) const;
  Item* ById(int id);
  Item* ByWindow(HWND window);

  // Runs a handler: a platform operation that fails abandons the rest of its work.
  template <typename Call>
  void Guard(Call call) {
    if (!bound_) return;
    try {
      call();
    } catch (const platform::Failure& failure) {
      platform::ReportFailure(failure);
    }
  }

  const platform::FormLayout& layout_;
  platform::FormHandler& handler_;
  // Placing the window on the screen, and laying out its contents: the same
  // until the window moves to a monitor of another DPI.
  double screenTwipsPerPixelX_;
  double screenTwipsPerPixelY_;
  double twipsPerPixelX_;
  double twipsPerPixelY_;
  std::unique_ptr<FormGdi> gdi_;
  std::vector<Item> items_;
  OwnedIcon bigIcon_;  // title bar and Alt+Tab; destroyed after the window
  OwnedIcon smallIcon_;
  std::vector<std::size_t> paintOrder_;  // painted controls, bottom first
  HWND hwnd_ = nullptr;
  HWND focus_ = nullptr;  // where the focus goes back to when the window is activated
  bool bound_ = false;
  bool closeRequested_ = false;
  bool holdsForeground_ = false;
  ForegroundRequest ask_ = AskForeground;
};

}  // namespace quill::win32::forms
