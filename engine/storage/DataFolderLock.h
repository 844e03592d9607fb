#pragma once
#include <filesystem>
#include <string>

namespace engine {

// One writer per data folder: the holder keeps an advisory lock on a file in the folder for as long as it lives,
// so a second copy of the game on the same folder finds it taken instead of tearing the first one's files.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "pallowin.lock";

  // Takes the lock of `folder` (created when missing) without waiting. When another process holds it, the
  // result is not held and error() says so, with that process's id when known.
  static DataFolderLock Acquire(const std::filesystem::path& folder);

  DataFolderLock() = default;
  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  bool held() const { return fd_ >= 0; }
  explicit operator bool() const { return held(); }
  const std::string& error() const { return error_; }
  void Release();

 private:
  int fd_ = -1;
  std::string error_;
};

}  // namespace engine
