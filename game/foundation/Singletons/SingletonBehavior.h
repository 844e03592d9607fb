#pragma once
#include "engine/core/Behaviour.h"
#include "foundation/Singletons/SingletonSlot.h"

namespace OrvaneTeam {

// A per-scene manager reached through GetInstance(): the newest instance wins (the earlier component is
// destroyed). The base does not make it persistent. A subclass that overrides Awake calls this one first.
template <class T>
class SingletonBehavior : public engine::Behaviour {
 public:
  // The current instance, or nullptr (none yet, or destroyed with its scene); never creates one.
  static T* GetInstance() { return Slot().get(); }

  void Awake() override {
    auto& instance = Slot();
    T* self = static_cast<T*>(this);
    if (instance && instance.get() != self) engine::Object::Destroy(instance.get());
    instance = self;
  }

 protected:
  bool IsTheInstance() const { return Slot().get() == static_cast<const T*>(this); }

 private:
  static engine::Ref<T>& Slot() { return detail::SingletonSlot<SingletonBehavior, T>(); }
};

}  // namespace OrvaneTeam
