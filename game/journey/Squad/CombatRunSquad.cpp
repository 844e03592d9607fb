/*
 * Presents the spawner's actor slots as run heroes and passes walking orders on to the spawner.
 * Heroes rebinds one reusable view per slot on each call, and a sink for card stories is installed
 * from Awake to OnDestroy.
 */
#include "journey/Squad/CombatRunSquad.h"

#include "combat/Actor/ActorController.h"
#include "combat/Battle/PlayerControl.h"
#include "combat/Cards/CardStory.h"
#include "journey/RewardSystem/RewardManager.h"

namespace OrvaneTeam {

void CombatRunSquad::Awake() {
  CardStory::SetSink([](const std::vector<RewardData>& rewards, const std::string& beginText) {
    if (RewardManager* manager = RewardManager::GetInstance()) manager->RewardInformNoApply(rewards, beginText);
  });
}

void CombatRunSquad::OnDestroy() { CardStory::ClearSink(); }

std::vector<IRunHero*> CombatRunSquad::Heroes() {
  std::vector<IRunHero*> list;
  PlayerControl* control = playerControl.get();
  if (control == nullptr) return list;
  const auto& actors = control->characterSlotBehaviors;
  while (_views.size() < actors.size()) _views.push_back(std::make_unique<CombatRunHero>());
  // Indexes match the spawner's slots: an empty slot puts nullptr in the list but still unbinds
  // its view. Views are held by pointer, so growing _views does not move them.
  for (std::size_t i = 0; i < actors.size(); ++i) {
    ActorController* actor = actors[i].get();
    _views[i]->SetActor(actor);
    list.push_back(actor ? _views[i].get() : nullptr);
  }
  return list;
}

void CombatRunSquad::Move(float speed) {
  if (PlayerControl* control = playerControl.get()) control->Move(speed);
}

void CombatRunSquad::StopMove() {
  if (PlayerControl* control = playerControl.get()) control->StopMove();
}

}  // namespace OrvaneTeam
