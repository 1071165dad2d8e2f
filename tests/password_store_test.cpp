/*
 * Checks how a password is stored, removed and compared, using a fake platform whose settings file
 * is held in memory. The store, the fake and the tests share one ProcessValues: a test either
 * stores a password through the store or puts a stored text straight into the settings, then asks
 * PasswordMatches about typed texts. Parameterised suites cover verifiers made elsewhere, the two
 * stored forms and damaged verifiers, which have to count as plain text. A separate test takes the
 * longest verifier through formatting and parsing.
 */
#include "password/password_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fake/fake_platform.h"
#include "password/verifier.h"
#include "settings/settings_store.h"

namespace quill::password {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

constexpr char kFile[] = "C:\\Savers\\corvelss.ini";
// Small enough to keep the tests fast; the program itself stores kStoreIterations.
constexpr std::uint32_t kFewIterations = 3;

// The in-memory value as each write to the settings file finds it.
class WatchedProfile : public testing::FakePlatform {
 public:
  explicit WatchedProfile(const password::ProcessValues& values) : values_(values) {}
  bool WriteString(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) override {
    // Copied before the write is passed on, so each entry shows the password in memory just before
    // the file could change.
    passwordAtWrite.push_back(values_.settings.Password);
    return FakePlatform::WriteString(file, section, key, value);
  }
  std::vector<std::string> passwordAtWrite;

 private:
  const password::ProcessValues& values_;
};

class PasswordStoreTest : public ::testing::Test {
 protected:
  PasswordStoreTest() { values.settings.IniFile = kFile; }

  // Returns a reference, so a test can fill the file's entry through it as well as read it. The
  // lookup creates what is missing: a call leaves an empty entry where there was none.
  std::string& FileValue() {
    return platform.profile[kFile][settings::kSection][settings::kPasswordKey];
  }

  // The order matters: platform keeps a reference to values, and store is built from both.
  password::ProcessValues values;
  WatchedProfile platform{values};
  PasswordStore store{values, platform, kFewIterations};
};

// Written by another PBKDF2 implementation, with known salts: both builds must
// accept them.
struct KnownVerifier {
  const char* name;
  std::string stored;
  std::string typed;
  bool matches;
};
void PrintTo(const KnownVerifier& c, std::ostream* out) { *out << c.name; }

class KnownVerifierTest : public PasswordStoreTest,
                          public ::testing::WithParamInterface<KnownVerifier> {};

TEST_P(KnownVerifierTest, DerivesTheSameKey) {
  // Set directly, so the salt and the count come from the text and not from the store's own
  // settings: kSecret carries a count of 1 and kBeyondPlane one of 2, though the store was built
  // with 3.
  values.settings.Password = GetParam().stored;
  EXPECT_EQ(store.PasswordMatches(GetParam().typed), GetParam().matches);
}

// SECRET
const std::string kSecret =
    "$pbkdf2-sha256$1$AAECAwQFBgcICQoLDA0ODw==$+lPqCFJhgZmwZ505cPdZNo7MjgQcQ/xsaLHv7bPj7A8=";
// ÉTÉ ΣΟΦΌΣ
const std::string kGreek =
    "$pbkdf2-sha256$3$8PHy8/T19vf4+fr7/P3+/w==$PMBoNcoJhlVLJRKlyLvsRRbSmUjrBNAwxgHt6K6NTsU=";
// ЁЖ 𐐨
const std::string kBeyondPlane =
    "$pbkdf2-sha256$2$QEFCQ0RFRkdISUpLTE1OTw==$rJGFddi3+CscicP4dh5W9xDLKmsxshnLDYZz1+cc8O8=";

// The typed texts are UTF-8. The final and the middle small sigma share one capital, so a text
// ending in either matches kGreek, whereas a missing accent makes another text. In kBeyondPlane
// the last letter is a small one, kept as it is, so typing its capital fails.
INSTANTIATE_TEST_SUITE_P(
    Stored, KnownVerifierTest,
    ::testing::Values(
        KnownVerifier{"Capitals", kSecret, "SECRET", true},
        KnownVerifier{"MixedCase", kSecret, "sEcReT", true},
        KnownVerifier{"OtherText", kSecret, "SECRETS", false},
        KnownVerifier{"Empty", kSecret, "", false},
        KnownVerifier{"SmallLetters", kGreek,
                      "\xC3\xA9t\xC3\xA9 \xCF\x83\xCE\xBF\xCF\x86\xCF\x8C\xCF\x82", true},
        KnownVerifier{"MiddleSigma", kGreek,
                      "\xC3\xA9t\xC3\xA9 \xCF\x83\xCE\xBF\xCF\x86\xCF\x8C\xCF\x83", true},
        KnownVerifier{"AccentMissing", kGreek, "ete \xCF\x83\xCE\xBF\xCF\x86\xCF\x8C\xCF\x82",
                      false},
        KnownVerifier{"CyrillicSmall", kBeyondPlane, "\xD1\x91\xD0\xB6 \xF0\x90\x90\xA8", true},
        // Beyond the basic plane letter case does count.
        KnownVerifier{"DeseretCapital", kBeyondPlane, "\xD1\x91\xD0\xB6 \xF0\x90\x90\x80", false}),
    [](const ::testing::TestParamInfo<KnownVerifier>& param) { return param.param.name; });

// The same rules whether the file holds a verifier or, as an older one may,
// the password itself in 8-bit text.
enum class Form { Verifier, PlainText };
void PrintTo(Form form, std::ostream* out) {
  *out << (form == Form::Verifier ? "Verifier" : "PlainText");
}

struct Typing {
  const char* typed;
  bool matches;
};

// An accent counts where letter case does not: the capital É, C3 89 in UTF-8, matches the stored
// é, but a plain e does not. Blanks count wherever they stand.
const Typing kTypings[] = {
    {"Se cret\xC3\xA9", true},    // as stored
    {"SE CRET\xC3\x89", true},    // in capitals
    {"se cret\xC3\xA9", true},    // in small letters
    {" Se cret\xC3\xA9", false},  // a leading blank
    {"Se cret\xC3\xA9 ", false},  // a trailing blank
    {"Secret\xC3\xA9", false},    // the blank left out
    {"Se cret", false},           // a prefix
    {"Se crete", false},          // the accent left out
    {"Se cret\xC3\xA9\xC3\xA9", false},
    {"", false},
};

class StoredFormTest : public PasswordStoreTest, public ::testing::WithParamInterface<Form> {};

TEST_P(StoredFormTest, LetterCaseAloneDoesNotCount) {
  if (GetParam() == Form::Verifier) {
    ASSERT_TRUE(store.StorePassword("Se cret\xC3\xA9"));
  } else {
    // Set directly, since StorePassword would make a verifier of it. The single byte E9 here has
    // to match the two bytes C3 A9 typed, so the texts can't be compared byte for byte.
    values.settings.Password = "Se cret\xE9";  // é in the ANSI code page
  }
  for (const Typing& t : kTypings) EXPECT_EQ(store.PasswordMatches(t.typed), t.matches) << t.typed;
}

INSTANTIATE_TEST_SUITE_P(Forms, StoredFormTest, ::testing::Values(Form::Verifier, Form::PlainText),
                         [](const ::testing::TestParamInfo<Form>& param) {
                           return param.param == Form::Verifier ? "Verifier" : "PlainText";
                         });

TEST_F(PasswordStoreTest, WithNoPasswordOnlyAnEmptyEntryMatches) {
  EXPECT_FALSE(store.PasswordIsSet());
  EXPECT_TRUE(store.PasswordMatches(""));
  EXPECT_FALSE(store.PasswordMatches(" "));
  EXPECT_FALSE(store.PasswordMatches("a"));
}

TEST_F(PasswordStoreTest, StoresInTheSettingsFileThenInMemory) {
  ASSERT_TRUE(store.StorePassword("Secret"));
  const std::string& stored = values.settings.Password;
  EXPECT_THAT(stored, StartsWith("$pbkdf2-sha256$3$"));
  // A single write, made while the password in memory was still empty: memory follows only once
  // the file has been written.
  EXPECT_THAT(platform.passwordAtWrite, ElementsAre(""));
  // The text written is the very one kept in memory, and the store makes no other logged call.
  EXPECT_THAT(platform.calls, ElementsAre("WriteString(" + std::string(kFile) +
                                          ",Quillmere,Password," + stored + ")"));
  EXPECT_TRUE(store.PasswordIsSet());
  EXPECT_TRUE(store.PasswordMatches("SECRET"));
}

// A password the file did not take would be gone at the next start: the
// old one stays in force, and the caller learns which files refused it.
TEST_F(PasswordStoreTest, NothingChangesWhenNoFileTakesIt) {
  const std::string userFile = "C:\\Users\\pat\\Quillmere\\corvelss.ini";
  values.settings.UserIniFile = userFile;
  // The file and the memory start out alike, so a change to either one would show below.
  values.settings.Password = FileValue() = "old";
  platform.unwritable = {kFile, userFile};
  const StoreResult result = store.StorePassword("new");
  EXPECT_FALSE(result);
  // Only the saving failed: the verifier had been made, and both files were tried in the order
  // listed.
  EXPECT_TRUE(result.verifierMade);
  EXPECT_THAT(result.save.triedFiles, ElementsAre(kFile, userFile));
  EXPECT_EQ(values.settings.Password, "old");
  EXPECT_EQ(FileValue(), "old");
  // Uses count because a lookup with [] would itself create the entry whose absence is checked.
  EXPECT_EQ(platform.profile.count(userFile), 0u);
  EXPECT_TRUE(store.PasswordMatches("OLD"));
}

TEST_F(PasswordStoreTest, AnEmptyTextRemovesThePassword) {
  values.settings.Password = FileValue() = "old";
  // An empty text is written as an empty value, not as a verifier of nothing, which would leave a
  // password set.
  ASSERT_TRUE(store.StorePassword(""));
  EXPECT_EQ(values.settings.Password, "");
  EXPECT_EQ(FileValue(), "");
  EXPECT_FALSE(store.PasswordIsSet());
  EXPECT_TRUE(store.PasswordMatches(""));
}

TEST_F(PasswordStoreTest, APlainTextPasswordGivesWayToAVerifier) {
  values.settings.Password = FileValue() = "old";
  ASSERT_TRUE(store.StorePassword("new"));
  EXPECT_THAT(FileValue(), StartsWith("$pbkdf2-sha256$"));
  EXPECT_FALSE(store.PasswordMatches("old"));
  // The stored text is no password itself: once it parses as a verifier it is never compared as
  // plain text, so reading the file is not enough to get in.
  EXPECT_FALSE(store.PasswordMatches(FileValue()));
  EXPECT_TRUE(store.PasswordMatches("NEW"));
}

TEST_F(PasswordStoreTest, EachStoreTakesAFreshSalt) {
  ASSERT_TRUE(store.StorePassword("same"));
  // A copy, because the next store overwrites the setting.
  const std::string first = values.settings.Password;
  ASSERT_TRUE(store.StorePassword("same"));
  const std::string second = values.settings.Password;
  // Password and count are the same both times, so only a new salt can make the texts differ.
  EXPECT_NE(first, second);
  for (const std::string& stored : {first, second}) {
    // Each text carries its own salt, so the first still matches after the second has been made.
    values.settings.Password = stored;
    EXPECT_TRUE(store.PasswordMatches("same")) << stored;
  }
}

bool IsPrintableAscii(const std::string& text) {
  // Where char is signed, bytes from 0x80 up are negative and fail the first comparison; where it
  // is unsigned they fail the second. An empty text passes.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// The longest verifier a file can carry (the highest count, salt and key of
// any bytes) still fits what a settings read returns, on one printable line.
TEST(VerifierTextTest, FitsOneSettingsLine) {
  Verifier longest;
  // Only the count changes the length: 15 characters of marker, the digits, a $, 24 for the salt,
  // a $ and 44 for the key. With one digit, as in kSecret, that makes 86.
  longest.iterations = kMaxIterations;
  // These bytes bring in both Base64 symbols that are neither letters nor digits: three bytes of
  // FF encode as "////" and three of FB as "+/v7".
  longest.salt.fill(0xFF);
  longest.key.fill(0xFB);
  const std::string text = FormatVerifier(longest);
  EXPECT_LT(text.size(), settings::kReadBufferSize) << text;
  EXPECT_TRUE(IsPrintableAscii(text)) << text;
  const std::optional<Verifier> parsed = ParseVerifier(text);
  // Stops the test here on a failed parse, since the lines below read through the optional.
  ASSERT_TRUE(parsed.has_value()) << text;
  EXPECT_EQ(parsed->iterations, longest.iterations);
  EXPECT_EQ(parsed->salt, longest.salt);
  EXPECT_EQ(parsed->key, longest.key);
}

// Damaged or hand-edited texts with the marker: each is a password in plain
// text, matched by typing it (in any letter case), never by the password the
// well-formed kSecret holds.
struct DamagedCase {
  const char* name;
  std::string stored;
};
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedVerifierTest : public PasswordStoreTest,
                            public ::testing::WithParamInterface<DamagedCase> {};

std::string InSmallLetters(std::string text) {
  // The lambda takes unsigned char because tolower is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

TEST_P(DamagedVerifierTest, IsAPasswordInPlainText) {
  values.settings.Password = GetParam().stored;
  // Fails if the parser is lenient: were the x in "TextAfter" ignored, SECRET would match.
  EXPECT_FALSE(store.PasswordMatches("SECRET"));
  EXPECT_TRUE(store.PasswordMatches(InSmallLetters(GetParam().stored)));
}

// These are the parts of kSecret, so a case can spoil one and keep the others well-formed.
const std::string kMarker = "$pbkdf2-sha256$";
const std::string kSalt = "AAECAwQFBgcICQoLDA0ODw==";
const std::string kKey = "+lPqCFJhgZmwZ505cPdZNo7MjgQcQ/xsaLHv7bPj7A8=";

// A count of "1" would give kSecret itself, so these cases differ from a good verifier in the
// count alone.
DamagedCase WithCount(const char* name, const std::string& count) {
  return {name, kMarker + count + "$" + kSalt + "$" + kKey};
}

// Some cases pass a simple length check. Salt18Bytes has 24 characters like the good salt, and
// Key33Bytes 44 like the good key, but without padding they decode to 18 and 33 bytes.
// SaltStrayBits ends in x instead of w: of the 12 bits in the last two characters only 8 are used,
// and x (49) sets one of the 4 left over where w (48) sets none. CountBeyond32Bits would overflow
// 64 bits as well, so a parser that wraps could take it for a valid count.
INSTANTIATE_TEST_SUITE_P(
    Damaged, DamagedVerifierTest,
    ::testing::Values(
        DamagedCase{"MarkerOnly", kMarker}, DamagedCase{"KeyMissing", kMarker + "1$" + kSalt},
        DamagedCase{"EmptyFieldAfter", kSecret + "$"}, DamagedCase{"FieldAfter", kSecret + "$1"},
        DamagedCase{"TextAfter", kSecret + "x"}, DamagedCase{"BlankAfter", kSecret + " "},
        DamagedCase{"BlankBefore", " " + kSecret},
        DamagedCase{"MarkerInCapitals", "$PBKDF2-SHA256$1$" + kSalt + "$" + kKey},
        WithCount("CountEmpty", ""), WithCount("CountNotDigits", "1a"),
        WithCount("CountLeadingZero", "01"), WithCount("CountPlus", "+1"),
        WithCount("CountMinus", "-1"), WithCount("CountBlank", " 1"), WithCount("CountZero", "0"),
        WithCount("CountAboveLimit", "10000001"),
        WithCount("CountBeyond32Bits", "99999999999999999999"),
        DamagedCase{"SaltBadCharacter", kMarker + "1$!AECAwQFBgcICQoLDA0ODw==$" + kKey},
        DamagedCase{"SaltUnpadded", kMarker + "1$AAECAwQFBgcICQoLDA0ODw$" + kKey},
        DamagedCase{"SaltStrayBits", kMarker + "1$AAECAwQFBgcICQoLDA0ODx==$" + kKey},
        DamagedCase{"Salt15Bytes", kMarker + "1$AAECAwQFBgcICQoLDA0O$" + kKey},
        DamagedCase{"Salt18Bytes", kMarker + "1$AAECAwQFBgcICQoLDA0ODxAR$" + kKey},
        DamagedCase{"Key31Bytes",
                    kMarker + "1$" + kSalt + "$+lPqCFJhgZmwZ505cPdZNo7MjgQcQ/xsaLHv7bPj7A=="},
        DamagedCase{"Key33Bytes",
                    kMarker + "1$" + kSalt + "$+lPqCFJhgZmwZ505cPdZNo7MjgQcQ/xsaLHv7bPj7A8A"}),
    [](const ::testing::TestParamInfo<DamagedCase>& param) { return param.param.name; });

}  // namespace
}  // namespace quill::password
