/*
 * Derives keys, draws random bytes and converts Base64 through the system's CNG and crypt32 calls,
 * and compares and wipes memory with code that the compiler may not shorten. Those calls take
 * 32-bit lengths, so sizes are checked before they are narrowed. A refused size or failed call
 * comes back as false, an empty string or nullopt. Decoding encodes its result again to check it.
 */
#include <windows.h>
// After windows.h, which they rely on.
#include <bcrypt.h>
#include <wincrypt.h>

#include <limits>

#include "platform/crypto.h"

namespace quill::platform::crypto {

namespace {

bool FitsUlong(std::size_t size) { return size <= std::numeric_limits<ULONG>::max(); }

constexpr DWORD kOneLine = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;

}  // namespace

bool Pbkdf2HmacSha256(std::string_view password, const std::uint8_t* salt, std::size_t saltSize,
                      std::uint32_t iterations, std::uint8_t* key, std::size_t keySize) {
  if (!FitsUlong(password.size()) || !FitsUlong(saltSize) || !FitsUlong(keySize) ||
      iterations == 0) {
    return false;
  }
  BCRYPT_ALG_HANDLE hmac = nullptr;
  if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&hmac, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                  BCRYPT_ALG_HANDLE_HMAC_FLAG))) {
    return false;
  }
  // The API takes non-const buffers but only reads the password and the salt.
  auto* text = reinterpret_cast<PUCHAR>(const_cast<char*>(password.data()));
  const NTSTATUS status = BCryptDeriveKeyPBKDF2(
      hmac, text, static_cast<ULONG>(password.size()), const_cast<PUCHAR>(salt),
      static_cast<ULONG>(saltSize), iterations, key, static_cast<ULONG>(keySize), 0);
  // Closed before the status is looked at, so a failed derivation does not leak the handle.
  BCryptCloseAlgorithmProvider(hmac, 0);
  return BCRYPT_SUCCESS(status);
}

bool RandomBytes(std::uint8_t* out, std::size_t size) {
  return FitsUlong(size) && BCRYPT_SUCCESS(BCryptGenRandom(nullptr, out, static_cast<ULONG>(size),
                                                           BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

std::string Base64Encode(const std::uint8_t* data, std::size_t size) {
  // No data and a failure both give an empty string; a caller that must tell them apart checks the
  // size first.
  if (size == 0 || !FitsUlong(size)) return {};
  DWORD length = 0;  // with the NUL at first, without it after the write
  if (!CryptBinaryToStringA(data, static_cast<DWORD>(size), kOneLine, nullptr, &length)) return {};
  // One byte makes the first call ask for 5 characters, four of Base64 and the NUL; the second
  // reports 4, and the resize drops the NUL.
  std::string text(length, '\0');
  if (!CryptBinaryToStringA(data, static_cast<DWORD>(size), kOneLine, text.data(), &length)) {
    return {};
  }
  text.resize(length);
  return text;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  // Answered here because crypt32 takes a length of 0 to mean NUL-terminated text, which a
  // string_view need not be.
  if (text.empty()) return Bytes();
  if (!FitsUlong(text.size())) return std::nullopt;
  const auto length = static_cast<DWORD>(text.size());
  DWORD size = 0;
  if (!CryptStringToBinaryA(text.data(), length, CRYPT_STRING_BASE64, nullptr, &size, nullptr,
                            nullptr)) {
    return std::nullopt;
  }
  Bytes bytes(size);
  if (!CryptStringToBinaryA(text.data(), length, CRYPT_STRING_BASE64, bytes.data(), &size, nullptr,
                            nullptr)) {
    return std::nullopt;
  }
  bytes.resize(size);
  // crypt32 skips blanks and trailing text and takes missing padding; only
  // the one canonical text counts.
  if (Base64Encode(bytes.data(), bytes.size()) != text) return std::nullopt;
  return bytes;
}

bool ConstantTimeEqual(const void* a, const void* b, std::size_t size) {
  // Windows has no such call: every byte is visited, whatever the first difference.
  const auto* left = static_cast<const volatile std::uint8_t*>(a);
  const auto* right = static_cast<const volatile std::uint8_t*>(b);
  // Collects the differing bits of all pairs, so it stays 0 only when every byte matches; size 0
  // counts as equal. The volatile reads keep the compiler from leaving the loop early.
  std::uint8_t difference = 0;
  for (std::size_t i = 0; i < size; ++i) {
    difference |= static_cast<std::uint8_t>(left[i] ^ right[i]);
  }
  return difference == 0;
}

// Unlike a plain memset, this is not optimized away when the buffer is never read again.
void Wipe(void* data, std::size_t size) { SecureZeroMemory(data, size); }

}  // namespace quill::platform::crypto
