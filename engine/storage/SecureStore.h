#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/ISecureStore.h"

namespace engine {

// The process-wide secure store: a MemorySecureStore unless SetBackend installed another (a test fake, a
// platform keyring). The static reset restores an empty default store.
class SecureStore {
 public:
  static ISecureStore& Current();
  // An empty pointer restores the default.
  static void SetBackend(std::unique_ptr<ISecureStore> backend);

  static bool Set(std::string_view key, std::string_view secret) { return Current().Set(key, secret); }
  static std::optional<std::string> Get(std::string_view key) { return Current().Get(key); }
  static bool Delete(std::string_view key) { return Current().Delete(key); }
};

}  // namespace engine
