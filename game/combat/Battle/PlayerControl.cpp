/*
 * Turns the player's formation slots into hero actors and then commands them as a group. Awake
 * takes the shared storage, Start spawns the squad from it and subscribes to the character-list
 * query, and OnDestroy drops that subscription. The spawned actors are held as references in
 * characterSlotBehaviors, which the movement calls walk and which the broadcast hands to
 * listeners. The battle host is optional: without one the heroes still spawn and move, but no
 * backdrop does.
 */
#include "combat/Battle/PlayerControl.h"

#include <algorithm>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/BattleHost.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"

using OrvaneTeam::ActorController;

void PlayerControl::Awake() {
  SingletonBehavior::Awake();
  storageData = OrvaneTeam::PlayerData::storageData;
}

void PlayerControl::Start() {
  // The squad comes first, so the host's champion UI and queries arriving through the event find
  // the list already filled.
  SpawnSquad();
  if (OrvaneTeam::IBattleHost* host = OrvaneTeam::BattleHost::Current()) host->StartSpawnChampionUI();
  engine::Ref<PlayerControl> self(this);
  _queryHandle = OrvaneTeam::BattleHost::onQuerryPlayerCharatersList().Add([self] {
    if (PlayerControl* control = self.get()) control->GetCharactersList();
  });
}

void PlayerControl::OnDestroy() {
  OrvaneTeam::BattleHost::onQuerryPlayerCharatersList().Remove(_queryHandle);
  // The shared candidate list names this scene's actors; it must not outlive them.
  OrvaneTeam::TargetDetector::detectedTargets().clear();
}

void PlayerControl::SpawnSquad() {
  // Set before the storage check, so HasSpawned also turns true when there is no storage and the
  // squad stays empty.
  _spawned = true;
  if (!storageData) return;
  int spawned = 0;
  for (auto& [slotKey, slot] : storageData->listPlayerHeroSlots) {
    if (!slot.HasHero()) continue;
    auto entry = std::find_if(database.begin(), database.end(),
                              [&](const HeroEntry& e) { return e.chamName == slot.characterName; });
    if (entry == database.end()) {
      engine::Debug::LogError("PlayerControl | slot " + std::string(engine::EnumName(slotKey)) + ": hero " +
                              std::string(engine::EnumName(slot.characterName)) + " is not in the catalogue");
      continue;
    }
    // With six spawn points the valid places are 0 to 5; other values skip the slot without a log.
    // The limit counts actors really created, so a slot skipped for any reason does not use up one
    // of the four.
    if (slot.placeInMap < 0 || slot.placeInMap >= static_cast<int>(placeEnemy.size()) || spawned >= kMaxHeroes)
      continue;
    // The id is dereferenced here, so HasHero must have let through only slots that carry one.
    const auto owned = std::find_if(storageData->ownedCharacters.begin(), storageData->ownedCharacters.end(),
                                    [&](const OrvaneTeam::PlayerCharacter& c) { return c.id == *slot.userCharacterId; });
    if (owned == storageData->ownedCharacters.end() || !slot.stats) {
      engine::Debug::LogWarning("PlayerControl | slot " + std::string(engine::EnumName(slotKey)) + " skipped: " +
                                (owned == storageData->ownedCharacters.end() ? "hero not owned" : "no stats"));
      continue;
    }
    engine::Transform* point = placeEnemy[static_cast<std::size_t>(slot.placeInMap)].get();
    engine::GameObject* prototype =
        engine::Templates::Has(entry->battleTemplate) ? engine::Templates::Get(entry->battleTemplate) : nullptr;
    if (!prototype) {
      // A content fault: the hero is owned and placed but cannot fight.
      engine::Debug::LogError("PlayerControl | slot " + std::string(engine::EnumName(slotKey)) + ": hero " +
                              std::string(engine::EnumName(slot.characterName)) + " has no battle template " +
                              entry->battleTemplate);
      continue;
    }
    // An index in range can still name a point that is unset or gone.
    if (!point) continue;
    // The yaw of 120 degrees is half a turn from the -60 that WaveFight gives its monsters, so the
    // two sides face opposite ways.
    engine::GameObject* hero =
        engine::Instantiate(prototype, point->position(), engine::Quaternion::Euler(0.0f, 120.0f, 0.0f));
    ActorController* actor = hero ? hero->GetComponent<ActorController>() : nullptr;
    if (!actor) continue;
    actor->SetPlayerCharacter(*owned);
    ++spawned;
    characterSlotBehaviors.emplace_back(actor);
  }
}

void PlayerControl::Move(float speed) {
  // Fallen heroes stay in the list, so both a missing actor and one without health must be passed
  // over.
  for (auto& hero : characterSlotBehaviors)
    if (ActorController* actor = hero.get(); actor && actor->FinalStats().health > 0) actor->Move(speed);
}

void PlayerControl::MoveFast(float speed) {
  Move(speed);
  if (OrvaneTeam::IBattleHost* host = OrvaneTeam::BattleHost::Current()) host->MoveBackdrop(speed);
}

void PlayerControl::StopMove() {
  if (OrvaneTeam::IBattleHost* host = OrvaneTeam::BattleHost::Current()) host->StopBackdrop();
  for (auto& hero : characterSlotBehaviors)
    if (ActorController* actor = hero.get(); actor && actor->FinalStats().health > 0) actor->StopMove();
}

void PlayerControl::GetCharactersList() {
  // Entries are not removed when a hero falls or is destroyed, so listeners have to test each
  // reference.
  OrvaneTeam::BattleHost::onBroadcastPlayerCharactersList().Invoke(characterSlotBehaviors);
}
