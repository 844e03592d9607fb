#pragma once
#include <memory>

#include "engine/core/StaticRegistry.h"

namespace OrvaneTeam {

// A plain-object singleton made on first use with T's parameterless constructor, then initialised.
template <class T>
class Singleton {
 public:
  virtual ~Singleton() = default;

  static T* Instance() {
    auto& instance = Slot();
    if (!instance) {
      instance = std::make_unique<T>();
      instance->Initialize();
    }
    return instance.get();
  }

  virtual void Initialize() { initialized = true; }

  bool initialized = false;

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> instance;
    static engine::StaticResetHook reset{[] { instance.reset(); }};
    return instance;
  }
};

}  // namespace OrvaneTeam
