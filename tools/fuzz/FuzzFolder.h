#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace Fuzz {

// A temporary folder for the whole fuzzing run, emptied between inputs; in memory (/dev/shm) where there is one,
// since each input writes files and the store syncs them.
class FuzzFolder {
 public:
  FuzzFolder() {
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (base / "valdrenn-fuzz-XXXXXX").string();
    _path = ::mkdtemp(pattern.data());
  }
  ~FuzzFolder() { std::filesystem::remove_all(_path); }
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;

  const std::filesystem::path& path() const { return _path; }
  void Empty() const {
    for (const auto& entry : std::filesystem::directory_iterator(_path)) std::filesystem::remove_all(entry.path());
  }

 private:
  std::filesystem::path _path;
};

}  // namespace Fuzz
