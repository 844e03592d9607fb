/*
 * Shows floating numbers over the battle, reusing their objects. Show takes an inactive object or
 * makes a new one, places it at the screen point of a world position and starts a rise and a fade;
 * the end of the fade deactivates the object, which makes it available to Take again.
 */
#include "journey/Battle/DamageNumberDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace OrvaneTeam {

engine::GameObject* DamageNumberDisplay::Take() {
  // Destroyed objects are dropped first, because the search below dereferences each entry.
  std::erase_if(_numbers, [](const engine::Ref<engine::GameObject>& number) { return !number; });
  for (auto& number : _numbers)
    if (!number->activeSelf()) return number.get();
  engine::GameObject* prefab = numberPrefab.empty() ? nullptr : engine::Templates::Get(numberPrefab);
  if (prefab == nullptr) return nullptr;
  engine::Transform* parent = layer ? static_cast<engine::Transform*>(layer.get()) : &transform();
  engine::GameObject* made = engine::Instantiate(prefab, parent, false);
  if (made == nullptr) return nullptr;
  _numbers.emplace_back(made);
  return made;
}

void DamageNumberDisplay::Show(const std::string& text, engine::Vector3 position, const std::string& style) {
  engine::GameObject* number = Take();
  if (number == nullptr) return;
  const bool critical = style == "critical";
  if (auto* label = number->GetComponentInChildren<engine::Text>()) {
    label->SetText(text);
    label->SetFontSize(critical ? kCriticalFontSize : kFontSize);
    label->SetColor(critical ? engine::Color(1.0f, 0.3f, 0.1f) : engine::Color::white());
  }
  engine::Camera* camera = engine::Camera::main();
  // Without a main camera the given position is used as screen coordinates unchanged.
  const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(position) : position;
  engine::Transform& at = number->transform();
  // Tweens left from an earlier use are stopped before the position is set, or they would keep
  // moving the object.
  engine::Tween::KillAll(at);
  at.SetPosition({screen.x, screen.y, 0.0f});
  auto* group = number->GetComponent<engine::CanvasGroup>();
  if (group == nullptr) group = number->AddComponent<engine::CanvasGroup>();
  engine::Tween::KillAll(*group);
  // A reused number ended its last fade at alpha 0 and would otherwise stay invisible.
  group->SetAlpha(1.0f);
  // Enabled again after its settings, so the icon's own fade starts from the new number.
  number->SetActive(false);
  number->SetActive(true);
  engine::Tweens::MoveY(at, screen.y + kRise, kLifeSeconds).SetEase(engine::Ease::OutQuad);
  engine::Ref<engine::GameObject> self(number);
  // The number stays opaque for the first half of its life and fades over the second, so the fade
  // and the rise end together.
  engine::Tweens::Fade(*group, 0.0f, kLifeSeconds * 0.5f).SetDelay(kLifeSeconds * 0.5f).OnComplete([self] {
    if (self) self->SetActive(false);
  });
}

}  // namespace OrvaneTeam
