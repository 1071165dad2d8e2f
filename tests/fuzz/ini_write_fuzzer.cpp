// Writes of random section, key and value texts into random settings files
// through the native INI engine. Any write: no crash or hang, no temporary
// file left behind, a read-only file kept byte for byte, the file's encoding
// kept. A write of texts that fit on one line: the key reads back with the
// value, every other key reads as before, and writing it again changes
// nothing.
//
// Input: section, key and value texts (FuzzedDataProvider strings, each ended
// by a backslash and one more character), then the file's bytes; what kind of
// file it is comes from the last byte. Long lines come from long inputs
// (-max_len); the ordinary suite has one of 100,000 characters.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "ini/ini_document.h"
#include "ini/ini_profile.h"
#include "ini/text_encoding.h"
#include "scratch_folder.h"
#include "settings/file_rewrite.h"

namespace {

using namespace quill;
namespace fs = std::filesystem;
namespace ini = quill::ini;

constexpr std::u16string_view kBlanks = u" \t\v\f\r\n\x1A";

enum FileKind : int { kFile, kNoFile, kReadOnlyFile };

const testing::ScratchFolder& Folder() {
  static const testing::ScratchFolder folder;
  return folder;
}

std::u16string_view Trim(std::u16string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::u16string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool HasLineBreak(std::u16string_view text) { return text.find_first_of(u"\r\n") != text.npos; }

// Texts the engine stores as one line of their own: no line break, and a key
// name that holds no "=" and does not open like a section header. The
// Windows functions split such texts the same way; the program writes none.
bool FitsOneLine(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  const std::u16string_view name = Trim(key);
  return !HasLineBreak(section) && !HasLineBreak(key) && !HasLineBreak(value) &&
         name.find(u'=') == name.npos && (name.empty() || name.front() != u'[');
}

// A value that reads back as it is: a read trims blanks at either end and
// drops one pair of quotes around it.
bool ReadsBackVerbatim(std::u16string_view value) {
  if (value.empty()) return true;
  const bool quoted = value.size() > 1 && (value.front() == u'"' || value.front() == u'\'') &&
                      value.back() == value.front();
  return Trim(value).size() == value.size() && !quoted;
}

// Whether a header line of the text names no section ("[]", "[ ]", "[\0x]").
// A rewrite drops such a header, as the Windows writer does, so the keys
// under it join the section before it.
bool HasNamelessHeader(std::u16string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of(u"\r\n", pos);
    if (end == text.npos) end = text.size();
    const std::u16string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    const std::size_t close = line.rfind(u']');
    if (line.empty() || line.front() != u'[' || close == line.npos) continue;
    const std::u16string_view inside = Trim(line.substr(1, close - 1));
    if (inside.substr(0, inside.find(u'\0')).empty()) return true;
  }
  return false;
}

// Every section and key name of a document, from the one-line-per-entry
// text the engine writes for it.
std::vector<std::pair<std::u16string, std::u16string>> Names(const ini::IniDocument& document) {
  std::vector<std::pair<std::u16string, std::u16string>> names;
  const std::u16string text = document.Serialize();
  std::u16string section;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = text.find(u"\r\n", pos);
    const std::u16string_view line = std::u16string_view(text).substr(pos, end - pos);
    pos = end + 2;
    const std::size_t close = line.rfind(u']');
    if (!line.empty() && line.front() == u'[' && close != line.npos) {
      section = std::u16string(line.substr(1, close - 1));
    } else {
      names.emplace_back(section, std::u16string(line.substr(0, line.find(u'='))));
    }
  }
  return names;
}

// What a lookup finds: nothing, a line without a value, or a value.
using Found = std::optional<std::optional<std::u16string>>;

Found Lookup(const ini::IniDocument& document, std::u16string_view section,
             std::u16string_view key) {
  const ini::IniKey* found = document.Find(section, key);
  if (!found) return std::nullopt;
  return found->value;
}

ini::DecodedText Decoded(const std::optional<std::string>& bytes) {
  return ini::Decode(bytes.value_or(std::string()));
}

std::ptrdiff_t EntriesInFolder() {
  return std::distance(fs::directory_iterator(Folder().Path()), fs::directory_iterator());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz::Check;
  FuzzedDataProvider input(data, size);
  const auto kind = static_cast<FileKind>(input.ConsumeIntegralInRange<int>(kFile, kReadOnlyFile));
  const std::string section = input.ConsumeRandomLengthString(64);
  const std::string key = input.ConsumeRandomLengthString(64);
  const std::string value = input.ConsumeRandomLengthString();
  const std::string bytes = input.ConsumeRemainingBytesAsString();

  const std::string file = Folder().File("corvelss.ini");
  fs::remove(fs::u8path(file));
  if (kind != kNoFile) testing::WriteBytes(file, bytes);
  if (kind == kReadOnlyFile) {
    fs::permissions(fs::u8path(file), fs::perms::owner_write, fs::perm_options::remove);
  }
  const std::optional<std::string> before = testing::ReadBytes(file);

  ini::IniProfile profile;
  profile.WriteString(file, section, key, value);
  const std::optional<std::string> after = testing::ReadBytes(file);

  Check(EntriesInFolder() == 1, "a write leaves the file and nothing else");
  if (kind == kReadOnlyFile) {
    Check(after == before, "a read-only file keeps its bytes");
    return 0;
  }
  if (before && !settings::RewriteKeepsEveryLine(*before)) {
    Check(after == before, "a file that a rewrite would cut keeps its bytes");
    return 0;
  }
  const ini::DecodedText was = Decoded(before);
  const ini::DecodedText is = Decoded(after);
  Check(is.encoding == was.encoding, "a write keeps the file's encoding");

  // The texts as the engine takes them: 8-bit C strings.
  const std::u16string section16 = ini::FromAnsi(fuzz::UpToNul(section));
  const std::u16string key16 = ini::FromAnsi(fuzz::UpToNul(key));
  const std::u16string value16 = ini::FromAnsi(fuzz::UpToNul(value));
  if (!FitsOneLine(section16, key16, value16)) return 0;

  const ini::IniDocument old = ini::IniDocument::Parse(was.text);
  const ini::IniDocument now = ini::IniDocument::Parse(is.text);
  const ini::IniKey* written = now.Find(section16, key16);
  Check(written != nullptr, "the key written is there");
  const bool verbatim = ReadsBackVerbatim(value16);
  if (verbatim) {
    const std::size_t wholeValue = value.size() + 1;
    Check(profile.GetString(file, section, key, wholeValue) == fuzz::UpToNul(value),
          "the key reads back with the value");
    if (Lookup(old, section16, key16) == Found(value16)) {
      Check(after == before, "writing the value a key holds leaves the file untouched");
    }
  }

  if (!HasNamelessHeader(was.text)) {
    for (const auto& [inSection, name] : Names(old)) {
      if (now.Find(inSection, name) == written) continue;
      Check(Lookup(now, inSection, name) == Lookup(old, inSection, name),
            "every other key reads as before");
    }
  }

  if (verbatim) {
    profile.WriteString(file, section, key, value);
    Check(testing::ReadBytes(file) == after, "writing the same value again changes nothing");
  }
  return 0;
}
