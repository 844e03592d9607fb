#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace OrvaneTeam {

class ActorController;

// The target questions of abilities, over one candidate list shared by every actor: the squad, then the
// running combat's monsters. Sides are told apart by layer and tag; `sameLayer` keeps the asking actor's side.
// Every query first drops candidates that are gone or inactive. The health queries never pick the dead.
class TargetDetector : public engine::Behaviour {
 public:
  static std::vector<engine::Ref<engine::Transform>>& detectedTargets();

  void UpdateDetectedTargets();
  static void RemoveNullTargets();
  static bool IsSameLayerAndTag(const engine::Transform& userTransform, const engine::Transform& target);
  engine::Transform* GetNearestTarget(const engine::Transform& userTransform, bool sameLayer);
  engine::Transform* GetFarthestTarget(const engine::Transform& userTransform, bool sameLayer);
  engine::Transform* GetLowestHpTarget(bool sameLayer, const engine::Transform& userTransform);
  ActorController* GetHighestHpTarget(bool sameLayer, const engine::Transform& userTransform);
  std::vector<engine::Transform*> GetInRangeTargets(float range, const engine::Transform& userTransform, bool sameLayer);
  std::vector<engine::Transform*> GetAllTargets(const engine::Transform& userTransform, bool sameLayer);
  // The same candidates into the caller's lists, each with its actor (none where its object has none).
  void GetAllTargets(const engine::Transform& userTransform, bool sameLayer, std::vector<engine::Transform*>& transforms,
                     std::vector<ActorController*>& actors);

 private:
  // The live candidates of the side, in list order.
  std::vector<engine::Transform*> Candidates(const engine::Transform& userTransform, bool sameLayer);
};

}  // namespace OrvaneTeam
