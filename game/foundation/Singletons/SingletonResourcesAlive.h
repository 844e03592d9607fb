#pragma once
#include "engine/core/GameObject.h"
#include "foundation/Singletons/SingletonResources.h"

namespace OrvaneTeam {

// SingletonResources whose object survives scene loads.
template <class T>
class SingletonResourcesAlive : public SingletonResources<T> {
 public:
  void Awake() override {
    engine::DontDestroyOnLoad(&this->gameObject());
    SingletonMono<T>::Awake();
  }
};

}  // namespace OrvaneTeam
