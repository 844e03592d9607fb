/*
 * Puts the squad's figures on the home map's markers and lets the hero screens ask for a redraw.
 * Awake publishes the instance and installs the callbacks in HomeSquadSeam, and Start then draws
 * the saved squad. InstantiateTeam and ShowTeam both hide the whole pool and then place figures
 * through PlaceFigure, which takes a hidden figure of the hero or creates one. Hiding must come
 * first, because the pool does not hand out figures that are still active.
 */
#include "home/Map/CharacterInventory.h"

#include "combat/Actor/ActorController.h"
#include "combat/Animation/ActorAnimator.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataExts.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Pool/ParticleSystem.h"
#include "home/Squad/HomeSquadSeam.h"

namespace OrvaneTeam {
namespace {

engine::Ref<CharacterInventory>& Slot() {
  // A function-local static is built on first use, so code running during static initialization
  // can reach it in any order.
  static engine::Ref<CharacterInventory> slot;
  return slot;
}
const engine::StaticResetHook kResetHook{[] { Slot() = nullptr; }};

}  // namespace

CharacterInventory* CharacterInventory::instance() { return Slot().get(); }

void CharacterInventory::Awake() {
  storageData = PlayerData::storageData;
  Slot() = this;
  if (!characterDatabase) characterDatabase = ObjectsDatabaseOs::ReadFromContent();
  // The hero screens redraw the squad here after each accepted change, and show the board while it is edited.
  HomeSquadSeam::SetInstantiateTeam([] {
    // The callback captures nothing and looks the instance up on each call, so it does nothing
    // when there is no map.
    if (CharacterInventory* map = instance()) map->InstantiateTeam();
  });
  HomeSquadSeam::SetShowTeam([](const std::vector<HomeMapFigure>& figures) {
    if (CharacterInventory* map = instance()) map->ShowTeam(figures);
  });
}

void CharacterInventory::OnDestroy() {
  // If another map has already taken the slot, destroying this one must not clear it.
  if (Slot().get() == this) Slot() = nullptr;
}

void CharacterInventory::Start() {
  // The first game's reward: the cat joins the owned heroes on the device (the server grants it too).
  if (storageData && storageData->numberPlayGame == 1) PlayerDataExts::AddNewCharacter(*storageData, CharacterName::Cat);
  // The squad is drawn after the reward step above, so it sees the updated player data.
  InstantiateTeam();
}

void CharacterInventory::HideFigures() {
  for (auto& figure : mapObjectPool)
    if (figure) figure->SetActive(false);
}

bool CharacterInventory::PlaceFigure(const ObjectData& entry, const PlayerHeroSlotData& slot, int place) {
  // A place without a marker is refused, negative numbers included. Returning false tells the
  // callers not to count the figure towards the maximum.
  if (place < 0 || place >= static_cast<int>(placeInMap.size())) return false;
  engine::Transform* marker = placeInMap[static_cast<std::size_t>(place)].get();
  if (marker == nullptr) return false;
  engine::GameObject* figure = GetMapObjectFromPool(entry.Prefab, entry.characterIcon.chamName, slot);
  if (figure == nullptr) return false;
  figure->transform().SetPosition(marker->position());
  figure->transform().SetRotation(engine::Quaternion::Euler(0, kFigureYaw, 0));
  figure->transform().SetLocalScale(engine::Vector3::one() * kFigureScale);
  figure->SetActive(true);
  // The run animation and dust are optional: a figure without an actor, animator or particles is
  // still shown and counts as placed.
  if (auto* actor = figure->GetComponent<ActorController>()) {
    if (ActorAnimator* animator = actor->Animator.get()) animator->SetBool(kRunInHome, true);
    if (ParticleSystem* dust = actor->moveParticles.get()) dust->Play();
  }
  return true;
}

void CharacterInventory::InstantiateTeam() {
  HideFigures();
  // The figures are already hidden at this point, so missing player data or a missing catalogue
  // leaves the map empty.
  if (!storageData || !characterDatabase) return;
  int placed = 0;
  for (const auto& [slotId, slot] : storageData->listPlayerHeroSlots) {
    // A place of -1 marks a slot that is not on the map. Only successful placements count towards
    // the four, so a slot with an unknown hero or a missing marker does not use one up.
    if (slot.placeInMap == -1 || placed >= kMaxFigures) continue;
    const ObjectData* entry = characterDatabase->GetCharacterByName(slot.characterName);
    if (entry != nullptr && PlaceFigure(*entry, slot, slot.placeInMap)) ++placed;
  }
}

void CharacterInventory::ShowTeam(const std::vector<HomeMapFigure>& figures) {
  // An empty list simply clears the map. Each entry carries its own hero, slot and place, so
  // neither the saved formation nor the catalogue is read here.
  HideFigures();
  int placed = 0;
  for (const HomeMapFigure& figure : figures)
    if (placed < kMaxFigures && PlaceFigure(figure.hero, figure.slot, figure.place)) ++placed;
}

engine::GameObject* CharacterInventory::GetMapObjectFromPool(const std::string& prefab, CharacterName characterName,
                                                             const PlayerHeroSlotData& playerHeroSlotData) {
  for (auto& pooled : mapObjectPool) {
    if (!pooled || pooled->activeInHierarchy()) continue;
    const auto* actor = pooled->GetComponent<ActorController>();
    if (actor != nullptr && actor->characterName == characterName) {
      // Activating the figure at once takes it out of the free ones, so a second slot with the
      // same hero in this pass gets another figure.
      pooled->SetActive(true);
      return pooled.get();
    }
  }
  // No hidden figure matched, so one is built from the template. An unknown template name ends in
  // a warning and null, which PlaceFigure reports as not placed.
  const engine::GameObject* original = engine::Templates::Get(prefab);
  engine::GameObject* figure = original ? engine::Instantiate(original) : nullptr;
  if (figure == nullptr) {
    engine::Debug::LogWarning("CharacterInventory: no figure template \"" + prefab + "\"");
    return nullptr;
  }
  if (auto* actor = figure->GetComponent<ActorController>()) {
    // The slot's hero is looked up by id among the owned ones and handed to the new actor. Without
    // an id or a match, the actor receives only the hero name.
    if (storageData && playerHeroSlotData.userCharacterId) {
      for (const PlayerCharacter& owned : storageData->ownedCharacters) {
        if (owned.id == *playerHeroSlotData.userCharacterId) {
          actor->SetPlayerCharacter(owned);
          break;
        }
      }
    }
    // The pool search matches on this name, so it is set even when no owned hero was found.
    actor->characterName = characterName;
  }
  mapObjectPool.emplace_back(figure);
  figure->SetActive(true);
  return figure;
}

}  // namespace OrvaneTeam
