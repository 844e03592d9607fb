/*
 * Picks the next due tutorial step, runs it as a component on this object and cleans up when it
 * ends. OnEnterHome tries the steps in a fixed order, and CheckAndStartTutorialRunner refuses
 * while a step runs or when it is already recorded as done. The runner reports back through
 * OnTutorialRunnerDone or OnTutorialRunnerAborted; both go through EndRunner, and only the first
 * may start a chained step. _isRunning decides whether a step may start, while _runningTut
 * remembers the last one started this way.
 */
#include "tutorial/TutorialSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/Idle/IdleExt.h"
#include "items/Forge/ForgeHelper.h"
#include "items/ItemEnums.h"
#include "items/ServerItem.h"
#include "tutorial/Tutorial00FirstLevel.h"
#include "tutorial/Tutorial01DeployHero.h"
#include "tutorial/Tutorial02SecondLevel.h"
#include "tutorial/Tutorial03ClaimChest.h"
#include "tutorial/Tutorial04UpgradeHero.h"
#include "tutorial/Tutorial05SkillTree.h"
#include "tutorial/Tutorial06EnterDungeon.h"
#include "tutorial/Tutorial07ClaimAFK.h"
#include "tutorial/Tutorial08EnterGuild.h"
#include "tutorial/Tutorial09ForgeItem.h"

namespace OrvaneTeam {
namespace {

// Being a function-local static, the slot is built on first use, so it does not depend on the
// order in which other statics are initialised.
engine::Ref<TutorialSystem>& Slot() {
  static engine::Ref<TutorialSystem> slot;
  return slot;
}
const engine::StaticResetHook kResetHook{[] { Slot() = nullptr; }};

// The three amounts only satisfy the call; the answer depends on whether the returned result is
// empty.
bool IdlePreviewHasReward() {
  int32_t minDiamond = 0, maxDiamond = 0, gold = 0;
  return !IdleExt::CaculationReward(minDiamond, maxDiamond, gold).empty();
}

}  // namespace

int TutorialSystem::BlueStones() {
  // The forge's own count: the stone configuration names the inventory entry.
  ForgeHelper::Init();
  return ForgeHelper::Amount(EStoneType::blue_stone);
}

TutorialSystem* TutorialSystem::Instance() { return Slot().get(); }

// Instance() is filled by Awake, so repeated calls hand back the same system instead of adding a
// second root object.
TutorialSystem* TutorialSystem::CreatePersistent() {
  if (TutorialSystem* existing = Instance()) return existing;
  engine::GameObject* root = engine::GameObject::Create(kObjectName);
  auto* system = root->AddComponent<TutorialSystem>();
  engine::DontDestroyOnLoad(root);
  return system;
}

bool TutorialSystem::IsRunningNow() {
  TutorialSystem* system = Instance();
  return system != nullptr && system->IsRunning();
}

void TutorialSystem::Awake() { Slot() = this; }

// Clears the slot only if it still holds this system, so destroying an older one does not
// unregister a newer one that woke after it.
void TutorialSystem::OnDestroy() {
  if (Slot().get() == this) Slot() = nullptr;
}

// EndRunner leaves _runningTut set, so the flag is what hides a step that has ended.
TutorialRunner* TutorialSystem::RunningTut() const { return _isRunning ? _runningTut.get() : nullptr; }

std::string TutorialSystem::RunningTutID() const {
  TutorialRunner* runner = _runningTut.get();
  return runner != nullptr && !runner->IsDestroyRequested() ? runner->RunnerID() : std::string();
}

// Without a player state no step counts as done. An absent tutorial record is created empty here,
// so this const query can add to the player state.
bool TutorialSystem::IsRunnerProgressComplete(const std::string& runnerID) const {
  PlayerStorageDataEntity* state = PlayerData::storageData.get();
  if (state == nullptr) return false;
  if (!state->tutorial) state->tutorial = std::make_shared<PlayerTutorial>();
  return state->tutorial->IsDone(runnerID);
}

template <class T>
T* TutorialSystem::StartTutorialRunner() {
  T* runner = gameObject().AddComponent<T>();
  runner->SetupAndRun(this);
  _isRunning = true;
  engine::Debug::Log("Tutorial | StartTutorialRunner " + runner->RunnerID());
  return runner;
}

template <class T>
std::pair<bool, T*> TutorialSystem::CheckAndStartTutorialRunner(const std::string& runnerID) {
  // This guard lets callers try one step after another without disturbing a running one.
  if (_isRunning || IsRunnerProgressComplete(runnerID)) return {false, nullptr};
  T* runner = StartTutorialRunner<T>();
  _runningTut = runner;
  return {true, runner};
}

bool TutorialSystem::OnEnterHome() {
  engine::Debug::Log("Tutorial | OnEnterHome");
  if (CheckAndStartTutorialRunner<Tutorial00FirstLevel>(Tutorial00FirstLevel::RUNNER_ID).first) return true;
  if (CheckAndStartTutorialRunner<Tutorial01DeployHero>(Tutorial01DeployHero::RUNNER_ID).first) return true;
  if (CheckAndStartTutorialRunner<Tutorial03ClaimChest>(Tutorial03ClaimChest::RUNNER_ID).first) return true;
  if (CheckAndStartTutorialRunner<Tutorial04UpgradeHero>(Tutorial04UpgradeHero::RUNNER_ID).first) return true;
  // The fallback level 1 keeps every level gate below closed; the first gate, above 3, opens at
  // level 4.
  const int journeyLevel = PlayerData::storageData ? PlayerData::storageData->JourneyLevel : 1;
  if (journeyLevel > 3 && CheckAndStartTutorialRunner<Tutorial05SkillTree>(Tutorial05SkillTree::RUNNER_ID).first)
    return true;
  if (journeyLevel > 5 &&
      CheckAndStartTutorialRunner<Tutorial06EnterDungeon>(Tutorial06EnterDungeon::RUNNER_ID).first)
    return true;
  // _isRunning is tested first so the reward preview is not calculated while a step is already
  // running.
  if (journeyLevel > 6 && !_isRunning && IdlePreviewHasReward() &&
      CheckAndStartTutorialRunner<Tutorial07ClaimAFK>(Tutorial07ClaimAFK::RUNNER_ID).first)
    return true;
  if (journeyLevel > 7 && CheckAndStartTutorialRunner<Tutorial08EnterGuild>(Tutorial08EnterGuild::RUNNER_ID).first)
    return true;
  // The stone count, which initialises the forge helper, is only taken once the guild step is
  // recorded.
  if (IsRunnerProgressComplete(Tutorial08EnterGuild::RUNNER_ID) && BlueStones() > 0 &&
      CheckAndStartTutorialRunner<Tutorial09ForgeItem>(Tutorial09ForgeItem::RUNNER_ID).first)
    return true;
  return false;
}

void TutorialSystem::EndRunner(TutorialRunner& runner) {
  _isRunning = false;
  engine::Object::Destroy(&runner);
}

// EndRunner has to come first: it clears _isRunning, without which the chained start would be
// refused. The casts afterwards still read the runner, so they rely on Destroy only requesting its
// removal.
void TutorialSystem::OnTutorialRunnerDone(TutorialRunner& runner) {
  engine::Debug::Log("Tutorial | OnTutorialRunnerDone " + runner.RunnerID());
  EndRunner(runner);
  if (dynamic_cast<Tutorial01DeployHero*>(&runner) != nullptr)
    CheckAndStartTutorialRunner<Tutorial02SecondLevel>(Tutorial02SecondLevel::RUNNER_ID);
  else if (dynamic_cast<Tutorial03ClaimChest*>(&runner) != nullptr)
    CheckAndStartTutorialRunner<Tutorial04UpgradeHero>(Tutorial04UpgradeHero::RUNNER_ID);
}

void TutorialSystem::OnTutorialRunnerAborted(TutorialRunner& runner) {
  engine::Debug::Log("Tutorial | OnTutorialRunnerDone " + runner.RunnerID() + " (not recorded)");
  EndRunner(runner);
}

}  // namespace OrvaneTeam
