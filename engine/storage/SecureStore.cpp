/*
 * One owned pointer serves the whole process, and Current fills it on demand, so emptying it is
 * enough to bring back the default.
 */
#include "engine/storage/SecureStore.h"

#include "engine/core/StaticRegistry.h"
#include "engine/storage/MemorySecureStore.h"

namespace engine {
namespace {
std::unique_ptr<ISecureStore>& Backend() {
  static std::unique_ptr<ISecureStore> backend;
  return backend;
}

const StaticResetHook kResetHook{[] { Backend().reset(); }};
}  // namespace

ISecureStore& SecureStore::Current() {
  auto& backend = Backend();
  if (!backend) backend = std::make_unique<MemorySecureStore>();
  return *backend;
}

// Destroys the previous backend, so references from Current must not outlive this call.
void SecureStore::SetBackend(std::unique_ptr<ISecureStore> backend) { Backend() = std::move(backend); }

}  // namespace engine
