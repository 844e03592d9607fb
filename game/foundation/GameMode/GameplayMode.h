#pragma once
#include <type_traits>

#include "engine/core/Object.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/GameMode/IOnGameModeLoaded.h"
#include "foundation/GameMode/IOnLoadGameMode.h"

namespace OrvaneTeam {

class GameModeContext;

// The game-mode switcher: before-load listeners prepare the change (one routine after another), the mode is
// set, then the after-load listeners are told. At most one switch runs; a new request stops the old one.
class GameplayMode {
 public:
  static void Init(GameModeContext* context, GameModes defaultMode);

  template <class T>
  static void AddHandle(T* handle) {
    if (handle == nullptr) return;
    Add(As<IOnLoadGameMode>(handle), As<IOnGameModeLoaded>(handle), As<const engine::Object>(handle));
  }
  template <class T>
  static void RemoveHandle(T* handle) {
    if (handle == nullptr) return;
    Remove(As<IOnLoadGameMode>(handle), As<IOnGameModeLoaded>(handle));
  }

  // Nothing when `nextMode` is the current mode.
  static void ChangeGameModeTo(GameModes nextMode);
  static bool IsSwitching();
  static int beforeLoadCount();
  static int afterLoadCount();

 private:
  template <class I, class T>
  static I* As(T* h) {
    if constexpr (std::is_convertible_v<T*, I*>) return h;
    else if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<I*>(h);
    else return nullptr;
  }
  static void Add(IOnLoadGameMode* beforeLoad, IOnGameModeLoaded* afterLoad, const engine::Object* object);
  static void Remove(IOnLoadGameMode* beforeLoad, IOnGameModeLoaded* afterLoad);
  static engine::Routine ChangeGameModeAsync(GameModes nextMode);
};

}  // namespace OrvaneTeam
