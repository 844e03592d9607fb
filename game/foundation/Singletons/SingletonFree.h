#pragma once
#include <fmt/format.h>

#include "engine/core/Find.h"
#include "foundation/Singletons/SingletonMono.h"

namespace OrvaneTeam {

// A singleton that makes itself when no scene holds one: a new object named after the type, carrying a T.
template <class T>
class SingletonFree : public SingletonMono<T> {
 public:
  static T* Instance() {
    auto& instance = SingletonMono<T>::Slot();
    if (!instance) {
      if (T* found = engine::FindObjectOfType<T>()) {
        instance = found;
      } else {
        engine::Debug::LogWarning(fmt::format("[Singleton] Class {0} not found! Create empty instance",
                                              engine::FullTypeName(typeid(T))));
        T* made = engine::GameObject::Create(engine::TypeName(typeid(T)))->template AddComponent<T>();
        if (!instance) instance = made;
      }
    }
    return instance.get();
  }
  void OnAwake() override {}
};

}  // namespace OrvaneTeam
