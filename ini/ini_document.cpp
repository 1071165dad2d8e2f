#include "ini/ini_document.h"

#include <algorithm>

namespace quill::ini {

namespace {

// The blanks trimmed from lines, names and values: ASCII white space and
// Ctrl+Z, the old end-of-file mark.
constexpr std::u16string_view kBlanks = u" \t\v\f\r\n\x1A";
constexpr std::u16string_view kLineBreaks = u"\r\n";

std::u16string_view TrimLeft(std::u16string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  return first == std::u16string_view::npos ? std::u16string_view{} : text.substr(first);
}

std::u16string_view TrimRight(std::u16string_view text) {
  const std::size_t last = text.find_last_not_of(kBlanks);
  return last == std::u16string_view::npos ? std::u16string_view{} : text.substr(0, last + 1);
}

std::u16string_view Trim(std::u16string_view text) { return TrimLeft(TrimRight(text)); }

// Names and values end at a NUL, as they would in the C strings of the
// Windows functions.
std::u16string UpToNul(std::u16string_view text) {
  return std::u16string(text.substr(0, text.find(u'\0')));
}

char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? c - u'a' + u'A' : c; }

bool SameName(std::u16string_view a, std::u16string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char16_t x, char16_t y) { return AsciiUpper(x) == AsciiUpper(y); });
}

// The first section or key of that name, or items.end().
template <typename Items>
auto FindByName(Items& items, std::u16string_view name) {
  return std::find_if(items.begin(), items.end(),
                      [&](const auto& item) { return SameName(item.name, name); });
}

// A section header is "[" up to the last "]"; without a "]" the line is an
// ordinary key line.
std::optional<std::u16string> SectionName(std::u16string_view line) {
  if (line.front() != u'[') return std::nullopt;
  const std::size_t close = line.rfind(u']');
  if (close == std::u16string_view::npos) return std::nullopt;
  return UpToNul(Trim(line.substr(1, close - 1)));
}

void AddKeyLine(IniSection& section, std::u16string_view line) {
  const std::size_t equals = line.find(u'=');
  const std::u16string_view name = TrimRight(line.substr(0, equals));
  // Of several lines in a row whose name is empty, only the first is kept.
  if (name.empty() && !section.keys.empty() && section.keys.back().name.empty()) return;
  IniKey key{UpToNul(name), std::nullopt};
  if (equals != std::u16string_view::npos) key.value = UpToNul(TrimLeft(line.substr(equals + 1)));
  section.keys.push_back(std::move(key));
}

}  // namespace

IniDocument IniDocument::Parse(std::u16string_view text) {
  IniDocument document;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = std::min(text.find_first_of(kLineBreaks, pos), text.size());
    const std::u16string_view line = Trim(text.substr(pos, end - pos));
    pos = std::min(text.find_first_not_of(kLineBreaks, end), text.size());
    if (line.empty()) continue;
    if (std::optional<std::u16string> name = SectionName(line)) {
      document.sections_.push_back({std::move(*name), {}});
    } else {
      AddKeyLine(document.sections_.back(), line);
    }
  }
  return document;
}

std::u16string IniDocument::Serialize() const {
  std::u16string text;
  for (const IniSection& section : sections_) {
    // A nameless section has no header line, here as in the Windows writer.
    if (!section.name.empty()) text += u"[" + section.name + u"]\r\n";
    for (const IniKey& key : section.keys) {
      text += key.name;
      if (key.value) text += u"=" + *key.value;
      text += u"\r\n";
    }
  }
  return text;
}

const IniKey* IniDocument::Find(std::u16string_view section, std::u16string_view key) const {
  const auto found = FindByName(sections_, Trim(section));
  if (found == sections_.end()) return nullptr;
  const auto match = FindByName(found->keys, Trim(key));
  return match == found->keys.end() ? nullptr : &*match;
}

bool IniDocument::Set(std::u16string_view section, std::u16string_view key,
                      std::u16string_view value) {
  // Names are looked up without their blanks, but a new one is stored with
  // only its leading blanks gone; the next read of the file trims the rest.
  auto target = FindByName(sections_, Trim(section));
  if (target == sections_.end()) {
    target = sections_.insert(sections_.end(), IniSection{std::u16string(TrimLeft(section)), {}});
  }
  auto match = FindByName(target->keys, Trim(key));
  if (match == target->keys.end()) {
    match = target->keys.insert(target->keys.end(), IniKey{std::u16string(TrimLeft(key)), {}});
  }
  // Leading blanks go, trailing ones stay until the file is next read.
  const std::u16string_view stored = TrimLeft(value);
  if (match->value == stored) return false;
  match->value = std::u16string(stored);
  return true;
}

}  // namespace quill::ini
