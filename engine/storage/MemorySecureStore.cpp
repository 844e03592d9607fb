/*
 * Secrets sit in one map in process memory, and each value is zeroed before it is replaced or
 * removed. Get hands out a copy, which that wiping does not reach.
 */
#include "engine/storage/MemorySecureStore.h"

namespace engine {
namespace {
void Wipe(std::string& secret) {
  // Volatile keeps the compiler from dropping writes to a string about to be cleared.
  volatile char* p = secret.data();
  for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
  secret.clear();
}
}  // namespace

MemorySecureStore::~MemorySecureStore() { Clear(); }

bool MemorySecureStore::Set(std::string_view key, std::string_view secret) {
  auto it = secrets_.find(key);
  if (it == secrets_.end()) {
    secrets_.emplace(std::string(key), std::string(secret));
  } else {
    // A longer secret may move to a new buffer, freeing the old one unzeroed.
    Wipe(it->second);
    it->second.assign(secret);
  }
  return true;
}

std::optional<std::string> MemorySecureStore::Get(std::string_view key) const {
  const auto it = secrets_.find(key);
  if (it == secrets_.end()) return std::nullopt;
  return it->second;
}

bool MemorySecureStore::Delete(std::string_view key) {
  if (auto it = secrets_.find(key); it != secrets_.end()) {
    Wipe(it->second);
    secrets_.erase(it);
  }
  return true;
}

void MemorySecureStore::Clear() {
  for (auto& [key, secret] : secrets_) Wipe(secret);
  secrets_.clear();
}

}  // namespace engine
