#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/time/Task.h"

namespace engine {

enum class ContentStatus { None = 0, Succeeded = 1, Failed = 2 };

// A load in flight. It completes on a later frame (never inside the call that started it), with its status
// and either the result or an error message.
template <class T>
class ContentOperation {
 public:
  bool IsDone() const { return status_ != ContentStatus::None; }
  ContentStatus Status() const { return status_; }
  const T& Result() const { return result_; }
  const std::string& Error() const { return error_; }

 private:
  friend class ContentStore;
  ContentStatus status_ = ContentStatus::None;
  T result_{};
  std::string error_;
};

template <class T>
struct ContentResult {
  bool ok = false;
  T value{};
  std::string error;
};

// The addressable content store: text assets (content/text/<key>.json), data assets (content/assets/<key>.json),
// sprites (content/sprites.json: key -> size) and labels (content/labels.json: label -> keys), read from the
// content folder. What has been loaded stays loaded; a later load of the same key is served from memory.
class ContentStore {
 public:
  static void SetRoot(std::filesystem::path root);
  static std::filesystem::path Root();

  static std::shared_ptr<ContentOperation<std::string>> LoadText(std::string_view key);
  static std::shared_ptr<ContentOperation<std::string>> LoadAssetText(std::string_view key);
  static std::shared_ptr<ContentOperation<Sprite>> LoadSprite(std::string_view key);
  static std::shared_ptr<ContentOperation<std::vector<std::string>>> LoadLabel(std::string_view label);

  // The same loads as tasks; failures are values, never thrown.
  static Task<ContentResult<std::string>> LoadTextAsync(std::string key);
  static Task<ContentResult<std::string>> LoadAssetTextAsync(std::string key);
  static Task<ContentResult<Sprite>> LoadSpriteAsync(std::string key);

  // Immediate reads for code that runs before the main loop (the bootstrap, tests).
  static std::optional<std::string> ReadText(std::string_view key);
  static std::optional<std::string> ReadAssetText(std::string_view key);
  static std::optional<Sprite> ReadSprite(std::string_view key);
  static std::vector<std::string> ReadLabel(std::string_view label);
  // Every key with a text asset, sorted.
  static std::vector<std::string> TextKeys();

 
  // Completes an operation (used by the store's scheduler).
  template <class T>
  static void Complete(ContentOperation<T>& op, std::optional<T> value, std::string error) {
    if (value) {
      op.status_ = ContentStatus::Succeeded;
      op.result_ = std::move(*value);
    } else {
      op.status_ = ContentStatus::Failed;
      op.error_ = std::move(error);
    }
  }
};

}  // namespace engine
