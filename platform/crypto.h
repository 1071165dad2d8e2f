#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The system's cryptographic engine: OpenSSL's libcrypto natively, CNG on
// Windows. Both give the same bytes for the same inputs.
namespace quill::platform::crypto {

using Bytes = std::vector<std::uint8_t>;

// PBKDF2 with HMAC-SHA-256 (RFC 8018): keySize bytes into key. False when the
// engine refuses (sizes beyond its range, no provider), with key undefined.
bool Pbkdf2HmacSha256(std::string_view password, const std::uint8_t* salt, std::size_t saltSize,
                      std::uint32_t iterations, std::uint8_t* key, std::size_t keySize);

// size bytes from the system's cryptographic random source; false when it gives none.
bool RandomBytes(std::uint8_t* out, std::size_t size);

// Base64 (RFC 4648): the standard alphabet with padding, on one line.
// Empty only for no bytes, or when the engine fails.
std::string Base64Encode(const std::uint8_t* data, std::size_t size);

// The bytes of text in exactly the form Base64Encode writes: blanks, line
// breaks, missing padding, stray bits or trailing text make it nullopt, so
// that each byte string has one text.
std::optional<Bytes> Base64Decode(std::string_view text);

// Whether size bytes at a and b are equal, in a time that does not depend on their contents.
bool ConstantTimeEqual(const void* a, const void* b, std::size_t size);

// Zeroes size bytes at data; the compiler may not drop it as a dead store.
void Wipe(void* data, std::size_t size);

}  // namespace quill::platform::crypto
