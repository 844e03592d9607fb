#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "foundation/Singletons/SingletonSlot.h"

namespace OrvaneTeam {

// A manager that lives for the whole run: the first instance wins and its object survives scene loads; a
// later instance loses this component only (the rest of its object stays). A subclass that overrides Awake
// calls this one first and skips its own set-up unless IsTheInstance().
template <class T>
class PersistantAndSingletonBehavior : public engine::Behaviour {
 public:
  static T* GetInstance() { return Slot().get(); }

  void Awake() override {
    auto& instance = Slot();
    T* self = static_cast<T*>(this);
    if (instance && instance.get() != self) {
      engine::Object::Destroy(this);
      return;
    }
    instance = self;
    engine::DontDestroyOnLoad(&gameObject());
  }

 protected:
  bool IsTheInstance() const { return Slot().get() == static_cast<const T*>(this); }

 private:
  static engine::Ref<T>& Slot() { return detail::SingletonSlot<PersistantAndSingletonBehavior, T>(); }
};

}  // namespace OrvaneTeam
