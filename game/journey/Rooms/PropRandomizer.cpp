/*
 * Rolls once for the front and once for the back of a piece, and on a hit hangs one randomly
 * chosen, randomly turned prop under it.
 */
#include "journey/Rooms/PropRandomizer.h"

#include "engine/core/Random.h"
#include "engine/core/Templates.h"

namespace OrvaneTeam {

void PropRandomizer::Init(float fd, float bd) {
  frontDensity = fd;
  backDensity = bd;
  front = &gameObject();
  back = &gameObject();
  Place(fronts, frontDensity, {0, 0.5f, -1});
  Place(backs, backDensity, {0, 0.5f, 2});
}

void PropRandomizer::Place(const std::vector<std::string>& props, float density, engine::Vector3 at) {
  // A density of 0.3 lets about three rolls in ten through; 0 lets none through, because the roll
  // is never below it.
  if (props.empty() || engine::Random::Range(0.0f, 1.0f) >= density) return;
  const std::string& key = props[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(props.size())))];
  engine::GameObject* prefab = engine::Templates::Get(key);
  if (prefab == nullptr) return;
  engine::GameObject* prop = engine::Instantiate(prefab, &transform(), false);
  prop->transform().SetLocalPosition(at);
  prop->transform().SetEulerAngles({0, engine::Random::Range(0.0f, 360.0f), 0});
}

}  // namespace OrvaneTeam
