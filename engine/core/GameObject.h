#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

namespace detail {
// dynamic_cast remembered per most-derived type: that type alone fixes whether and where a T sits in a component,
// so after the first cast a lookup answers (casts that fail compare type names, which was a hot spot in fights).
template <class T>
T* ComponentCast(Component* c) {
  constexpr std::ptrdiff_t kNot = PTRDIFF_MIN;
  struct Entry {
    const std::type_info* type;
    std::ptrdiff_t offset;
  };
  thread_local std::vector<Entry> few;
  thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> many;
  const std::type_info* type = &typeid(*c);
  auto at = [c](std::ptrdiff_t offset) {
    return offset == kNot ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
  };
  for (const Entry& e : few)
    if (e.type == type) return at(e.offset);
  if (!many.empty())
    if (auto it = many.find(type); it != many.end()) return at(it->second);
  T* t = dynamic_cast<T*>(c);
  const std::ptrdiff_t offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNot;
  if (few.size() < 16) few.push_back({type, offset});
  else many.emplace(type, offset);
  return t;
}
}  // namespace detail

class GameObject final : public Object {
 public:
  // A new active root object in the active scene (or the scene being built).
  static GameObject* Create(std::string name = "New Game Object");
  // A new active child of `parent` with an identity local pose.
  static GameObject* Create(std::string name, Transform* parent);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& transform() const { return *transform_; }
  // The scene of the object's root; nullptr for a template prototype.
  Scene* scene() const;

  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  // False when the object or a parent is inactive, and from the moment its destruction begins.
  bool activeInHierarchy() const;
  // A template's prototype: never active, never in a scene, used only to be copied.
  bool IsPrototype() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_) {
      if (c->IsAlive())
        if (auto* t = detail::ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_) {
      if (c->IsAlive())
        if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
    }
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // Depth first from this object, in sibling order; inactive objects are skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : transform_->children()) {
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents(out);
    for (auto* child : transform_->children()) child->gameObject().GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
      const GameObject& go = t->gameObject();
      if (!includeInactive && !go.activeInHierarchy()) continue;
      if (auto* found = go.GetComponent<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
      const GameObject& go = t->gameObject();
      if (!includeInactive && !go.activeInHierarchy()) continue;
      go.GetComponents(out);
    }
    return out;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The first active object with that name or tag in the loaded scenes.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);

 private:
  friend class World;
  friend class Transform;
  friend class Templates;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // The state the lifecycle callbacks reflect (OnEnable called for an active hierarchy).
  bool hierarchyActive_ = false;
  bool constructing_ = false;
  bool prototype_ = false;
  // Set while its tree is being destroyed: it counts as inactive from then on.
  bool dying_ = false;
  int worldIndex_ = -1;
  Scene* scene_ = nullptr;  // roots only
  // The template builder this object was made from, so that copies can be made of it.
  const void* templateSource_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

// Makes a root object and its children survive single-mode scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
