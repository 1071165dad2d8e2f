#include "ini/file_contents.h"

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace quill::ini {

namespace fs = std::filesystem;

namespace {

// A name beside target that no other writer picks at the same moment.
fs::path TemporaryBeside(const fs::path& target) {
  std::random_device random;
  std::ostringstream name;
  name << '.' << std::hex << random() << random() << ".tmp";
  fs::path temporary = target;
  temporary += name.str();
  return temporary;
}

bool WriteNewFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

std::optional<std::string> ReadFileBytes(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return std::string();
  if (error || !fs::is_regular_file(status)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool ReplaceFileBytes(const fs::path& path, std::string_view bytes) {
  std::error_code error;
  // Through a link, replace the file it names and keep the link.
  fs::path target = path;
  if (fs::symlink_status(path, error).type() == fs::file_type::symlink) {
    target = fs::canonical(path, error);
    if (error) return false;
  }
  const fs::file_status status = fs::status(target, error);
  const bool exists = status.type() != fs::file_type::not_found;
  if (exists && (error || !fs::is_regular_file(status))) return false;
  if (exists && (status.permissions() & fs::perms::owner_write) == fs::perms::none) return false;

  const fs::path temporary = TemporaryBeside(target);
  // No flush to the disk itself: the standard library has none. The rename
  // still guards against the process dying mid-write.
  bool done = WriteNewFile(temporary, bytes);
  if (done && exists) fs::permissions(temporary, status.permissions(), error);
  if (done) {
    fs::rename(temporary, target, error);
    done = !error;
  }
  if (!done) fs::remove(temporary, error);
  return done;
}

bool CreateFileBytes(const fs::path& path, std::string_view bytes) {
  std::error_code error;
  if (fs::symlink_status(path, error).type() != fs::file_type::not_found) return false;
  // The whole file goes in under a temporary name first, so that no reader
  // ever finds a part of it.
  fs::create_directory(path.parent_path(), error);
  const fs::path temporary = TemporaryBeside(path);
  bool done = WriteNewFile(temporary, bytes);
  if (done) {
    fs::rename(temporary, path, error);
    done = !error;
  }
  if (!done) fs::remove(temporary, error);
  return done;
}

}  // namespace quill::ini
