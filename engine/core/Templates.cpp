/*
 * Makes game objects by running registered builders. A prototype is built on first request for its
 * key and remembered by the world, while a copy runs the same builder again on a fresh root. Both
 * carry the entry in templateSource_, so a copy can itself be copied. Changes made to an original
 * after it was built are not carried over, apart from its name, active flag and local pose.
 */
#include "engine/core/Templates.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {
struct TemplateEntry {
  std::string key;
  TemplateBuilder build;
};
// Registered builders live for the process; their prototypes belong to the runtime's world.
std::vector<std::unique_ptr<TemplateEntry>>& Registry() {
  // Entries are held by pointer because objects keep the address of theirs in templateSource_, and
  // that address must survive the vector growing.
  static std::vector<std::unique_ptr<TemplateEntry>> registry;
  return registry;
}
TemplateEntry* Find(std::string_view key) {
  for (auto& e : Registry())
    if (e->key == key) return e.get();
  return nullptr;
}
// A std::exception from the builder is logged and the root keeps whatever was added before it, so
// the caller still reaches EndConstruction.
void RunBuilder(const TemplateEntry& entry, GameObject& root) {
  try {
    entry.build(root);
  } catch (const std::exception& e) {
    Debug::LogError("Building template '" + entry.key + "' failed: " + e.what());
  }
}
}  // namespace

void Templates::Register(std::string key, TemplateBuilder builder) {
  if (TemplateEntry* existing = Find(key)) {
    // Replacing the builder inside the entry lets objects already linked to it use the new one on
    // their next copy.
    existing->build = std::move(builder);
    return;
  }
  Registry().push_back(std::make_unique<TemplateEntry>(TemplateEntry{std::move(key), std::move(builder)}));
}

bool Templates::Has(std::string_view key) { return Find(key) != nullptr; }

std::vector<std::string> Templates::Keys() {
  std::vector<std::string> keys;
  for (auto& e : Registry()) keys.push_back(e->key);
  return keys;
}

GameObject* Templates::Get(std::string_view key) {
  World& world = World::Get();
  std::string k(key);
  if (GameObject* prototype = world.Prototype(k)) return prototype;
  TemplateEntry* entry = Find(key);
  if (entry == nullptr) {
    Debug::LogError("Template not found: " + k);
    return nullptr;
  }
  world.BeginConstruction();
  GameObject* root = world.NewObject(k, nullptr);
  // These fields must be set before EndConstruction, which wakes whatever counts as active by
  // then.
  root->prototype_ = true;
  root->scene_ = nullptr;
  root->templateSource_ = entry;
  RunBuilder(*entry, *root);
  world.EndConstruction();
  world.RememberPrototype(k, root);
  return root;
}

GameObject* Templates::Copy(const GameObject& original, Transform* parent, bool worldPositionStays,
                            const Vector3* position, const Quaternion* rotation) {
  const auto* entry = static_cast<const TemplateEntry*>(original.templateSource_);
  if (entry == nullptr) {
    Debug::LogError("Instantiate: '" + original.name() + "' was not made from a template");
    return nullptr;
  }
  World& world = World::Get();
  world.BeginConstruction();
  GameObject* copy = world.NewObject(original.name() + "(Clone)", nullptr);
  copy->templateSource_ = entry;
  RunBuilder(*entry, *copy);
  copy->activeSelf_ = original.activeSelf_;
  Transform& t = copy->transform();
  const Transform& o = original.transform();
  t.localPosition_ = o.localPosition_;
  t.localRotation_ = o.localRotation_;
  t.localScale_ = o.localScale_;
  // The parent comes first because SetPosition and SetRotation convert through it: under an
  // unrotated, unscaled parent at x = 10, a world x of 12 is stored as 2.
  if (parent != nullptr) t.SetParent(parent, worldPositionStays);
  if (position != nullptr) t.SetPosition(*position);
  if (rotation != nullptr) t.SetRotation(*rotation);
  world.EndConstruction();
  return copy;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!IsAlive(original)) {
    Debug::LogError("Instantiate: the object to copy is null or destroyed");
    return nullptr;
  }
  return Templates::Copy(*original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
  if (!IsAlive(original)) {
    Debug::LogError("Instantiate: the object to copy is null or destroyed");
    return nullptr;
  }
  return Templates::Copy(*original, parent, false, &position, &rotation);
}

Component* detail::MatchingComponent(const Component& original, GameObject& copy) {
  const auto& comps = original.gameObject().components();
  // Components are paired by position, which relies on the builder adding them in the same order.
  // One added to the original later, say at index 3 when the copy has three, gives nullptr.
  for (std::size_t i = 0; i < comps.size(); ++i) {
    if (comps[i].get() == &original) return i < copy.components().size() ? copy.components()[i].get() : nullptr;
  }
  return nullptr;
}

}  // namespace engine
