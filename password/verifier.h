#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quill::password {

// A stored password: PBKDF2 with HMAC-SHA-256 over the UTF-8 bytes of its
// upper-case form. Its text is one line of printable ASCII:
//   $pbkdf2-sha256$<iterations>$<salt in Base64>$<key in Base64>
inline constexpr std::size_t kSaltSize = 16;
inline constexpr std::size_t kKeySize = 32;
// Counts a stored verifier may carry: beyond the upper one a check would keep
// the saver busy for minutes on a hand-edited file.
inline constexpr std::uint32_t kMinIterations = 1;
inline constexpr std::uint32_t kMaxIterations = 10'000'000;

struct Verifier {
  std::uint32_t iterations = 0;
  std::array<std::uint8_t, kSaltSize> salt{};
  std::array<std::uint8_t, kKeySize> key{};
};

// The verifier a stored text holds, or nullopt when the text does not have
// the layout exactly (then it is a password kept in plain text).
std::optional<Verifier> ParseVerifier(std::string_view text);

// The stored text of a verifier.
std::string FormatVerifier(const Verifier& verifier);

// A verifier of secret (the upper-case form) with a fresh random salt;
// nullopt when the system gives no random bytes or the derivation fails.
std::optional<Verifier> MakeVerifier(std::string_view secret, std::uint32_t iterations);

// Whether secret (the upper-case form) derives the verifier's key. False when
// the derivation fails.
bool VerifierMatches(const Verifier& verifier, std::string_view secret);

}  // namespace quill::password
