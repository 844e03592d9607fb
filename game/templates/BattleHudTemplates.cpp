#include "templates/BattleHudTemplates.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "journey/Combat/EnemyPlacement.h"
#include "journey/Events/CombatEvent.h"

namespace OrvaneTeam {
namespace {

using engine::GameObject;

// The enemy slots, relative to the slot group: where the battle layout puts a wave's monsters once the event
// has slid in. Six, the most any encounter lists.
constexpr std::array<engine::Vector3, 6> kEnemySlots{{
    {0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 2.0f}, {0.5f, 0.0f, -2.0f}, {2.0f, 0.0f, 1.0f}, {2.0f, 0.0f, -1.0f}, {3.0f, 0.0f, 0.0f},
}};

void BuildCombatEvent(GameObject& root) {
  root.AddComponent<engine::AudioSource>();
  auto* event = root.AddComponent<CombatEvent>();
  event->eventTypes = EventTypes::Battle;
  GameObject* group = GameObject::Create("EnemyPlacement", &root.transform());
  group->transform().SetLocalPosition(event->originPosEnemyPlacement);
  auto* placement = group->AddComponent<EnemyPlacement>();
  for (std::size_t i = 0; i < kEnemySlots.size(); ++i) {
    GameObject* slot = GameObject::Create("EnemySlot" + std::to_string(i), &group->transform());
    slot->transform().SetLocalPosition(kEnemySlots[i]);
    placement->enemySlots.emplace_back(&slot->transform());
  }
  event->enemyPlacement = placement;
}

}  // namespace

void RegisterBattleHudTemplates() { engine::Templates::Register("Battle", BuildCombatEvent); }

}  // namespace OrvaneTeam
