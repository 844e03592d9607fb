#pragma once
#include <string>
#include <vector>

#include "combat/Actor/IBattleHost.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace OrvaneTeam {

// The battle scene's floating numbers: each hit or heal shows its number over the actor, rising and fading on
// the screen-space layer, then goes back to a small pool of its own for the next one.
class DamageNumberDisplay : public engine::Behaviour, public IDamageNumberDisplay {
 public:
  static constexpr const char* kTemplateKey = "DamageNumber";
  static constexpr float kRise = 80.0f;
  static constexpr float kLifeSeconds = 0.8f;
  static constexpr int kFontSize = 36;
  static constexpr int kCriticalFontSize = 52;

  // The layer the numbers are drawn on; the display's own object when none.
  engine::Ref<engine::RectTransform> layer;
  std::string numberPrefab = kTemplateKey;

  void Show(const std::string& text, engine::Vector3 position, const std::string& style) override;
  // The numbers made so far, shown or resting.
  const std::vector<engine::Ref<engine::GameObject>>& Numbers() const { return _numbers; }

 private:
  engine::GameObject* Take();
  std::vector<engine::Ref<engine::GameObject>> _numbers;
};

}  // namespace OrvaneTeam
