#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "foundation/Singletons/SingletonSlot.h"

namespace OrvaneTeam {

// The first instance wins and survives scene loads; a later instance's whole object is destroyed. Destroying
// the instance clears Instance(). Subclasses that override Awake or OnDestroy call these first.
template <class T>
class SingletonMonoDontDestroy : public engine::Behaviour {
 public:
  static T* Instance() { return Slot().get(); }

  void Awake() override {
    auto& instance = Slot();
    T* self = static_cast<T*>(this);
    if (!instance) {
      instance = self;
      engine::DontDestroyOnLoad(&gameObject());
    } else if (instance.get() != self) {
      engine::Object::Destroy(&gameObject());
    }
  }

  void OnDestroy() override {
    auto& instance = Slot();
    if (instance.get() == static_cast<T*>(this)) instance.reset();
  }

 protected:
  bool IsTheInstance() const { return Slot().get() == static_cast<const T*>(this); }

 private:
  static engine::Ref<T>& Slot() { return detail::SingletonSlot<SingletonMonoDontDestroy, T>(); }
};

}  // namespace OrvaneTeam
