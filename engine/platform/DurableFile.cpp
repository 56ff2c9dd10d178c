/*
 * Replaces a file so that a crash leaves the old content or the new, and moves an existing file
 * aside under a free name. WriteFileDurably fills and syncs a temporary file, renames it over the
 * target, then syncs the folder so the rename itself lasts. It returns failures as text, or
 * nothing on success, while SetFileAside throws.
 */
#include "engine/platform/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace Engine {

namespace {

// Reads errno, so call it before anything else can change that.
std::string Failure(const char* step, const std::string& path) {
  return std::string("cannot ") + step + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view text) {
  // A write may take only part: if 4096 of 10000 bytes go, the next call offers the remaining
  // 5904.
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

std::optional<std::string> SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Failure("open the folder", folder.string());
  const bool synced = ::fsync(fd) == 0;
  const std::optional<std::string> failure = synced ? std::nullopt : std::optional(Failure("sync", folder.string()));
  ::close(fd);
  return failure;
}

}  // namespace

std::optional<std::string> WriteFileDurably(const std::filesystem::path& file, std::string_view text, mode_t mode) {
  // In the target's own folder, because rename cannot cross file systems.
  std::string temporary = file.string() + ".tmp-XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // a new file of its own name, never a link followed
  if (fd < 0) return Failure("create a file beside", file.string());
  std::optional<std::string> failure;
  if (::fchmod(fd, mode) != 0) failure = Failure("set the permissions of", temporary);
  if (!failure && !WriteAll(fd, text)) failure = Failure("write", temporary);
  if (!failure && ::fsync(fd) != 0) failure = Failure("sync", temporary);
  // Closes after a failure too, but keeps the first failure's message.
  if (::close(fd) != 0 && !failure) failure = Failure("write", temporary);
  if (!failure && ::rename(temporary.c_str(), file.c_str()) != 0) failure = Failure("replace", file.string());
  if (failure) {
    ::unlink(temporary.c_str());
    return failure;
  }
  // The new content is already in place here, even if the folder sync fails.
  const std::filesystem::path folder = file.parent_path();
  return SyncFolder(folder.empty() ? "." : folder);
}

std::filesystem::path SetFileAside(const std::filesystem::path& file, std::string_view label) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::string base = file.string() + "." + std::string(label) + "-" + stamp;
  std::filesystem::path aside = base;
  // symlink_status counts a dangling link as taken too; rename would replace whatever file had the
  // name. The second copy ends in "-2".
  for (int copy = 2; std::filesystem::exists(std::filesystem::symlink_status(aside)); ++copy) {
    aside = base + "-" + std::to_string(copy);
  }
  std::filesystem::rename(file, aside);
  return aside;
}

}  // namespace Engine
