#include "services/cloud/AccountFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/json/Json.h"

namespace Services {

namespace {

std::runtime_error Failure(const std::string& what, const std::filesystem::path& file) {
  return std::runtime_error(what + " " + file.string() + ": " + std::strerror(errno));
}

void WriteAll(int fd, const std::string& text, const std::filesystem::path& file) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) throw Failure("cannot write the cloud account file", file);
    done += static_cast<std::size_t>(wrote);
  }
}

}  // namespace

std::optional<RemoteAccount> AccountFile::Read() const {
  struct stat status {};
  if (::stat(_file.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    throw Failure("cannot read the cloud account file", _file);
  }
  if (status.st_mode & (S_IRWXG | S_IRWXO)) {
    throw std::runtime_error("the cloud account file " + _file.string() +
                             " may be read by other users; make it the player's alone (chmod 600) first");
  }
  std::ifstream in(_file);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) throw Failure("cannot read the cloud account file", _file);
  const std::optional<Engine::Json> json = Engine::ParseJson(text.str());
  const auto member = [&](const char* name) -> std::string {
    if (!json || !json->is_object() || !json->contains(name) || !(*json)[name].is_string()) {
      throw std::runtime_error("the cloud account file " + _file.string() + " is damaged (no \"" + name + "\")");
    }
    return (*json)[name].get<std::string>();
  };
  return RemoteAccount{member("server"), member("userId"), member("token")};
}

void AccountFile::Write(const RemoteAccount& account) const {
  const std::string text =
      Engine::Json{{"server", account.server}, {"userId", account.userId}, {"token", account.token}}.dump() + "\n";
  const std::filesystem::path temporary = _file.string() + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) throw Failure("cannot write the cloud account file", temporary);
  try {
    if (::fchmod(fd, 0600) != 0) throw Failure("cannot protect the cloud account file", temporary);
    WriteAll(fd, text, temporary);
    if (::fsync(fd) != 0) throw Failure("cannot write the cloud account file", temporary);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  if (::rename(temporary.c_str(), _file.c_str()) != 0) throw Failure("cannot write the cloud account file", _file);
  const int folder = ::open(_file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

}  // namespace Services
