#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>

#include "platform/crypto.h"

namespace quill::platform::crypto {

namespace {

bool FitsInt(std::size_t size) { return size <= static_cast<std::size_t>(INT_MAX); }

}  // namespace

bool Pbkdf2HmacSha256(std::string_view password, const std::uint8_t* salt, std::size_t saltSize,
                      std::uint32_t iterations, std::uint8_t* key, std::size_t keySize) {
  if (!FitsInt(password.size()) || !FitsInt(saltSize) || !FitsInt(keySize) ||
      iterations > static_cast<std::uint32_t>(INT_MAX) || iterations == 0) {
    return false;
  }
  // An empty view may carry no pointer at all.
  const char* text = password.empty() ? "" : password.data();
  return PKCS5_PBKDF2_HMAC(text, static_cast<int>(password.size()), salt,
                           static_cast<int>(saltSize), static_cast<int>(iterations), EVP_sha256(),
                           static_cast<int>(keySize), key) == 1;
}

bool RandomBytes(std::uint8_t* out, std::size_t size) {
  return FitsInt(size) && RAND_bytes(out, static_cast<int>(size)) == 1;
}

std::string Base64Encode(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > static_cast<std::size_t>(INT_MAX) / 4 * 3 - 3) return {};
  // Four characters for every three bytes begun, and the NUL EVP_EncodeBlock adds.
  std::string text((size + 2) / 3 * 4 + 1, '\0');
  const int length =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data, static_cast<int>(size));
  text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return text;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  if (text.empty()) return Bytes();
  if (!FitsInt(text.size())) return std::nullopt;
  Bytes bytes(text.size() / 4 * 3 + 3);
  const int length =
      EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size()));
  if (length < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding as zero bytes.
  std::size_t size = static_cast<std::size_t>(length);
  for (std::size_t i = text.size(); i > 0 && text[i - 1] == '=' && size > 0; --i) --size;
  bytes.resize(size);
  // It also skips blanks and tolerates stray bits; only the one canonical text counts.
  if (Base64Encode(bytes.data(), bytes.size()) != text) return std::nullopt;
  return bytes;
}

bool ConstantTimeEqual(const void* a, const void* b, std::size_t size) {
  return CRYPTO_memcmp(a, b, size) == 0;
}

void Wipe(void* data, std::size_t size) { OPENSSL_cleanse(data, size); }

}  // namespace quill::platform::crypto
