#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/DataFolder.h"

namespace Engine {

std::optional<DataFolderLock> DataFolderLock::Take(std::string& error) {
  std::error_code folderError;
  const std::filesystem::path folder = DataFolder::Path(folderError);
  if (folderError) {
    error = "the data folder " + folder.string() + " cannot be used: " + folderError.message();
    return std::nullopt;
  }
  const std::filesystem::path file = folder / FILE_NAME;
  // Never through a link (which could point anywhere), never waiting on a FIFO, and only a regular file is written.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    error = "the data folder's lock " + file.string() +
            " cannot be opened: " + (errno == ELOOP ? std::string("it is a symbolic link") : std::strerror(errno));
    return std::nullopt;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    error = "the data folder's lock " + file.string() + " is not a regular file";
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    char holder[32] = {};
    const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
    ::close(fd);
    if (reason != EWOULDBLOCK) {
      error = "the data folder's lock " + file.string() + " cannot be taken: " + std::strerror(reason);
    } else {
      error = "the data folder " + folder.string() + " is in use by another copy of the game or a maintenance command";
      if (n > 0) error += " (process " + std::string(holder, static_cast<std::size_t>(n)) + ")";
    }
    return std::nullopt;
  }
  // The holder's process id, only for the message a second process gives; the lock is held either way.
  const std::string pid = std::to_string(::getpid());
  [[maybe_unused]] const bool noted = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) >= 0;
  return DataFolderLock(fd);
}

DataFolderLock::~DataFolderLock() {
  if (_fd >= 0) ::close(_fd);
}

}  // namespace Engine
