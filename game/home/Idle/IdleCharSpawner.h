#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "journey/Catalogue/IdleCharData.h"

namespace OrvaneTeam {

class IdleCharController;

// Shows travel models of the squad's heroes each time it becomes active, one per position, in the order of the
// home map's squad figures.
class IdleCharSpawner : public engine::Behaviour {
 public:
  static constexpr float kModelScale = 90;
  static constexpr float kModelTurn = 90;

  std::vector<engine::Ref<engine::Transform>> placeInMap;
  IdleCharData idleData;
  std::vector<engine::Ref<IdleCharController>> mapCharPool;

  // Over the home map's squad figures (none without a home map).
  void InstantiateTeam();
  // The walk over given squad figures (what InstantiateTeam runs on the home map's).
  void InstantiateTeam(const std::vector<engine::GameObject*>& squadModels);

  void OnEnable() override;
};

}  // namespace OrvaneTeam
