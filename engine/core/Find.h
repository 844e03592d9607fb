#pragma once
#include <vector>

#include "engine/core/World.h"

namespace engine {

// The first component of type T on an active object of the loaded scenes (persistent ones included), in
// creation order.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (auto& go : World::Get().objects()) {
    if (!go || !go->IsAlive() || go->IsPrototype()) continue;
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (auto* t = go->template GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (auto& go : World::Get().objects()) {
    if (!go || !go->IsAlive() || go->IsPrototype()) continue;
    if (!includeInactive && !go->activeInHierarchy()) continue;
    go->GetComponents(out);
  }
  return out;
}

}  // namespace engine
