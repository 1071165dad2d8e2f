#include "password/verifier.h"

#include <algorithm>
#include <charconv>

#include "platform/crypto.h"

namespace quill::password {

namespace {

constexpr std::string_view kMarker = "$pbkdf2-sha256$";
constexpr char kSeparator = '$';

// Plain decimal digits: no sign, no blanks, no leading zero.
std::optional<std::uint32_t> ParseIterations(std::string_view text) {
  if (text.empty() || text.front() == '0' ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::uint32_t count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (count < kMinIterations || count > kMaxIterations) return std::nullopt;
  return count;
}

template <std::size_t N>
bool DecodeInto(std::string_view text, std::array<std::uint8_t, N>& out) {
  const auto bytes = platform::crypto::Base64Decode(text);
  if (!bytes || bytes->size() != N) return false;
  std::copy(bytes->begin(), bytes->end(), out.begin());
  return true;
}

template <std::size_t N>
std::string Encode(const std::array<std::uint8_t, N>& bytes) {
  return platform::crypto::Base64Encode(bytes.data(), bytes.size());
}

// The next field up to a separator or the end, taken off the front of text.
std::string_view TakeField(std::string_view& text) {
  const std::size_t end = text.find(kSeparator);
  const std::string_view field = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return field;
}

}  // namespace

std::optional<Verifier> ParseVerifier(std::string_view text) {
  if (text.substr(0, kMarker.size()) != kMarker) return std::nullopt;
  text.remove_prefix(kMarker.size());
  if (std::count(text.begin(), text.end(), kSeparator) != 2) return std::nullopt;
  Verifier verifier;
  const auto iterations = ParseIterations(TakeField(text));
  if (!iterations) return std::nullopt;
  verifier.iterations = *iterations;
  if (!DecodeInto(TakeField(text), verifier.salt) || !DecodeInto(TakeField(text), verifier.key)) {
    return std::nullopt;
  }
  return verifier;
}

std::string FormatVerifier(const Verifier& verifier) {
  return std::string(kMarker) + std::to_string(verifier.iterations) + kSeparator +
         Encode(verifier.salt) + kSeparator + Encode(verifier.key);
}

std::optional<Verifier> MakeVerifier(std::string_view secret, std::uint32_t iterations) {
  Verifier verifier;
  verifier.iterations = iterations;
  if (!platform::crypto::RandomBytes(verifier.salt.data(), verifier.salt.size()) ||
      !platform::crypto::Pbkdf2HmacSha256(secret, verifier.salt.data(), verifier.salt.size(),
                                          iterations, verifier.key.data(), verifier.key.size())) {
    return std::nullopt;
  }
  return verifier;
}

bool VerifierMatches(const Verifier& verifier, std::string_view secret) {
  std::array<std::uint8_t, kKeySize> key{};
  const bool derived =
      platform::crypto::Pbkdf2HmacSha256(secret, verifier.salt.data(), verifier.salt.size(),
                                         verifier.iterations, key.data(), key.size());
  const bool equal =
      derived && platform::crypto::ConstantTimeEqual(key.data(), verifier.key.data(), key.size());
  platform::crypto::Wipe(key.data(), key.size());
  return equal;
}

}  // namespace quill::password
