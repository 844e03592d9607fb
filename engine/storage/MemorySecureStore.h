#pragma once
#include <map>

#include "engine/storage/ISecureStore.h"

namespace engine {

// Keeps secrets in memory for the life of the process only (no system keyring is available here). Values are
// wiped from memory when they are replaced or deleted.
class MemorySecureStore final : public ISecureStore {
 public:
  MemorySecureStore() = default;
  MemorySecureStore(const MemorySecureStore&) = delete;
  MemorySecureStore& operator=(const MemorySecureStore&) = delete;
  ~MemorySecureStore() override;

  bool Set(std::string_view key, std::string_view secret) override;
  std::optional<std::string> Get(std::string_view key) const override;
  bool Delete(std::string_view key) override;
  void Clear() override;

 private:
  std::map<std::string, std::string, std::less<>> secrets_;
};

}  // namespace engine
