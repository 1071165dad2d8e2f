#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quill::testing {

// Files and the answers Wine's kernel32 gives for them; every profile engine
// must give the same.

// A literal's bytes, NULs included.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
  return std::string(text, N - 1);
}

inline std::string HighBytes(int first, int last) {
  std::string bytes;
  for (int byte = first; byte <= last; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}

inline std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char c : ascii) bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return bytes;
}

struct ReadCase {
  const char* name;
  std::optional<std::string> file;  // nullopt: there is no file
  std::string section;
  std::string key;
  std::string expected;  // through ReadSetting, a 128-character buffer
};
inline void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

struct Write {
  std::string section;
  std::string key;
  std::string value;
};

struct WriteCase {
  const char* name;
  std::optional<std::string> initial;  // nullopt: there is no file
  std::vector<Write> writes;
  std::string expected;
  bool saved = true;  // what every write reports
};
inline void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

inline const std::string kLongLine(100000, 'z');

inline const std::vector<ReadCase> kReadCases = {
    {"CrLf", "[Quillmere]\r\nNumFish=3\r\nFishSpeed=7\r\n", "Quillmere", "FishSpeed", "7"},
    {"LfOnly", "[Quillmere]\nNumFish=3\nFishSpeed=7\n", "Quillmere", "FishSpeed", "7"},
    {"CrOnly", "[Quillmere]\rNumFish=3\rFishSpeed=7\r", "Quillmere", "FishSpeed", "7"},
    {"NoFinalNewline", "[Quillmere]\r\nNumFish=4", "Quillmere", "NumFish", "4"},
    {"BlanksAroundKeyAndValue", "[Quillmere]\r\n  NumFish \t=\t 2 of 3 \t\r\n", "Quillmere",
     "NumFish", "2 of 3"},
    {"CtrlZAndFormFeedAreBlanks",
     "[Quillmere]\r\nNumFish=\x1A\v\f"
     "2\f\x1A\r\n",
     "Quillmere", "NumFish", "2"},
    {"NoBreakSpaceIsNoBlank", "[Quillmere]\r\nPassword=\xA0x\xA0\r\n", "Quillmere", "Password",
     "\xA0x\xA0"},
    {"BlanksAroundSectionName", "  [ Quillmere ]  \r\nNumFish=1\r\n", "Quillmere", "NumFish", "1"},
    {"BlanksAroundNamesAsked", "[Quillmere]\r\nNumFish=1\r\n", " Quillmere ", "\tNumFish ", "1"},
    {"DoubleQuotes", "[Quillmere]\r\nPassword=\"two words\"\r\n", "Quillmere", "Password",
     "two words"},
    {"SingleQuotes", "[Quillmere]\r\nPassword='x'\r\n", "Quillmere", "Password", "x"},
    {"BlanksInsideQuotesKept", "[Quillmere]\r\nPassword=\" x \"\r\n", "Quillmere", "Password",
     " x "},
    {"UnmatchedQuote", "[Quillmere]\r\nPassword=\"open\r\n", "Quillmere", "Password", "\"open"},
    {"MixedQuotes", "[Quillmere]\r\nPassword='mixed\"\r\n", "Quillmere", "Password", "'mixed\""},
    {"LoneQuote", "[Quillmere]\r\nPassword=\"\r\n", "Quillmere", "Password", "\""},
    {"EmptyQuotes", "[Quillmere]\r\nPassword=\"\"\r\n", "Quillmere", "Password", ""},
    {"OnlyOuterQuotesGo", "[Quillmere]\r\nPassword=\"\"x\"\"\r\n", "Quillmere", "Password",
     "\"x\""},
    {"SectionInOtherCase", "[QUILLMERE]\r\nnumfish=5\r\n", "Quillmere", "NumFish", "5"},
    {"KeyInOtherCase", "[Quillmere]\r\nNUMFISH=5\r\n", "Quillmere", "NumFish", "5"},
    {"NonAsciiLettersKeepTheirCase", "[Quillmere]\r\n\xC9T\xC9=1\r\n", "Quillmere", "\xE9t\xE9",
     ""},
    {"DuplicateKeyFirstWins", "[Quillmere]\r\nNumFish=1\r\nnumfish=2\r\n", "Quillmere", "NumFish",
     "1"},
    {"DuplicateSectionOnlyFirstSearched",
     "[Quillmere]\r\nNumFish=1\r\n[quillmere]\r\nFishSpeed=2\r\n", "Quillmere", "FishSpeed", ""},
    {"CommentLinesPassedOver", "[Quillmere]\r\n; NumFish=9\r\n#NumFish=8\r\nNumFish=2\r\n",
     "Quillmere", "NumFish", "2"},
    {"CommentIsAKeyLikeAnyOther", "[Quillmere]\r\n;NumFish=9\r\n", "Quillmere", ";NumFish", "9"},
    {"CommentedOutHeader", "; [Quillmere]\r\nNumFish=1\r\n", "Quillmere", "NumFish", ""},
    {"KeysBeforeFirstHeaderAreNameless", "NumFish=1\r\n[Quillmere]\r\n", "", "NumFish", "1"},
    {"LineWithoutEqualsHasNoValue", "[Quillmere]\r\nNumFish\r\nNumFish=3\r\n", "Quillmere",
     "NumFish", ""},
    {"EqualsInsideValue", "[Quillmere]\r\nPassword=a=b\r\n", "Quillmere", "Password", "a=b"},
    {"EmptyValue", "[Quillmere]\r\nNumFish=\r\n", "Quillmere", "NumFish", ""},
    {"LongValueCut", "[Quillmere]\r\nPassword=" + std::string(200, 'x') + "\r\n", "Quillmere",
     "Password", std::string(127, 'x')},
    {"QuotedLongValueCut", "[Quillmere]\r\nPassword=\"" + std::string(200, 'x') + "\"\r\n",
     "Quillmere", "Password", std::string(127, 'x')},
    // Windows drops the last character where the closing quote would not fit.
    {"QuotedValueFillingBuffer", "[Quillmere]\r\nPassword=\"" + std::string(127, 'x') + "\"\r\n",
     "Quillmere", "Password", std::string(126, 'x')},
    {"HundredKilobyteLine", "[Quillmere]\r\nPassword=" + kLongLine + "\r\nNumFish=2\r\n",
     "Quillmere", "NumFish", "2"},
    {"HighBytes80ToBF", "[Quillmere]\r\nPassword=" + HighBytes(0x80, 0xBF) + "\r\n", "Quillmere",
     "Password", HighBytes(0x80, 0xBF)},
    {"HighBytesC0ToFF", "[Quillmere]\r\nPassword=" + HighBytes(0xC0, 0xFF) + "\r\n", "Quillmere",
     "Password", HighBytes(0xC0, 0xFF)},
    {"EmptyFile", "", "Quillmere", "NumFish", ""},
    {"MissingFile", std::nullopt, "Quillmere", "NumFish", ""},
    {"UnclosedHeaderIsNoSection", "[Other]\r\n[Quillmere\r\nNumFish=1\r\n", "Quillmere", "NumFish",
     ""},
    {"TextAfterHeaderIgnored", "[Quillmere] ; note\r\nNumFish=1\r\n", "Quillmere", "NumFish", "1"},
    {"HeaderEndsAtLastBracket", "[Quill]mere]\r\nNumFish=1\r\n", "Quill]mere", "NumFish", "1"},
    {"BracketOnlyLine", "[Quillmere]\r\n[\r\nNumFish=1\r\n", "Quillmere", "NumFish", "1"},
    {"NulEndsValue", Bytes("[Quillmere]\r\nNumFish=1\0junk\r\nFishSpeed=2\r\n"), "Quillmere",
     "NumFish", "1"},
    {"BinaryBytes", Bytes("\x01\x02\xFF\0\x7F[\x1B\r\n[Quillmere]\r\n\x05=\x06\r\nNumFish=3\r\n"),
     "Quillmere", "NumFish", "3"},
    {"Utf8ByteOrderMark", "\xEF\xBB\xBF[Quillmere]\r\nPassword=\xC3\xA9\xE2\x82\xAC\r\n",
     "Quillmere", "Password", "\xE9\x80"},
    {"Utf16LeByteOrderMark", Utf16("[Quillmere]\r\nNumFish=4\r\n", false), "Quillmere", "NumFish",
     "4"},
    {"Utf16BeByteOrderMark", Utf16("[Quillmere]\r\nNumFish=4\r\n", true), "Quillmere", "NumFish",
     "4"},
};

inline const std::vector<WriteCase> kWriteCases = {
    {"NewFile",
     std::nullopt,
     {{"Quillmere", "PWProtected", "True"}},
     "[Quillmere]\r\nPWProtected=True\r\n"},
    {"EmptyFile",
     "",
     {{"Quillmere", "PWProtected", "True"}},
     "[Quillmere]\r\nPWProtected=True\r\n"},
    {"NewKeysAndSectionsInOrder",
     std::nullopt,
     {{"Quillmere", "NumFish", "2"}, {"Other", "K", "v"}, {"Quillmere", "FishSpeed", "3"}},
     "[Quillmere]\r\nNumFish=2\r\nFishSpeed=3\r\n[Other]\r\nK=v\r\n"},
    {"RewriteTidiesTheWholeFile",
     "; note\n\n  [ Quillmere ]  \n  NumFish = 3  \n\n\n# other\nFishSpeed=2",
     {{"Quillmere", "NumFish", "4"}},
     "; note\r\n[Quillmere]\r\nNumFish=4\r\n# other\r\nFishSpeed=2\r\n"},
    {"SameValueLeavesFileUntouched",
     "  [Quillmere]\n NumFish = 3 \n\n",
     {{"Quillmere", "NumFish", "3"}},
     "  [Quillmere]\n NumFish = 3 \n\n"},
    {"NewKeyEndsItsSection",
     "[Quillmere]\r\nNumFish=1\r\n\r\n[Other]\r\nK=v\r\n",
     {{"Quillmere", "FishSpeed", "5"}},
     "[Quillmere]\r\nNumFish=1\r\nFishSpeed=5\r\n[Other]\r\nK=v\r\n"},
    {"NewSectionGoesLast",
     "K=v\r\n[Other]\r\nK=v",
     {{"Quillmere", "NumFish", "1"}},
     "K=v\r\n[Other]\r\nK=v\r\n[Quillmere]\r\nNumFish=1\r\n"},
    {"MatchKeepsFileSpelling",
     "[quillmere]\r\nnumfish=1\r\n",
     {{"Quillmere", "NumFish", "2"}},
     "[quillmere]\r\nnumfish=2\r\n"},
    {"DuplicatesFirstUpdated",
     "[Quillmere]\r\nNumFish=1\r\nNumFish=2\r\n[Quillmere]\r\nFishSpeed=3\r\n",
     {{"Quillmere", "NumFish", "4"}, {"Quillmere", "FishSpeed", "5"}},
     "[Quillmere]\r\nNumFish=4\r\nNumFish=2\r\nFishSpeed=5\r\n[Quillmere]\r\nFishSpeed=3\r\n"},
    {"LineWithoutEqualsGetsValue",
     "[Quillmere]\r\nNumFish\r\n",
     {{"Quillmere", "NumFish", "3"}},
     "[Quillmere]\r\nNumFish=3\r\n"},
    {"LeadingBlanksOfValueDropped",
     std::nullopt,
     {{"Quillmere", "Password", " \tx "}},
     "[Quillmere]\r\nPassword=x \r\n"},
    {"EmptyValue", std::nullopt, {{"Quillmere", "Password", ""}}, "[Quillmere]\r\nPassword=\r\n"},
    {"NewNamesLoseLeadingBlanksOnly",
     std::nullopt,
     {{" Quillmere\t", " NumFish ", "1"}},
     "[Quillmere\t]\r\nNumFish =1\r\n"},
    {"NextWriteTrimsThem",
     "[Quillmere\t]\r\nNumFish =1\r\n",
     {{"Quillmere", "NumFish", "2"}},
     "[Quillmere]\r\nNumFish=2\r\n"},
    {"AnsiFileKeepsItsBytes",
     "[Quillmere]\r\nPassword=\xE9\x81\xFF\r\n",
     {{"Quillmere", "NumFish", "\x80\x9D"}},
     "[Quillmere]\r\nPassword=\xE9\x81\xFF\r\nNumFish=\x80\x9D\r\n"},
    {"Utf8FileStaysUtf8",
     "\xEF\xBB\xBF[Quillmere]\r\nPassword=\xC3\xA9\r\n",
     {{"Quillmere", "NumFish", "\xE8\x80\x9F\x81"}},
     "\xEF\xBB\xBF[Quillmere]\r\nPassword=\xC3\xA9\r\nNumFish="
     "\xC3\xA8\xE2\x82\xAC\xC5\xB8\xC2\x81\r\n"},
    {"Utf16FileStaysUtf16",
     Utf16("[Quillmere]\r\nNumFish=1\r\n", false),
     {{"Quillmere", "NumFish", "2"}},
     Utf16("[Quillmere]\r\nNumFish=2\r\n", false)},
    {"TextAfterHeaderDropped",
     "[Quillmere] ; note\r\nNumFish=1\r\n",
     {{"Quillmere", "NumFish", "2"}},
     "[Quillmere]\r\nNumFish=2\r\n"},
    // A rewrite would cut each line at its NUL, so such a file is not rewritten.
    {"FileWithNulLeftAsItIs",
     Bytes("[Quillmere]\r\nPassword=ab\0cd\r\nNumFish=1\r\n"),
     {{"Quillmere", "NumFish", "2"}},
     Bytes("[Quillmere]\r\nPassword=ab\0cd\r\nNumFish=1\r\n"),
     false},
    {"Utf16FileWithoutByteOrderMarkLeftAsItIs",
     Utf16("[Quillmere]\r\nNumFish=1\r\n", false).substr(2),
     {{"Quillmere", "NumFish", "2"}},
     Utf16("[Quillmere]\r\nNumFish=1\r\n", false).substr(2),
     false},
    // A rewrite would put U+FFFD in place of the bytes of a malformed sequence.
    {"Utf8FileWithMalformedSequenceLeftAsItIs",
     "\xEF\xBB\xBF[Quillmere]\r\nPassword=caf\xE9\r\n",
     {{"Quillmere", "NumFish", "2"}},
     "\xEF\xBB\xBF[Quillmere]\r\nPassword=caf\xE9\r\n",
     false},
    {"Utf16FileWithNulCharacterLeftAsItIs",
     Utf16(Bytes("[Quillmere]\r\nPassword=ab\0cd\r\n"), true),
     {{"Quillmere", "NumFish", "2"}},
     Utf16(Bytes("[Quillmere]\r\nPassword=ab\0cd\r\n"), true),
     false},
    {"BracketOnlyLineKept",
     "[Quillmere]\r\n[\r\nNumFish=1",
     {{"Quillmere", "NumFish", "2"}},
     "[Quillmere]\r\n[\r\nNumFish=2\r\n"},
    {"LongLineKept",
     "[Quillmere]\r\nPassword=" + kLongLine + "\r\n",
     {{"Quillmere", "NumFish", "1"}},
     "[Quillmere]\r\nPassword=" + kLongLine + "\r\nNumFish=1\r\n"},
};

// Places a write cannot go. Each makes its place in folder and gives the
// file's path; every engine must report the write as failed and leave every
// file and folder as it was.
struct RefusedWriteCase {
  const char* name;
  std::function<std::filesystem::path(const std::filesystem::path& folder)> make;
  // Permissions bind only a user without the right to pass them by (not
  // root, nor Wine run as root): elsewhere the case skips itself.
  bool needsPermissions = false;
};
inline void PrintTo(const RefusedWriteCase& c, std::ostream* out) { *out << c.name; }

inline void PutFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

inline const std::string kStoredFile = "[Quillmere]\r\nNumFish=1\r\n";

inline const std::vector<RefusedWriteCase> kRefusedWriteCases = {
    {"MissingFolderGetsNoFile",
     [](const std::filesystem::path& folder) { return folder / "absent" / "case.ini"; }},
    {"FolderInPlaceOfFileStays",
     [](const std::filesystem::path& folder) {
       std::filesystem::create_directory(folder / "case.ini");
       return folder / "case.ini";
     }},
    {"ReadOnlyFileKeepsItsBytes",
     [](const std::filesystem::path& folder) {
       PutFile(folder / "case.ini", kStoredFile);
       std::filesystem::permissions(folder / "case.ini", std::filesystem::perms::owner_read);
       return folder / "case.ini";
     },
     true},
    {"UnwritableFolderKeepsOldFile",
     [](const std::filesystem::path& folder) {
       std::filesystem::create_directory(folder / "locked");
       PutFile(folder / "locked" / "case.ini", kStoredFile);
       std::filesystem::permissions(folder / "locked", std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::owner_exec);
       return folder / "locked" / "case.ini";
     },
     true},
    {"UnwritableFolderGetsNoFile",
     [](const std::filesystem::path& folder) {
       std::filesystem::create_directory(folder / "locked");
       std::filesystem::permissions(folder / "locked", std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::owner_exec);
       return folder / "locked" / "case.ini";
     },
     true},
};

// Every file's bytes and every folder (as nullopt) under a folder, by relative path.
inline std::map<std::string, std::optional<std::string>> FolderContents(
    const std::filesystem::path& folder) {
  std::map<std::string, std::optional<std::string>> contents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    std::optional<std::string> bytes;
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      bytes = std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    contents[std::filesystem::relative(entry.path(), folder).generic_string()] = bytes;
  }
  return contents;
}

// Whether this user can create a file in a folder whose permissions forbid it.
inline bool PermissionsBind(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / "probe";
  std::filesystem::create_directory(probe);
  std::filesystem::permissions(
      probe, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool binds = !std::ofstream(probe / "file").good();
  std::filesystem::permissions(probe, std::filesystem::perms::owner_all);
  std::filesystem::remove_all(probe);
  return binds;
}

// Gives the owner every right again, so the folder can be removed.
inline void Unlock(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  for (auto entry = std::filesystem::recursive_directory_iterator(folder, ignored);
       entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored)) {
    std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
}

// Copies of a file's bytes to a new file, as the fallback to the user's own
// file makes them.
struct CopyCase {
  const char* name;
  std::function<void(const std::filesystem::path& folder)> make;  // from is folder / "from.ini"
  std::string to;                                                 // relative to folder
  bool copied;
  std::optional<std::string> toAfter;  // nullopt: no file there
};
inline void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.name; }

inline const std::string kWholeFile =
    "; kept\r\n[Quillmere]\r\nNumFish=1\r\n\r\n# also kept\n[Other]\rKeep=this\x1A";

inline const std::vector<CopyCase> kCopyCases = {
    {"EveryByteIntoANewFolder",
     [](const std::filesystem::path& folder) { PutFile(folder / "from.ini", kWholeFile); },
     "Quillmere/corvelss.ini", true, kWholeFile},
    {"ReadOnlySourceGivesAWritableCopy",
     [](const std::filesystem::path& folder) {
       PutFile(folder / "from.ini", kStoredFile);
       std::filesystem::permissions(folder / "from.ini", std::filesystem::perms::owner_read);
     },
     "corvelss.ini", true, kStoredFile},
    {"NoSourceGivesAnEmptyFile", [](const std::filesystem::path&) {}, "Quillmere/corvelss.ini",
     true, ""},
    {"FolderAsSourceCopiesNothing",
     [](const std::filesystem::path& folder) {
       std::filesystem::create_directory(folder / "from.ini");
     },
     "corvelss.ini", false, std::nullopt},
    {"ExistingTargetStays",
     [](const std::filesystem::path& folder) {
       PutFile(folder / "from.ini", kWholeFile);
       PutFile(folder / "corvelss.ini", kStoredFile);
     },
     "corvelss.ini", false, kStoredFile},
    {"TwoMissingFoldersAreNotMade",
     [](const std::filesystem::path& folder) { PutFile(folder / "from.ini", kWholeFile); },
     "a/b/corvelss.ini", false, std::nullopt},
};

template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

}  // namespace quill::testing
