#pragma once
#include "engine/core/GameObject.h"
#include "foundation/Singletons/SingletonBind.h"

namespace OrvaneTeam {

// SingletonBind whose object survives scene loads.
template <class T>
class SingletonBindAlive : public SingletonBind<T> {
 public:
  void Awake() override {
    engine::DontDestroyOnLoad(&this->gameObject());
    SingletonMono<T>::Awake();
  }
};

}  // namespace OrvaneTeam
