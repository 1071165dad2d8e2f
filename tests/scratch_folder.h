#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace quill::testing {

// A fresh folder under the system's temporary folder, removed with all it
// holds when the test ends. A new folder per case also keeps Wine's profile
// cache from answering with an earlier case's file.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device random;
    std::ostringstream name;
    name << "quill-" << std::hex << random() << random();
    path_ = std::filesystem::temp_directory_path() / name.str();
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // The UTF-8 path of a file in the folder, as the settings code takes it.
  std::string File(const std::string& name) const { return (path_ / name).u8string(); }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::string& utf8Path, const std::string& bytes) {
  std::ofstream(std::filesystem::u8path(utf8Path), std::ios::binary) << bytes;
}

// The file's bytes, or nullopt when there is no file.
inline std::optional<std::string> ReadBytes(const std::string& utf8Path) {
  std::ifstream in(std::filesystem::u8path(utf8Path), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace quill::testing
