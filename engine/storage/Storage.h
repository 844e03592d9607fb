#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FileWriteResult {
  bool ok = false;
  std::string error;
  explicit operator bool() const { return ok; }
};

struct FileReadResult {
  std::optional<std::string> text;  // empty when the file could not be read
  bool notFound = false;            // the file does not exist (not an error for most callers)
  bool notAFile = false;            // something else is there: a folder, a FIFO, a device
  bool tooLarge = false;            // larger than the reader's limit; nothing was read
  std::string error;
  explicit operator bool() const { return text.has_value(); }
};

// The persistent data folder and the file operations on it.
class Storage {
 public:
  // The folder for the game's files. Default: $XDG_DATA_HOME/pallowin, else ~/.local/share/pallowin. The folder
  // is created when a file is written into it, not when it is set.
  static void SetPersistentDataPath(std::filesystem::path path);
  static std::filesystem::path PersistentDataPath();
  // A relative path is taken inside the data folder; an absolute one is kept.
  static std::filesystem::path Resolve(const std::filesystem::path& path);

  // Writes a temporary file beside the target, flushes it to disk and renames it over the target, so the
  // target holds either its old or its new content, never a part. Creates missing parent folders. The temporary
  // file's name is this process's and this write's own ("<target>.tmp.<pid>.<n>"), created exclusively, so two
  // writers never share one. A folder at the target is refused ("... is not a file").
  static FileWriteResult WriteTextAtomic(const std::filesystem::path& path, std::string_view text);
  // Reads a regular file whole. It is opened without blocking and checked before anything is read: a FIFO,
  // device or folder there is refused (notAFile), and so is a file larger than `maxBytes` (tooLarge).
  static FileReadResult ReadText(const std::filesystem::path& path, std::optional<size_t> maxBytes = std::nullopt);
  // What is at the path without following a final link: "" for a regular file, a link or nothing at all,
  // else what it is ("a folder", "a FIFO", "a device", "a socket").
  static std::string NotAFileKind(const std::filesystem::path& path);
  // Removes the temporary files that writes of `path` left behind when they were cut short (a killed process).
  // Only for the data folder's one writer, before it writes.
  static void RemoveStaleTemps(const std::filesystem::path& path);
  static bool Exists(const std::filesystem::path& path);
  // Removing a file that does not exist succeeds.
  static FileWriteResult Delete(const std::filesystem::path& path);

  // Test hook: called with the target after the temporary file is written and flushed, before the rename.
  // Returning true makes the write fail at that point, as an interrupted write would. Empty: no fault.
  static void SetWriteFaultForTesting(std::function<bool(const std::filesystem::path& target)> fault);
  // Test hook: every write waits this long (on the thread that writes) before it writes and flushes the
  // temporary file, as a slow disk would. Zero: no delay.
  static void SetWriteDelayForTesting(std::chrono::milliseconds delay);
};

}  // namespace engine
