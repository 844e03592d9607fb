#include "combat/SkillSystem/TargetDetector.h"

#include <limits>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/BattleHost.h"
#include "combat/Battle/PlayerControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"

namespace OrvaneTeam {

namespace {
engine::StaticResetHook resetHook{[] { TargetDetector::detectedTargets().clear(); }};

// Health over maximum, a maximum of 0 or 1 read as 1.
float HealthRatio(const ActorController& actor) {
  const int maximum = actor.FinalStats().maxHp;
  return actor.CurrentHealth() / static_cast<float>(maximum <= 1 ? 1 : maximum);
}
}  // namespace

std::vector<engine::Ref<engine::Transform>>& TargetDetector::detectedTargets() {
  static std::vector<engine::Ref<engine::Transform>> targets;
  return targets;
}

void TargetDetector::UpdateDetectedTargets() {
  auto& targets = detectedTargets();
  targets.clear();
  if (PlayerControl* squad = PlayerControl::GetInstance())
    for (const auto& hero : squad->characterSlotBehaviors)
      if (ActorController* actor = hero.get()) targets.emplace_back(&actor->transform());
  if (IBattleHost* host = BattleHost::Current())
    if (const auto* mobs = host->Mobs())
      for (const auto& mob : *mobs)
        if (ActorController* actor = mob.get()) targets.emplace_back(&actor->transform());
}

void TargetDetector::RemoveNullTargets() {
  auto& targets = detectedTargets();
  std::erase_if(targets, [](const engine::Ref<engine::Transform>& t) {
    return !t || !t->gameObject().activeInHierarchy();
  });
}

bool TargetDetector::IsSameLayerAndTag(const engine::Transform& userTransform, const engine::Transform& target) {
  const engine::GameObject& user = userTransform.gameObject();
  const engine::GameObject& other = target.gameObject();
  return user.layer() == other.layer() && user.tag() == other.tag();
}

std::vector<engine::Transform*> TargetDetector::Candidates(const engine::Transform& userTransform, bool sameLayer) {
  RemoveNullTargets();
  std::vector<engine::Transform*> result;
  for (const auto& ref : detectedTargets()) {
    engine::Transform* candidate = ref.get();
    if (candidate && IsSameLayerAndTag(userTransform, *candidate) == sameLayer) result.push_back(candidate);
  }
  return result;
}

engine::Transform* TargetDetector::GetNearestTarget(const engine::Transform& userTransform, bool sameLayer) {
  engine::Transform* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (engine::Transform* candidate : Candidates(userTransform, sameLayer)) {
    if (candidate == &userTransform) continue;
    const float distance = engine::Vector3::Distance(userTransform.position(), candidate->position());
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best;
}

engine::Transform* TargetDetector::GetFarthestTarget(const engine::Transform& userTransform, bool sameLayer) {
  engine::Transform* best = nullptr;
  float bestDistance = 0.0f;
  for (engine::Transform* candidate : Candidates(userTransform, sameLayer)) {
    const float distance = engine::Vector3::Distance(userTransform.position(), candidate->position());
    if (distance > bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best;
}

engine::Transform* TargetDetector::GetLowestHpTarget(bool sameLayer, const engine::Transform& userTransform) {
  engine::Transform* best = nullptr;
  float bestRatio = std::numeric_limits<float>::infinity();
  for (engine::Transform* candidate : Candidates(userTransform, sameLayer)) {
    const ActorController* actor = candidate->gameObject().GetComponent<ActorController>();
    // A corpse still playing its death clip is nobody's weakest target.
    if (!actor || actor->CurrentHealth() <= 0) continue;
    const float ratio = HealthRatio(*actor);
    if (ratio < bestRatio) {
      bestRatio = ratio;
      best = candidate;
    }
  }
  return best;
}

ActorController* TargetDetector::GetHighestHpTarget(bool sameLayer, const engine::Transform& userTransform) {
  ActorController* best = nullptr;
  float bestRatio = 0.0f;
  for (engine::Transform* candidate : Candidates(userTransform, sameLayer)) {
    ActorController* actor = candidate->gameObject().GetComponent<ActorController>();
    if (!actor || actor->CurrentHealth() <= 0) continue;
    const float ratio = HealthRatio(*actor);
    if (ratio > bestRatio) {
      bestRatio = ratio;
      best = actor;
    }
  }
  return best;
}

std::vector<engine::Transform*> TargetDetector::GetInRangeTargets(float range, const engine::Transform& userTransform,
                                                                  bool sameLayer) {
  std::vector<engine::Transform*> result;
  for (engine::Transform* candidate : Candidates(userTransform, sameLayer))
    if (engine::Vector3::Distance(userTransform.position(), candidate->position()) <= range) result.push_back(candidate);
  return result;
}

std::vector<engine::Transform*> TargetDetector::GetAllTargets(const engine::Transform& userTransform, bool sameLayer) {
  return Candidates(userTransform, sameLayer);
}

}  // namespace OrvaneTeam
