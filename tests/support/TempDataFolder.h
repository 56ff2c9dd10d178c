#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/store/LocalStore.h"

namespace Engine::Testing {

// A fresh temporary data folder for one test; removed afterwards.
class TempDataFolder {
 public:
  TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "valdrenn-test-XXXXXX").string();
    _path = ::mkdtemp(pattern.data());
    DataFolder::SetOverride(_path);
    Log::CloseFile();
  }
  ~TempDataFolder() {
    LocalStore::Flush();  // no write of the store is left to land in a removed folder
    Log::CloseFile();
    DataFolder::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace Engine::Testing
