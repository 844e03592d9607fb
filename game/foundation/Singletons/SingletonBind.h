#pragma once
#include <fmt/format.h>

#include "engine/core/Find.h"
#include "foundation/Singletons/SingletonMono.h"

namespace OrvaneTeam {

// A singleton that must be placed in a scene: Instance() finds it there, or logs an error and gives nullptr.
template <class T>
class SingletonBind : public SingletonMono<T> {
 public:
  static T* Instance() {
    auto& instance = SingletonMono<T>::Slot();
    if (!instance) {
      if (T* found = engine::FindObjectOfType<T>()) {
        instance = found;
      } else {
        engine::Debug::LogError(
            fmt::format("[Singleton] Class {0} must be added to scene before run!", engine::FullTypeName(typeid(T))));
      }
    }
    return instance.get();
  }
  void OnAwake() override {}
};

}  // namespace OrvaneTeam
