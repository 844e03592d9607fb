/*
 * Caches template prototypes by key in one shared map, going to the template registry only when an
 * entry is missing or its object is gone. Unknown keys are not stored, so a template registered
 * later is still found.
 */
#include "combat/Actor/TemplateKeys.h"

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/Templates.h"

namespace OrvaneTeam {

namespace {

// The transparent hash and equality let find take a string_view without building a std::string.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// A prototype goes with the world it lives in: a dead entry is looked up again.
using Interned = std::unordered_map<std::string, engine::Ref<engine::GameObject>, KeyHash, std::equal_to<>>;

Interned& Keys() {
  static Interned keys;
  return keys;
}

engine::StaticResetHook resetHook{[] { Keys().clear(); }};

}  // namespace

engine::GameObject* TemplateKeys::Find(std::string_view key) {
  if (key.empty()) return nullptr;
  Interned& keys = Keys();
  auto it = keys.find(key);
  if (it != keys.end())
    if (engine::GameObject* prototype = it->second.get()) return prototype;
  if (!engine::Templates::Has(key)) return nullptr;
  engine::GameObject* prototype = engine::Templates::Get(key);
  // The key is known but its prototype has died, so the entry is refilled in place.
  if (it != keys.end()) {
    it->second = prototype;
  } else {
    keys.emplace(std::string(key), engine::Ref<engine::GameObject>(prototype));
  }
  return prototype;
}

}  // namespace OrvaneTeam
