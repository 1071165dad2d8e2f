#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill::ini {

// One line of a section: "name=value", or a name alone (no value) for a line
// without "=". Comment lines are kept as keys like any other.
struct IniKey {
  std::u16string name;
  std::optional<std::u16string> value;
};

struct IniSection {
  std::u16string name;
  std::vector<IniKey> keys;
};

// An INI file as the Windows private-profile functions see it: lines trimmed,
// blank lines dropped, names matched without regard to ASCII letter case,
// the first of duplicate sections or keys the only one looked at.
class IniDocument {
 public:
  static IniDocument Parse(std::u16string_view text);

  // The file text as the Windows writer lays it out: one line per section
  // header and key, each ended by CR LF.
  std::u16string Serialize() const;

  // The key in the first section of that name, or nullptr.
  const IniKey* Find(std::u16string_view section, std::u16string_view key) const;

  // Sets the key, appending the section or key where missing. Returns false
  // when the key already held exactly this value, so nothing changed.
  bool Set(std::u16string_view section, std::u16string_view key, std::u16string_view value);

 private:
  // sections_[0] holds the lines before the first section header; it has no name.
  std::vector<IniSection> sections_{1};
};

}  // namespace quill::ini
