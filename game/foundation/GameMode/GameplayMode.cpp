/*
 * Runs game-mode switches over one shared State: the context that hosts the routine, two listener
 * lists and the handle of the latest switch. Init has to supply a context first, since
 * ChangeGameModeTo does nothing without one. A switch awaits the before-load listeners one by one,
 * lets a frame pass, has the context set the mode and then calls the after-load listeners. Both
 * lists are walked from the newest entry to the oldest.
 */
#include "foundation/GameMode/GameplayMode.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/StaticRegistry.h"
#include "engine/time/Runtime.h"
#include "engine/time/Schedulers.h"
#include "foundation/GameMode/GameModeContext.h"

namespace OrvaneTeam {
namespace {

// A listener and, when it is an engine object, its life token: a destroyed one is dropped, never called.
template <class I>
struct Listener {
  I* handle = nullptr;
  std::shared_ptr<engine::detail::LifeToken> life;
  bool Dead() const { return life && !life->alive; }
};

struct State {
  engine::Ref<GameModeContext> context;
  std::vector<Listener<IOnLoadGameMode>> onLoadGameModes;
  std::vector<Listener<IOnGameModeLoaded>> onGameModeLoaded;
  engine::RoutineHandle switching;
};
State& S() {
  static State state;
  return state;
}
const engine::StaticResetHook kResetHook{[] { S() = State{}; }};

template <class I>
void RemoveFrom(std::vector<Listener<I>>& list, const I* handle) {
  std::erase_if(list, [handle](const Listener<I>& l) { return l.handle == handle; });
}

// The live entry at `index` from the end, skipping and dropping destroyed ones; null past the start.
template <class I>
I* NextFromEnd(std::vector<Listener<I>>& list, std::size_t& fromEnd) {
  while (fromEnd < list.size()) {
    // With three entries, fromEnd 0, 1, 2 reads index 2, 1, 0. After an erase fromEnd stays as it
    // is, because the shorter list already puts the next older entry at that distance from the
    // end.
    Listener<I>& entry = list[list.size() - 1 - fromEnd];
    if (entry.Dead()) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(list.size() - 1 - fromEnd));
      continue;
    }
    ++fromEnd;
    return entry.handle;
  }
  return nullptr;
}

}  // namespace

void GameplayMode::Init(GameModeContext* context, GameModes defaultMode) {
  S().context = context;
  PlayerData::currentGameMode = defaultMode;
}

void GameplayMode::Add(IOnLoadGameMode* beforeLoad, IOnGameModeLoaded* afterLoad, const engine::Object* object) {
  // Removing first keeps one entry per listener and list; adding again moves it to the newest
  // place.
  Remove(beforeLoad, afterLoad);
  // Without a token Dead() stays false, so a listener that is no engine object has to be removed
  // before it is destroyed.
  auto life = object != nullptr ? object->lifeToken() : nullptr;
  if (afterLoad != nullptr) S().onGameModeLoaded.push_back({afterLoad, life});
  if (beforeLoad != nullptr) S().onLoadGameModes.push_back({beforeLoad, life});
}

void GameplayMode::Remove(IOnLoadGameMode* beforeLoad, IOnGameModeLoaded* afterLoad) {
  if (beforeLoad != nullptr) RemoveFrom(S().onLoadGameModes, beforeLoad);
  if (afterLoad != nullptr) RemoveFrom(S().onGameModeLoaded, afterLoad);
}

bool GameplayMode::IsSwitching() {
  auto& s = S();
  return s.context && s.switching.valid() && engine::Runtime::Instance().routines().IsRunning(s.switching.id);
}

void GameplayMode::ChangeGameModeTo(GameModes nextMode) {
  auto& s = S();
  if (nextMode == PlayerData::currentGameMode || !s.context) return;
  if (IsSwitching()) s.context->StopRoutine(s.switching);
  s.switching = s.context->StartRoutine(ChangeGameModeAsync(nextMode));
}

engine::Routine GameplayMode::ChangeGameModeAsync(GameModes nextMode) {
  std::size_t fromEnd = 0;
  // The list is looked up afresh after each wait, since listeners can be destroyed while one is
  // preparing.
  while (IOnLoadGameMode* listener = NextFromEnd(S().onLoadGameModes, fromEnd))
    co_await listener->OnLoadGameMode(nextMode);
  co_await engine::NextFrame{};
  if (GameModeContext* context = S().context.get()) co_await context->ChangeGameMode(nextMode);
  fromEnd = 0;
  while (IOnGameModeLoaded* listener = NextFromEnd(S().onGameModeLoaded, fromEnd)) listener->OnGameModeLoaded();
}

int GameplayMode::beforeLoadCount() { return static_cast<int>(S().onLoadGameModes.size()); }
int GameplayMode::afterLoadCount() { return static_cast<int>(S().onGameModeLoaded.size()); }

}  // namespace OrvaneTeam
