/*
 * Keeps one static list of the fight's actor transforms, shared by all casts, and answers target
 * queries from it. UpdateDetectedTargets fills the list from the squad and the battle host; the
 * queries only drop entries that are gone or inactive, so new actors appear after the next update.
 * Each query walks the list through ForEachCandidate, which filters by side. The health queries
 * also use a second static list that remembers the actor found for each index.
 */
#include "combat/SkillSystem/TargetDetector.h"

#include <limits>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/BattleHost.h"
#include "combat/Battle/PlayerControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"

namespace OrvaneTeam {

namespace {
// The list is static and would otherwise carry its entries over a reset.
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

namespace {

// The actor of each list entry, found once and kept while the entry names the same living transform: a
// query then reads health without a component search per candidate.
std::vector<engine::Ref<ActorController>>& ActorsOfTargets() {
  static std::vector<engine::Ref<ActorController>> actors;
  return actors;
}

engine::StaticResetHook actorsResetHook{[] { ActorsOfTargets().clear(); }};

// Dropping an entry shifts the transforms but not this list. If A leaves [A, B], index 0 names B
// while slot 0 still holds A; the transform comparison notices and searches again.
ActorController* ActorAt(std::size_t i, engine::Transform& t) {
  auto& actors = ActorsOfTargets();
  if (actors.size() <= i) actors.resize(i + 1);
  ActorController* actor = actors[i].get();
  if (actor == nullptr || &actor->transform() != &t) {
    actor = t.gameObject().GetComponent<ActorController>();
    actors[i] = actor;
  }
  return actor;
}

// Calls `visit(transform, index)` for each live candidate of the side, in list order, after dropping the
// entries that are gone or inactive. Allocates nothing.
template <class Visit>
void ForEachCandidate(const engine::Transform& userTransform, bool sameLayer, Visit&& visit) {
  // Pruning comes first because it moves entries: an index is good only within this walk. The
  // visitor must not change the list while it runs.
  TargetDetector::RemoveNullTargets();
  auto& targets = TargetDetector::detectedTargets();
  for (std::size_t i = 0; i < targets.size(); ++i) {
    engine::Transform* candidate = targets[i].get();
    if (candidate && TargetDetector::IsSameLayerAndTag(userTransform, *candidate) == sameLayer) visit(*candidate, i);
  }
}

}  // namespace

void TargetDetector::UpdateDetectedTargets() {
  // Rewritten in place: a cast asks for the list again and again, and it is mostly the same.
  auto& targets = detectedTargets();
  // Counts the entries written so far, and so ends as the new length of the list.
  std::size_t at = 0;
  auto put = [&](engine::Transform& t) {
    if (at < targets.size()) {
      if (targets[at].get() != &t) targets[at] = &t;
    } else {
      targets.emplace_back(&t);
    }
    ++at;
  };
  // Heroes go in before mobs, and this order settles ties in the queries below. A missing squad or
  // host simply adds nothing.
  if (PlayerControl* squad = PlayerControl::GetInstance())
    for (const auto& hero : squad->characterSlotBehaviors)
      if (ActorController* actor = hero.get()) put(actor->transform());
  if (IBattleHost* host = BattleHost::Current())
    if (const auto* mobs = host->Mobs())
      for (const auto& mob : *mobs)
        if (ActorController* actor = mob.get()) put(actor->transform());
  // Cuts the tail of a longer earlier list: with 8 old entries and 5 written now, the last 3 go.
  targets.resize(at);
}

// An actor dropped while inactive stays out after it is switched on again, until the next
// UpdateDetectedTargets.
void TargetDetector::RemoveNullTargets() {
  auto& targets = detectedTargets();
  std::erase_if(targets, [](const engine::Ref<engine::Transform>& t) {
    return !t || !t->gameObject().activeInHierarchy();
  });
}

// Both layer and tag must match. A difference in either one puts the target on the other side.
bool TargetDetector::IsSameLayerAndTag(const engine::Transform& userTransform, const engine::Transform& target) {
  const engine::GameObject& user = userTransform.gameObject();
  const engine::GameObject& other = target.gameObject();
  return user.layer() == other.layer() && user.tag() == other.tag();
}

// Health is not checked here, so a dead actor whose object is still active is returned too.
std::vector<engine::Transform*> TargetDetector::Candidates(const engine::Transform& userTransform, bool sameLayer) {
  std::vector<engine::Transform*> result;
  ForEachCandidate(userTransform, sameLayer, [&](engine::Transform& t, std::size_t) { result.push_back(&t); });
  return result;
}

engine::Transform* TargetDetector::GetNearestTarget(const engine::Transform& userTransform, bool sameLayer) {
  engine::Transform* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  const engine::Vector3 from = userTransform.position();
  ForEachCandidate(userTransform, sameLayer, [&](engine::Transform& candidate, std::size_t) {
    // The user stands at distance 0 from itself and would win every search of its own side.
    if (&candidate == &userTransform) return;
    const float distance = engine::Vector3::Distance(from, candidate.position());
    // The strict comparison keeps the earlier entry when two are equally near.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = &candidate;
    }
  });
  return best;
}

engine::Transform* TargetDetector::GetFarthestTarget(const engine::Transform& userTransform, bool sameLayer) {
  engine::Transform* best = nullptr;
  // Starting at 0 with a strict comparison rules out the user itself without a check, along with
  // anyone on exactly the same spot. If nobody else is left, the result is null.
  float bestDistance = 0.0f;
  const engine::Vector3 from = userTransform.position();
  ForEachCandidate(userTransform, sameLayer, [&](engine::Transform& candidate, std::size_t) {
    const float distance = engine::Vector3::Distance(from, candidate.position());
    if (distance > bestDistance) {
      bestDistance = distance;
      best = &candidate;
    }
  });
  return best;
}

// Compares ratios, not points: 30 of 100 (0.3) is chosen over 20 of 50 (0.4). The user is not
// excluded, so it can be the answer on its own side.
engine::Transform* TargetDetector::GetLowestHpTarget(bool sameLayer, const engine::Transform& userTransform) {
  engine::Transform* best = nullptr;
  float bestRatio = std::numeric_limits<float>::infinity();
  ForEachCandidate(userTransform, sameLayer, [&](engine::Transform& candidate, std::size_t i) {
    const ActorController* actor = ActorAt(i, candidate);
    // A corpse still playing its death clip is nobody's weakest target.
    if (!actor || actor->CurrentHealth() <= 0) return;
    const float ratio = HealthRatio(*actor);
    if (ratio < bestRatio) {
      bestRatio = ratio;
      best = &candidate;
    }
  });
  return best;
}

ActorController* TargetDetector::GetHighestHpTarget(bool sameLayer, const engine::Transform& userTransform) {
  ActorController* best = nullptr;
  // A living actor's ratio is above 0, so the first one always replaces this start value. Among
  // several at full health the earliest in the list wins.
  float bestRatio = 0.0f;
  ForEachCandidate(userTransform, sameLayer, [&](engine::Transform& candidate, std::size_t i) {
    ActorController* actor = ActorAt(i, candidate);
    if (!actor || actor->CurrentHealth() <= 0) return;
    const float ratio = HealthRatio(*actor);
    if (ratio > bestRatio) {
      bestRatio = ratio;
      best = actor;
    }
  });
  return best;
}

std::vector<engine::Transform*> TargetDetector::GetInRangeTargets(float range, const engine::Transform& userTransform,
                                                                  bool sameLayer) {
  std::vector<engine::Transform*> result;
  const engine::Vector3 from = userTransform.position();
  ForEachCandidate(userTransform, sameLayer, [&](engine::Transform& candidate, std::size_t) {
    // The limit is inclusive, and the user, at distance 0, is not left out when its own side is
    // asked for.
    if (engine::Vector3::Distance(from, candidate.position()) <= range) result.push_back(&candidate);
  });
  return result;
}

std::vector<engine::Transform*> TargetDetector::GetAllTargets(const engine::Transform& userTransform, bool sameLayer) {
  return Candidates(userTransform, sameLayer);
}

// Fills two parallel lists: actors[k] belongs to transforms[k]. A transform without an
// ActorController leaves a null in actors to keep the indices aligned, so callers must check.
// Earlier contents of both vectors are discarded.
void TargetDetector::GetAllTargets(const engine::Transform& userTransform, bool sameLayer,
                                   std::vector<engine::Transform*>& transforms, std::vector<ActorController*>& actors) {
  transforms.clear();
  actors.clear();
  ForEachCandidate(userTransform, sameLayer, [&](engine::Transform& candidate, std::size_t i) {
    transforms.push_back(&candidate);
    actors.push_back(ActorAt(i, candidate));
  });
}

}  // namespace OrvaneTeam
