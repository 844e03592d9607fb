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
  // target holds either its old or its new content, never a part. Creates missing parent folders.
  static FileWriteResult WriteTextAtomic(const std::filesystem::path& path, std::string_view text);
  static FileReadResult ReadText(const std::filesystem::path& path);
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
