/*
 * Acquire opens a file in the data folder, takes an exclusive flock on it without waiting, and
 * writes its process id there for others to name in their error. The open descriptor is the
 * ownership: fd_ is -1 when nothing is held, moves hand it over, and Release closes it. The kernel
 * drops the lock with the descriptor, so a crashed holder leaves the file behind but not the lock.
 */
#include "engine/storage/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Anything but digits after trimming counts as unknown, and the error message then leaves the
// process out.
std::string HolderOf(int fd) {
  char buffer[32] = {};
  const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
  if (n <= 0) return {};
  std::string text(buffer, static_cast<size_t>(n));
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}

}  // namespace

DataFolderLock DataFolderLock::Acquire(const fs::path& folder) {
  DataFolderLock lock;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    lock.error_ = "cannot create the data folder '" + folder.string() + "': " + ec.message();
    return lock;
  }
  const fs::path file = folder / kFileName;
  // Never through a link and never a FIFO: the lock file is ours alone.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) {
    lock.error_ = "cannot open the lock file '" + file.string() + "': " + std::strerror(errno);
    return lock;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because reading the holder and closing the file can overwrite errno.
    const int error = errno;
    const std::string holder = HolderOf(fd);
    ::close(fd);
    if (error == EWOULDBLOCK) {
      lock.error_ = "the data folder '" + folder.string() + "' is in use by another copy of the game" +
                    (holder.empty() ? std::string() : " (process " + holder + ")");
    } else {
      lock.error_ = "cannot lock the data folder '" + folder.string() + "': " + std::strerror(error);
    }
    return lock;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Written only once the lock is held, so another holder's id is never overwritten. Truncating
  // removes old digits: "123" and a newline over "45678" would leave a stray 8. A failure here
  // costs only the id, not the lock.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  lock.fd_ = fd;
  return lock;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_), error_(std::move(other.error_)) {
  // Without this both objects would close the same descriptor.
  other.fd_ = -1;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    // Gives up a lock this object already holds, which would otherwise leak.
    Release();
    fd_ = other.fd_;
    error_ = std::move(other.error_);
    other.fd_ = -1;
  }
  return *this;
}

DataFolderLock::~DataFolderLock() { Release(); }

void DataFolderLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace engine
