/*
 * Checks key derivation, Base64, random bytes, constant-time comparison and wiping through one
 * interface, so the same expectations hold for whichever engine is built in. Inputs and expected
 * results are hex or text literals that two small helpers turn into Bytes. Key derivation runs as
 * a parameterised suite, while Base64 walks its table in both directions. The tests share no
 * mutable state and may run in any order.
 */
#include "platform/crypto.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// One table for both engines: libcrypto natively, CNG under Wine. Any
// difference between them would lock a user out of a verifier written by the other.
namespace quill::platform::crypto {
namespace {

// Reads two digits at a time, so "fbff" gives 0xFB, 0xFF. An odd last digit is dropped silently,
// and a pair such as "zz" makes std::stoul throw.
Bytes FromHex(const std::string& hex) {
  Bytes bytes;
  // Written as i + 1 < size because size - 1 would wrap round for an empty string.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

struct Pbkdf2Case {
  const char* name;
  std::string password;
  Bytes salt;
  std::uint32_t iterations;
  // Its length also sets how much key is asked for: 64 digits mean 32 bytes, 128 digits mean 64.
  std::string keyHex;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of a byte dump.
void PrintTo(const Pbkdf2Case& c, std::ostream* out) { *out << c.name; }

class Pbkdf2Test : public ::testing::TestWithParam<Pbkdf2Case> {};

TEST_P(Pbkdf2Test, DerivesTheKnownKey) {
  const Pbkdf2Case& c = GetParam();
  Bytes key(c.keyHex.size() / 2);
  // An assertion rather than an expectation, so a failed call ends the test before its unfilled
  // buffer is compared.
  ASSERT_TRUE(Pbkdf2HmacSha256(c.password, c.salt.data(), c.salt.size(), c.iterations, key.data(),
                               key.size()));
  EXPECT_EQ(key, FromHex(c.keyHex));
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, Pbkdf2Test,
    ::testing::Values(
        // RFC 7914, section 11.
        Pbkdf2Case{"Rfc7914One", "passwd", FromText("salt"), 1,
                   "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                   "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
        Pbkdf2Case{"Rfc7914Many", "Password", FromText("NaCl"), 80000,
                   "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                   "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
        // The verifier's sizes: a 16-byte salt, a 32-byte key, UTF-8 text.
        Pbkdf2Case{"Utf8Password", "\xC3\x89T\xC3\x89", FromHex("009e604a6e419cd6a010ed980eea3d8a"),
                   3, "fa8e1ad753f729a7ed256fbcd21da18f810c8b0da5df662298170e7ee299f3b0"},
        Pbkdf2Case{"EmptyPassword", "", FromText("salt"), 2,
                   "62384466264daadc4144018c6bd864648272b34da8980d31521ffcce92ae003b"}),
    [](const ::testing::TestParamInfo<Pbkdf2Case>& param) { return param.param.name; });

struct Base64Case {
  Bytes bytes;
  std::string text;
};

// RFC 4648, section 10, and the two characters beyond letters and digits.
const Base64Case kBase64Cases[] = {
    {FromText(""), ""},
    {FromText("f"), "Zg=="},
    {FromText("fo"), "Zm8="},
    {FromText("foo"), "Zm9v"},
    {FromText("foob"), "Zm9vYg=="},
    {FromText("fooba"), "Zm9vYmE="},
    {FromText("foobar"), "Zm9vYmFy"},
    {FromHex("fbff"), "+/8="},
};

TEST(Base64Test, EncodesAndDecodesTheKnownTexts) {
  for (const Base64Case& c : kBase64Cases) {
    EXPECT_EQ(Base64Encode(c.bytes.data(), c.bytes.size()), c.text);
    // For the empty text the result must be an engaged optional holding no bytes, not nullopt.
    EXPECT_EQ(Base64Decode(c.text), c.bytes) << c.text;
  }
}

// The engines differ in what they let through; none of these may decode in either.
TEST(Base64Test, RejectsEveryOtherForm) {
  // "Zm9vYh==" differs from the valid "Zm9vYg==" only in the bits that padding discards: h is 33,
  // whose low four bits are not zero.
  for (const char* text : {"Zm9vYg", "Zm9vYg=", "Zm9v Yg==", " Zm9vYg==", "Zm9vYg==\r\n",
                           "Zm9vYg==x", "Zm9vYh==", "Zm9v!g==", "-_8=", "Zg=", "====", "="}) {
    EXPECT_FALSE(Base64Decode(text).has_value()) << text;
  }
}

// Also catches a call that reports success but writes nothing, since both buffers start as zeros.
TEST(RandomBytesTest, TwoDrawsDiffer) {
  Bytes first(16), second(16);
  ASSERT_TRUE(RandomBytes(first.data(), first.size()));
  ASSERT_TRUE(RandomBytes(second.data(), second.size()));
  EXPECT_NE(first, second);
}

TEST(ConstantTimeEqualTest, SeesADifferenceAnywhere) {
  const Bytes key = FromHex("00112233445566778899");
  for (std::size_t i = 0; i < key.size(); ++i) {
    Bytes other = key;
    other[i] ^= 0x01;
    EXPECT_FALSE(ConstantTimeEqual(key.data(), other.data(), key.size())) << i;
  }
  // A second buffer, so that equality cannot come from comparing a pointer with itself.
  const Bytes same = FromHex("00112233445566778899");
  EXPECT_TRUE(ConstantTimeEqual(key.data(), same.data(), key.size()));
}

TEST(WipeTest, ZeroesTheBuffer) {
  Bytes buffer = FromText("secret");
  Wipe(buffer.data(), buffer.size());
  EXPECT_EQ(buffer, Bytes(6, 0));
}

}  // namespace
}  // namespace quill::platform::crypto
