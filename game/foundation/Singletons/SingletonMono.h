#pragma once
#include <typeinfo>

#include <fmt/format.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/log/Debug.h"
#include "foundation/Singletons/SingletonSlot.h"

namespace OrvaneTeam {

// Base of a singleton family with an OnAwake hook: the first instance wins and runs OnAwake; a later one
// destroys its own object without running it. Destroying the instance clears it (a destroyed duplicate
// leaves the instance in place).
template <class T>
class SingletonMono : public engine::Behaviour {
 public:
  static T* Instance() { return Slot().get(); }

  void Awake() override {
    auto& instance = Slot();
    T* self = static_cast<T*>(this);
    if (!instance) {
      instance = self;
      OnAwake();
    } else if (instance.get() != self) {
      engine::Debug::LogWarning(
          fmt::format("[MonoSingleton] Class {0} is initialized multiple times", engine::FullTypeName(typeid(T))));
      engine::Object::Destroy(&gameObject());
    }
  }
  virtual void OnAwake() = 0;
  virtual void PreLoad() {}
  void OnDestroy() override {
    if (Slot().get() == static_cast<T*>(this)) Slot().reset();
  }

 protected:
  static engine::Ref<T>& Slot() { return detail::SingletonSlot<SingletonMono, T>(); }
};

}  // namespace OrvaneTeam
