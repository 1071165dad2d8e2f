#pragma once

#include <cstdint>

#include "platform/window_handle.h"

namespace quill::win32 {

// What the saver window reports to the behaviour behind it. An interface of
// its own, so the window can be driven and checked without the whole saver.
class SaverEvents {
 public:
  virtual ~SaverEvents() = default;
  virtual void OnActivate() = 0;
  virtual void OnTimer() = 0;
  virtual void OnDisturbance() = 0;
  // Twips, relative to the window or to the fish image under the pointer.
  virtual void OnMouseMove(double x, double y) = 0;
  // May rewrite the message number and set noDefault (non-zero) to keep the
  // message from any further processing.
  virtual void OnWinHook1(platform::WindowHandle window, std::uint32_t& message,
                          std::uint32_t wParam, std::uint32_t lParam, std::int16_t& noDefault) = 0;
  virtual void OnWinHook2(platform::WindowHandle window, std::uint32_t& message,
                          std::uint32_t wParam, std::uint32_t lParam, std::int16_t& noDefault) = 0;
};

// Passes the window's events on to a form with handlers of the same names.
template <typename Form>
class FormEvents final : public SaverEvents {
 public:
  explicit FormEvents(Form& form) : form_(form) {}
  void OnActivate() override { form_.OnActivate(); }
  void OnTimer() override { form_.OnTimer(); }
  void OnDisturbance() override { form_.OnDisturbance(); }
  void OnMouseMove(double x, double y) override { form_.OnMouseMove(x, y); }
  void OnWinHook1(platform::WindowHandle window, std::uint32_t& message, std::uint32_t wParam,
                  std::uint32_t lParam, std::int16_t& noDefault) override {
    form_.OnWinHook1(window, message, wParam, lParam, noDefault);
  }
  void OnWinHook2(platform::WindowHandle window, std::uint32_t& message, std::uint32_t wParam,
                  std::uint32_t lParam, std::int16_t& noDefault) override {
    form_.OnWinHook2(window, message, wParam, lParam, noDefault);
  }

 private:
  Form& form_;
};

}  // namespace quill::win32
