/*
 * Picks the ally with the lowest HP through the caster's target detector, sets a pooled figure
 * turning above it and gives it the bless status. The targets handed in are ignored, and nothing
 * happens without a caster, a detector or an ally.
 */
#include "combat/SkillSystem/SkillActive/AngelCallSpell/AngelCallSpell.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"

namespace OrvaneTeam {

void AngelCallSpell::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  ActorController* caster = cast.caster();
  TargetDetector* detector = caster ? caster->targetDetector.get() : nullptr;
  if (!detector) return;
  engine::Transform* weakest = detector->GetLowestHpTarget(true, caster->transform());
  ActorController* ally = weakest ? weakest->gameObject().GetComponent<ActorController>() : nullptr;
  if (!ally) return;
  // Without a figure from the pool the ally still gets its status below.
  if (engine::GameObject* angel = AbilityRuntime::TakeFromPool(angelPrefab, duration)) {
    angel->transform().SetParent(&ally->transform(), false);
    angel->transform().SetPosition(ally->transform().position() + engine::Vector3::up() * 2.0f);
    // With the default values the tween below runs from 0 to 360 * 3 = 1080 degrees, three turns.
    angel->transform().SetRotation(engine::Quaternion::identity());
    // Whole turns count: the angle is driven as a number, not taken the short way round.
    engine::Tweens::Float(0.0f, rotationSpeed * duration, duration,
                          [figure = engine::Ref<engine::Transform>(&angel->transform())](float degrees) {
                            // The figure may be gone before the tween ends, so the reference is
                            // checked on each update.
                            if (engine::Transform* t = figure.get()) t->SetRotation(engine::Quaternion::Euler(0.0f, degrees, 0.0f));
                          })
        .SetEase(engine::Ease::Linear);
  }
  AddStatus(ally, angelBlessStatus, 1);
}

}  // namespace OrvaneTeam
