#pragma once
#include "engine/core/GameObject.h"
#include "foundation/Singletons/SingletonFree.h"

namespace OrvaneTeam {

// SingletonFree whose object survives scene loads.
template <class T>
class SingletonFreeAlive : public SingletonFree<T> {
 public:
  void Awake() override {
    engine::DontDestroyOnLoad(&this->gameObject());
    SingletonMono<T>::Awake();
  }
};

}  // namespace OrvaneTeam
