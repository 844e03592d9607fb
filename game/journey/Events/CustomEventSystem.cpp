/*
 * Joins the hub to the static channels of the squad spawner and the skill cards: a squad query
 * raised on the hub is passed out, and squad and card broadcasts are passed back in.
 */
#include "journey/Events/CustomEventSystem.h"

#include "combat/Actor/BattleHost.h"
#include "combat/CardBattle/BaseSkillCard.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

CustomEventSystem* CustomEventSystem::Ensure() {
  if (CustomEventSystem* hub = GetInstance()) return hub;
  return engine::GameObject::Create("CustomEventSystem")->AddComponent<CustomEventSystem>();
}

void CustomEventSystem::Awake() {
  PersistantAndSingletonBehavior::Awake();
  // A second hub is dropped by the base; only the one that lives joins the channels.
  if (!IsTheInstance() || _bridged) return;
  _bridged = true;
  _askSquad = onQuerryPlayerCharatersList += [] { BattleHost::onQuerryPlayerCharatersList().Invoke(); };
  // The static channels can outlive this hub, so the two inbound listeners test the reference
  // before forwarding.
  engine::Ref<CustomEventSystem> self(this);
  _squadHeard = BattleHost::onBroadcastPlayerCharactersList() +=
      [self](const std::vector<engine::Ref<ActorController>>& heroes) {
        if (self) self->BroadcastPlayerCharactersList(heroes);
      };
  _cardHeard = BaseSkillCard::onBroadcastCard() += [self](BaseSkillCard* card) {
    if (self) self->BroadcastCard(card);
  };
}

void CustomEventSystem::OnDestroy() {
  // Only a hub that joined holds handles to remove; a dropped duplicate leaves the channels
  // untouched.
  if (_bridged) {
    onQuerryPlayerCharatersList -= _askSquad;
    BattleHost::onBroadcastPlayerCharactersList() -= _squadHeard;
    BaseSkillCard::onBroadcastCard() -= _cardHeard;
    _bridged = false;
  }
}

}  // namespace OrvaneTeam
