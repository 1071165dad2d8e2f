#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quill::ini {

// The bytes of a file: empty when it does not exist, nullopt when it exists
// but cannot be read (a folder, no permission).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Replaces the file's contents so that a crash part-way leaves the old file
// or the new one, never a torn one: the bytes go to a temporary file in the
// same folder, which is then renamed over the original. Returns false and
// leaves the original as it was when any step fails, or when the file is
// read-only.
bool ReplaceFileBytes(const std::filesystem::path& path, std::string_view bytes);

// Creates a new file, and the folder that holds it when that is missing,
// with these bytes. False, with no file made, when the file exists already
// or any step fails.
bool CreateFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace quill::ini
