/*
 * Creates a singleton on demand by copying a template whose path is built from the type name. The
 * instance lives in the slot of SingletonMono, whose Awake can fill it too.
 */
#pragma once
#include <string>

#include <fmt/format.h>

#include "engine/core/Templates.h"
#include "foundation/Singletons/SingletonMono.h"

namespace OrvaneTeam {

// A singleton made from its own template, "Templates/<Type>/<Type>", when no instance exists.
template <class T>
class SingletonResources : public SingletonMono<T> {
 public:
  // For a type named Shop this gives "Templates/Shop/Shop", so renaming the class means moving its
  // template.
  static std::string PrefabPath() {
    const std::string name = engine::TypeName(typeid(T));
    return "Templates/" + name + "/" + name;
  }
  static T* Instance() {
    auto& instance = SingletonMono<T>::Slot();
    if (!instance) {
      const std::string path = PrefabPath();
      engine::GameObject* copy = engine::Templates::Has(path) ? engine::Instantiate(engine::Templates::Get(path)) : nullptr;
      T* made = copy != nullptr ? copy->GetComponent<T>() : nullptr;
      // A missing template and a copy without a T both end here; Instance() then gives nullptr,
      // and the next call tries again.
      if (made == nullptr) {
        engine::Debug::LogError(
            fmt::format("[{0}] Wrong resources path: {1}!", engine::TypeName(typeid(T)), path));
      } else if (!instance) {
        // Stored only if the slot is still empty, as the copy's Awake may have filled it during
        // Instantiate.
        instance = made;
      }
    }
    return instance.get();
  }
  void OnAwake() override {}
};

}  // namespace OrvaneTeam
