#pragma once
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/Singletons/PersistantAndSingletonBehavior.h"
#include "journey/Events/JourneyEventEnums.h"

namespace OrvaneTeam {

class ActorController;
class BaseSkillCard;

// The persistent hub through which journey events, the battle HUD, the squad and the run's stat changes talk.
// Each field is a multicast callback list; its raiser of the same name (without "on") calls the listeners in
// the order they were added and does nothing without one. Scene components that listen remove themselves when
// they are destroyed: the hub outlives them.
class CustomEventSystem : public PersistantAndSingletonBehavior<CustomEventSystem> {
 public:
  // The hub, created on its own persistent object when none exists yet.
  static CustomEventSystem* Ensure();

  engine::Event<> onEndEvent;
  engine::Event<> onCheckLevelUp;
  engine::Event<BlessingTypes> onMinorBlessing;
  engine::Event<bool> onCheckLevelUpRespond;
  engine::Event<> onQuerryPlayerCharatersList;
  engine::Event<const std::vector<engine::Ref<ActorController>>&> onBroadcastPlayerCharactersList;
  engine::Event<BaseSkillCard*> onBroadcastCard;
  engine::Event<> onQuerryCardLibrary;
  engine::Event<const std::vector<BaseSkillCard*>&> onQuerryCardLibraryReply;
  engine::Event<FortuneWheelAdjustTypes, float, FortuneWheelAttribute, std::function<void()>> onFortuneWheelApply;
  engine::Event<FortuneChestAdjustTypes, FortuneChestBuffLevels, FortuneChestAttribute, int> onFortuneChestApply;
  engine::Event<bool> onArcaneTowerApply;
  engine::Event<> onShowStatBars;
  engine::Event<float> onModifyHealthTween;

  void EndEvent() { onEndEvent.Invoke(); }
  void CheckLevelUp() { onCheckLevelUp.Invoke(); }
  void MinorBlessing(BlessingTypes type) { onMinorBlessing.Invoke(type); }
  void CheckLevelUpRespond(bool value) { onCheckLevelUpRespond.Invoke(value); }
  void QuerryPlayerCharatersList() { onQuerryPlayerCharatersList.Invoke(); }
  void BroadcastPlayerCharactersList(const std::vector<engine::Ref<ActorController>>& heroes) {
    onBroadcastPlayerCharactersList.Invoke(heroes);
  }
  void BroadcastCard(BaseSkillCard* card) { onBroadcastCard.Invoke(card); }
  void QuerryCardLibrary() { onQuerryCardLibrary.Invoke(); }
  void QuerryCardLibraryReply(const std::vector<BaseSkillCard*>& cards) { onQuerryCardLibraryReply.Invoke(cards); }
  void FortuneWheelApply(FortuneWheelAdjustTypes type, float amount, FortuneWheelAttribute attribute,
                         std::function<void()> onCommonSkill) {
    onFortuneWheelApply.Invoke(type, amount, attribute, std::move(onCommonSkill));
  }
  void FortuneChestApply(FortuneChestAdjustTypes type, FortuneChestBuffLevels level, FortuneChestAttribute attribute,
                         int exp) {
    onFortuneChestApply.Invoke(type, level, attribute, exp);
  }
  void ArcaneTowerApply(bool hasCallout) { onArcaneTowerApply.Invoke(hasCallout); }
  void ShowStatBars() { onShowStatBars.Invoke(); }
  void ModifyHealthTween(float fraction) { onModifyHealthTween.Invoke(fraction); }

  // The squad spawner and the battle cards of combat keep their own static channels; the hub joins them, so its
  // question reaches the squad and their broadcasts reach the hub's listeners.
  void Awake() override;
  void OnDestroy() override;

 private:
  bool _bridged = false;
  int _askSquad = 0, _squadHeard = 0, _cardHeard = 0;
};

}  // namespace OrvaneTeam
