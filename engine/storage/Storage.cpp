/*
 * Reads and writes whole text files, resolving relative paths against the data folder. A write
 * goes to a temporary file beside the target, which is synced, closed and then renamed over it, so
 * a reader finds either the old text or the new. Reads inspect the opened descriptor, accept only
 * regular files and can be held to a size limit. File errors come back as messages in the result.
 */
#include "engine/storage/Storage.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "engine/core/StaticRegistry.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct State {
  std::optional<fs::path> dataPath;
  std::function<bool(const fs::path&)> writeFault;
};

State& GetState() {
  static State state;
  return state;
}

// Apart from State: read by writer threads while the main thread may set it.
std::atomic<int64_t> writeDelayMs{0};
// Keeps temporary names distinct within the process. The static reset leaves it alone, since a
// reused number could collide with a file still being written.
std::atomic<uint64_t> tempCounter{0};

constexpr const char* kTempInfix = ".tmp.";

// Empty means acceptable as a file. Links count as such because lstat describes the link itself,
// not what it points to.
std::string KindOf(mode_t mode) {
  if (S_ISREG(mode) || S_ISLNK(mode)) return {};
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

const StaticResetHook kResetHook{[] {
  GetState() = State{};
  writeDelayMs = 0;
}};

fs::path DefaultDataPath() {
  // An empty or relative XDG_DATA_HOME is ignored, then HOME is tried, then the temporary folder.
  // With XDG_DATA_HOME=/data the result is /data/pallowin.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "pallowin";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "pallowin";
  return fs::temp_directory_path() / "pallowin";
}

// Reads errno, so call it before any close or unlink that could change it.
std::string ErrnoText(const std::string& what, const fs::path& path) {
  return what + " '" + path.string() + "': " + std::strerror(errno);
}

// A single write may take only part of the text: if 4 of 10 bytes go out, the loop continues with
// the other 6. An interrupted call is repeated.
bool WriteAll(int fd, std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a failure here does not undo a completed write, so it is not reported.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void Storage::SetPersistentDataPath(fs::path path) {
  // An empty path goes back to the default folder.
  GetState().dataPath = path.empty() ? std::nullopt : std::optional<fs::path>(std::move(path));
}

fs::path Storage::PersistentDataPath() {
  const auto& configured = GetState().dataPath;
  return configured ? *configured : DefaultDataPath();
}

fs::path Storage::Resolve(const fs::path& path) {
  return path.is_absolute() ? path : PersistentDataPath() / path;
}

FileWriteResult Storage::WriteTextAtomic(const fs::path& path, std::string_view text) {
  const fs::path target = Resolve(path);
  // A path ending in a slash has no file name and is refused before any folder is created.
  if (target.filename().empty()) return {false, "no file name in '" + target.string() + "'"};
  std::error_code ec;
  const fs::path folder = target.parent_path();
  if (!folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) return {false, "cannot create folder '" + folder.string() + "': " + ec.message()};
  }
  // Only a folder is refused; for a link, the later rename replaces the link itself, not its
  // target.
  if (const std::string kind = NotAFileKind(target); kind == "a folder")
    return {false, "'" + target.string() + "' is not a file (" + kind + ")"};
  // Staying in the target's folder keeps the rename within one file system, where it is atomic.
  // Process 412 would write prefs.json through a name like "prefs.json.tmp.412.1".
  fs::path temp = target;
  temp += kTempInfix + std::to_string(::getpid()) + "." + std::to_string(++tempCounter);
  // O_EXCL makes an existing file of that name an error instead of overwriting it.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return {false, ErrnoText("cannot create", temp)};
  if (const int64_t delay = writeDelayMs.load(); delay > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  // The data must reach the disk before the rename, or a crash could leave the final name on
  // incomplete contents.
  if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
    // The message is built before the cleanup calls, which may change errno.
    FileWriteResult failed{false, ErrnoText("cannot write", temp)};
    ::close(fd);
    ::unlink(temp.c_str());
    return failed;
  }
  // Some file systems report a failed write only at close.
  if (::close(fd) != 0) {
    FileWriteResult failed{false, ErrnoText("cannot close", temp)};
    ::unlink(temp.c_str());
    return failed;
  }
  // Here the new text is complete but the target is still untouched, so a fault shows that the old
  // contents survive.
  if (const auto& fault = GetState().writeFault; fault && fault(target)) {
    ::unlink(temp.c_str());
    return {false, "write of '" + target.string() + "' interrupted before the rename (test fault)"};
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    FileWriteResult failed{false, ErrnoText("cannot replace", target)};
    ::unlink(temp.c_str());
    return failed;
  }
  SyncFolder(folder.empty() ? fs::path(".") : folder);
  return {true, {}};
}

FileReadResult Storage::ReadText(const fs::path& path, std::optional<size_t> maxBytes) {
  const fs::path target = Resolve(path);
  FileReadResult result;
  // Non-blocking, so that a FIFO there cannot hold the caller in open(); it is refused below.
  const int fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist either.
    if (errno == ENOENT || errno == ENOTDIR) {
      result.notFound = true;
      result.error = "file not found: '" + target.string() + "'";
    } else {
      result.error = ErrnoText("cannot open", target);
    }
    return result;
  }
  struct stat info {};
  // Asking the descriptor, not the path, makes the checks below apply to the very file being read,
  // even if the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0) {
    result.error = ErrnoText("cannot inspect", target);
    ::close(fd);
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.notAFile = true;
    result.error = "'" + target.string() + "' is not a file (" + KindOf(info.st_mode) + ")";
    ::close(fd);
    return result;
  }
  // A file of exactly maxBytes is still accepted.
  if (maxBytes && static_cast<uint64_t>(info.st_size) > *maxBytes) {
    result.tooLarge = true;
    result.error = "'" + target.string() + "' is larger than " + std::to_string(*maxBytes / (1024 * 1024)) +
                   " MB (" + std::to_string(info.st_size) + " bytes)";
    ::close(fd);
    return result;
  }
  std::string text;
  // The size is only a hint for the allocation; the loop reads until the end of the file, whatever
  // was reported.
  text.reserve(static_cast<size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = ErrnoText("cannot read", target);
      ::close(fd);
      return result;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    // A file that grows while it is read is still held to the limit.
    if (maxBytes && text.size() > *maxBytes) {
      result.tooLarge = true;
      result.error = "'" + target.string() + "' is larger than " + std::to_string(*maxBytes / (1024 * 1024)) + " MB";
      ::close(fd);
      return result;
    }
  }
  ::close(fd);
  // Set only after a complete read, so a failure never returns partial text.
  result.text = std::move(text);
  return result;
}

std::string Storage::NotAFileKind(const fs::path& path) {
  struct stat info {};
  // A missing path also gives an empty kind, the same as an ordinary file.
  if (::lstat(Resolve(path).c_str(), &info) != 0) return {};
  return KindOf(info.st_mode);
}

void Storage::RemoveStaleTemps(const fs::path& path) {
  const fs::path target = Resolve(path);
  // The process id is not part of the prefix, so leftovers of other processes match too. A write
  // of this target still in progress would lose its temporary file, so call this only when none is
  // running.
  const std::string prefix = target.filename().string() + kTempInfix;
  std::error_code ec;
  // The error-code forms end the loop quietly when the folder is missing or unreadable.
  for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    // Separate from ec, so one entry that cannot be inspected or removed does not stop the scan.
    std::error_code typeError;
    if (it->is_regular_file(typeError) && !it->is_symlink(typeError)) fs::remove(it->path(), typeError);
  }
}

bool Storage::Exists(const fs::path& path) {
  std::error_code ec;
  // Links are followed, so a dangling link does not exist, and an error also gives false.
  return fs::exists(Resolve(path), ec);
}

FileWriteResult Storage::Delete(const fs::path& path) {
  const fs::path target = Resolve(path);
  std::error_code ec;
  // Removing a missing path sets no error, so deleting it succeeds.
  fs::remove(target, ec);
  if (ec) return {false, "cannot delete '" + target.string() + "': " + ec.message()};
  return {true, {}};
}

void Storage::SetWriteDelayForTesting(std::chrono::milliseconds delay) { writeDelayMs = delay.count(); }

// The function receives the resolved target and returns true to make that write fail; an empty one
// turns faults off.
void Storage::SetWriteFaultForTesting(std::function<bool(const fs::path&)> fault) {
  GetState().writeFault = std::move(fault);
}

}  // namespace engine
