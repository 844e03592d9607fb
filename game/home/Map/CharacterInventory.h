#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/Stats/CharacterName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "journey/Catalogue/ObjectsDatabaseOs.h"

namespace OrvaneTeam {

class PlayerStorageDataEntity;
struct PlayerHeroSlotData;
struct HomeMapFigure;

// The squad on the home map: one figure per formation slot with a place, at most four, on the map's markers.
// Figures are pooled for the scene's life and reused by hero name.
class CharacterInventory : public engine::Behaviour {
 public:
  static constexpr int kMaxFigures = 4;
  static constexpr float kFigureYaw = 90.0f;
  static constexpr float kFigureScale = 1.2f;
  static constexpr const char* kRunInHome = "RunInHome";

  // The last one created.
  static CharacterInventory* instance();

  std::optional<ObjectsDatabaseOs> characterDatabase;
  std::vector<engine::Ref<engine::GameObject>> mapObjectPool;
  std::vector<engine::Ref<engine::Transform>> placeInMap;
  engine::Ref<engine::Behaviour> squardUI;
  std::shared_ptr<PlayerStorageDataEntity> storageData;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InstantiateTeam();
  // Exactly these figures at their board places (the squad screen's board while it is edited).
  void ShowTeam(const std::vector<HomeMapFigure>& figures);
  // An active figure for the hero: a hidden one of the same hero from the pool, or a new one from `prefab`.
  engine::GameObject* GetMapObjectFromPool(const std::string& prefab, CharacterName characterName,
                                           const PlayerHeroSlotData& playerHeroSlotData);

 private:
  void HideFigures();
  bool PlaceFigure(const ObjectData& entry, const PlayerHeroSlotData& slot, int place);
};

}  // namespace OrvaneTeam
