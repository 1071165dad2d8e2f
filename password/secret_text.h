#pragma once

#include <string>

#include "platform/crypto.h"

namespace quill::password {

// Zeroes a string's whole buffer, not only the characters it holds now.
inline void WipeString(std::string& text) {
  text.resize(text.capacity());
  platform::crypto::Wipe(text.data(), text.size());
  text.clear();
}

// A working copy of a password that is wiped when it goes out of scope.
class SecretText {
 public:
  // Takes a copy and wipes the source: a move would leave a short text's
  // characters behind in it.
  explicit SecretText(std::string&& text) : text_(text) { WipeString(text); }
  ~SecretText() { WipeString(text_); }
  SecretText(const SecretText&) = delete;
  SecretText& operator=(const SecretText&) = delete;

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace quill::password
