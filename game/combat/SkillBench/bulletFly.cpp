/*
 * Integrates a bullet's motion by hand each frame and handles its end on an enemy trigger.
 */
#include "combat/SkillBench/bulletFly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "foundation/Config/GameData.h"

namespace OrvaneTeam {

void bulletFly::Update() {
  const float dt = engine::Time::deltaTime();
  // speed acts as an acceleration: from rest, a speed of 10 gives 10 units per second after 1 s
  // and 20 after 2 s.
  velocity.x += speed * dt;
  transform().SetPosition(transform().position() + velocity * dt);
}

void bulletFly::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag() != GameData::EnemyTag) return;
  // Comes before the template lookup, so the bullet goes even when no impact effect is available.
  engine::Object::Destroy(&gameObject());
  engine::GameObject* fx = FX_impact.empty() ? nullptr : engine::Templates::Get(FX_impact);
  if (!fx) return;
  engine::GameObject* impact = engine::Instantiate(fx, fx->transform().position(), engine::Quaternion::identity(), nullptr);
  if (!impact) return;
  impact->SetActive(true);
  engine::Object::Destroy(impact, 3.0f);
}

}  // namespace OrvaneTeam
