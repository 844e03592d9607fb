#pragma once
// The static instance of one singleton base for one concrete class, cleared with the engine's statics.
#include "engine/core/Object.h"
#include "engine/core/StaticRegistry.h"

namespace OrvaneTeam::detail {

template <class Base, class T>
engine::Ref<T>& SingletonSlot() {
  static engine::Ref<T> instance;
  static engine::StaticResetHook reset{[] { instance.reset(); }};
  return instance;
}

}  // namespace OrvaneTeam::detail
