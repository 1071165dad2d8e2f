// Reads of random settings files through the native INI engine, as the saver
// reads them: any bytes, any section and key texts, any buffer size. A read
// leaves the file as it was and gives part of one line that fits its
// buffer, a smaller buffer a prefix of it; what decodes without loss encodes
// back to the same bytes; the start-up load of such a file gives numbers the
// saver can use.
//
// Input: the section and key texts first (FuzzedDataProvider strings, each
// ended by a backslash and one more character), then the file's bytes; the
// buffer size comes from the last two bytes. Long lines come from long inputs
// (-max_len); the ordinary suite has one of 100,000 characters.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "ini/ini_profile.h"
#include "ini/text_encoding.h"
#include "scratch_folder.h"
#include "settings/settings.h"
#include "settings/settings_store.h"

namespace {

using namespace quill;
namespace ini = quill::ini;

const testing::ScratchFolder& Folder() {
  static const testing::ScratchFolder folder;
  return folder;
}

// Bytes that decode without loss: 8-bit text, UTF-16 of whole units, UTF-8
// with no bad sequence (a U+FFFD of its own is passed over too).
bool DecodesExactly(const std::string& bytes, const ini::DecodedText& decoded) {
  switch (decoded.encoding) {
    case ini::Encoding::Ansi:
      return true;
    case ini::Encoding::Utf8:
      return decoded.text.find(u'\xFFFD') == std::u16string::npos;
    case ini::Encoding::Utf16Le:
    case ini::Encoding::Utf16Be:
      return bytes.size() % 2 == 0;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz::Check;
  FuzzedDataProvider input(data, size);
  const auto bufferSize = input.ConsumeIntegralInRange<std::size_t>(0, 300);
  const std::string section = input.ConsumeRandomLengthString(64);
  const std::string key = input.ConsumeRandomLengthString(64);
  const std::string bytes = input.ConsumeRemainingBytesAsString();

  const std::string file = Folder().File("corvelss.ini");
  testing::WriteBytes(file, bytes);
  ini::IniProfile profile;
  const std::string value = profile.GetString(file, section, key, bufferSize);
  // No value is longer than the file, so this buffer takes any whole.
  const std::string whole = profile.GetString(file, section, key, bytes.size() + 2);

  Check(testing::ReadBytes(file) == bytes, "a read leaves the file as it was");
  Check(value.size() < bufferSize || value.empty(), "a read fits its buffer, NUL included");
  Check(whole.compare(0, value.size(), value) == 0, "a smaller buffer gives a prefix");
  Check(whole.find_first_of(std::string("\r\n\0", 3)) == std::string::npos,
        "a value is part of one line and ends at a NUL");

  // The encoding layer under every read and write: what decodes exactly
  // encodes back to the same bytes.
  const ini::DecodedText decoded = ini::Decode(bytes);
  if (DecodesExactly(bytes, decoded)) {
    Check(ini::Encode(decoded.text, decoded.encoding) == bytes,
          "decoded text encodes back to its bytes");
  }

  // Whatever the file holds, the saver gets a fish count and speed it can use.
  settings::Settings loaded;
  loaded.IniFile = file;
  settings::LoadSettings(profile, loaded);
  Check(loaded.NumFish >= 0 && loaded.NumFish <= 5, "the fish count is one the saver has");
  Check(loaded.FishSpeed >= 1 && loaded.FishSpeed <= 10, "the speed is one the saver has");
  return 0;
}
