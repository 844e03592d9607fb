#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {

// A template is built by a registered builder: it receives a fresh root object and fills it with components
// and children. Its prototype (built once, never active) can be inspected; Instantiate makes live copies.
using TemplateBuilder = std::function<void(GameObject& root)>;

class Templates {
 public:
  static void Register(std::string key, TemplateBuilder builder);
  static bool Has(std::string_view key);
  // The prototype of `key`, built on first use; nullptr (logged) for an unknown key.
  static GameObject* Get(std::string_view key);
  // Every registered key, in registration order.
  static std::vector<std::string> Keys();

 private:
  friend GameObject* Instantiate(const GameObject*, Transform*, bool);
  friend GameObject* Instantiate(const GameObject*, Vector3, Quaternion, Transform*);
  static GameObject* Copy(const GameObject& original, Transform* parent, bool worldPositionStays,
                          const Vector3* position, const Quaternion* rotation);
};

// Copies a template prototype or a live object made from a template (its builder runs again; the copy takes
// the original's name, active flag and local pose). The copy is woken at once when active.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// Copies the object that carries `component` and returns the matching component of the copy.
template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr, bool worldPositionStays = false);

namespace detail {
Component* MatchingComponent(const Component& original, GameObject& copy);
}

template <class T>
T* Instantiate(const T* component, Transform* parent, bool worldPositionStays) {
  if (component == nullptr) return nullptr;
  GameObject* copy = Instantiate(&component->gameObject(), parent, worldPositionStays);
  if (copy == nullptr) return nullptr;
  return dynamic_cast<T*>(detail::MatchingComponent(*component, *copy));
}

}  // namespace engine
