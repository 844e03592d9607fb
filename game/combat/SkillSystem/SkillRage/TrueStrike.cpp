/*
 * Launches an arrow from above the caster towards the context's target, or the farthest enemy when
 * there is none. This code only places and turns the arrow; its TrueStrikeArrow component receives
 * both transforms and takes over from there.
 */
#include "combat/SkillSystem/SkillRage/TrueStrike.h"

#include "combat/Actor/ActorController.h"
#include "combat/Bullet/TrueStrikeArrow.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

void TrueStrike::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  ActorController* caster = cast.caster();
  if (!caster) return;
  ActorController* target = cast.ContextTargetOr(
      [](TargetDetector& detector, engine::Transform& self) { return detector.GetFarthestTarget(self, false); });
  if (!target) {
    engine::Debug::Log("No enemies found for True Strike!");
    return;
  }
  if (!engine::Templates::Has(arrowPrefab)) return;
  // Raised by 1, so an arrow at a target level with the caster and 1 unit away first points 45
  // degrees down.
  const engine::Vector3 from = caster->transform().position() + engine::Vector3{0.0f, 1.0f, 0.0f};
  engine::GameObject* arrow = engine::Instantiate(engine::Templates::Get(arrowPrefab), from, engine::Quaternion::identity());
  if (!arrow) return;
  const engine::Vector3 direction = target->transform().position() - from;
  // A direction of almost no length has no usable heading, so the arrow then keeps the identity
  // rotation.
  if (direction.magnitude() > 1e-5f) arrow->transform().SetRotation(engine::Quaternion::LookRotation(direction.normalized()));
  if (auto* flight = arrow->GetComponent<TrueStrikeArrow>()) flight->Initialize(&caster->transform(), &target->transform());
}

}  // namespace OrvaneTeam
