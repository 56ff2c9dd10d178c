#pragma once
#include <optional>
#include <string>

namespace Engine {

// The data folder belongs to one process at a time: the game and every maintenance command that writes hold an
// advisory lock (flock) on FILE_NAME in it for as long as they run. The system releases it when the holder ends,
// however it ends (a kill included), so a stale lock never stands in the way.
class DataFolderLock {
 public:
  static constexpr const char* FILE_NAME = "valdrenn.lock";

  // Takes the lock of DataFolder::Path() without waiting. Nothing, and the reason in `error`, when another
  // process holds it, the folder cannot be used, or the lock is a link or anything but a regular file (it is
  // opened without following links, so nothing outside the folder is ever written).
  static std::optional<DataFolderLock> Take(std::string& error);

  DataFolderLock(DataFolderLock&& other) noexcept : _fd(other._fd) { other._fd = -1; }
  DataFolderLock& operator=(DataFolderLock&&) = delete;
  DataFolderLock(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int fd) : _fd(fd) {}
  int _fd;
};

}  // namespace Engine
