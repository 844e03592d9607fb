/*
 * Keeps reset callbacks in a function-local static, so hooks in other source files can register
 * during static initialisation, whatever their order.
 */
#include "engine/core/StaticRegistry.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void StaticRegistry::Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void StaticRegistry::ResetAll() {
  for (auto& reset : Resets()) reset();
}

}  // namespace engine
