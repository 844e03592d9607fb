/*
 * Runs a rest stop from the draw to the end of the day. OnEnable draws the blessing and places its
 * creature, InjectData writes the arrival line, and StartEventSequence starts the timed show that
 * hands the blessing to the hub. The creature on screen and the blessing given agree because both
 * come from the one `blessingType` drawn in OnEnable.
 */
#include "journey/Events/RestEvent.h"

#include <random>

#include "engine/core/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/tween/Shortcuts.h"
#include "foundation/Config/GameData.h"
#include "journey/Events/ChoiceDaySteps.h"
#include "journey/Events/CustomEventSystem.h"

using OrvaneTeam::ChoiceDaySteps;

void RestEvent::OnEnable() {
  BaseEvent::OnEnable();
  static std::mt19937 generator(std::random_device{}());
  // Both bounds are inclusive, so NONE (0) can come up as well. A new blessing needs a higher
  // upper bound here and its own key in `animals`.
  blessingType = static_cast<BlessingTypes>(std::uniform_int_distribution<int>(0, 11)(generator));
  // A reused rest stop places a new creature: the last one goes first.
  if (animal) engine::Object::Destroy(animal.get());
  // Both references are cleared even if no creature follows, so that CrossFade and the flight skip
  // their work.
  animal = nullptr;
  animator = nullptr;
  const auto index = static_cast<size_t>(blessingType);
  if (index < animals.size()) {
    if (engine::GameObject* prefab = engine::Templates::Get(animals[index])) {
      engine::GameObject* creature = engine::Instantiate(prefab, topPos.get(), false);
      if (creature != nullptr) {
        creature->transform().SetLocalPosition({0, 0, 0});
        creature->SetActive(true);
        animal = creature;
        animator = creature->GetComponent<engine::Animator>();
        CrossFade("Idle_A");
      }
    }
  } else {
    engine::Debug::LogError("Rest stop without a creature for blessing " + engine::EnumToString(blessingType));
  }
  ausource = auSource;
}

void RestEvent::OnDisable() {
  BaseEvent::OnDisable();
  // Stops the flight if the stop is disabled while the creature is still rising.
  if (animal) engine::Tween::KillAll(animal->transform());
}

void RestEvent::InjectData(DayConfigEntity configEntity) {
  BaseEvent::InjectData(std::move(configEntity));
  // An entry already set is kept; the table is read only while there is none, and a missing row
  // leaves it empty.
  if (!_normalEventEntity) {
    const auto it = OrvaneTeam::GameData::DictTradeEvent.find(engine::EnumToString(EventTypes::RestEvent));
    if (it != OrvaneTeam::GameData::DictTradeEvent.end()) _normalEventEntity = it->second;
  }
  if (_normalEventEntity)
    ChoiceDaySteps::Story(_normalEventEntity->text, _normalEventEntity->reward, _dayConfigEntity, true);
}

void RestEvent::StartEventSequence() { StartRoutine(Sequence()); }

void RestEvent::CrossFade(const char* state) {
  if (animator) animator->CrossFade(state, 0.1f);
}

// Counted from the start, the effect comes at about 4 s, the blessing at 5 s, the flight at 6.5 s
// and the end of the day at 10.5 s. A missing creature, effect or clip is skipped without changing
// these times, so the blessing still comes.
engine::Routine RestEvent::Sequence() {
  co_await engine::WaitForSeconds{1.0f};
  CrossFade("Spin");
  co_await engine::WaitForSeconds{3.0f};
  if (engine::GameObject* prefab = buffVFX.empty() ? nullptr : engine::Templates::Get(buffVFX)) {
    if (engine::GameObject* vfx = engine::Instantiate(prefab, engine::Vector3{-3, -4.5f, 0}, {}, nullptr)) {
      vfx->SetActive(true);
      engine::Object::Destroy(vfx, 2.0f);
    }
  }
  if (ausource && buffVFXClip) ausource->PlayOneShot(buffVFXClip);
  co_await engine::WaitForSeconds{1.0f};
  if (auto* hub = OrvaneTeam::CustomEventSystem::GetInstance()) hub->MinorBlessing(blessingType);
  co_await engine::WaitForSeconds{1.0f};
  CrossFade("Idle_A");
  co_await engine::WaitForSeconds{0.5f};
  CrossFade("Fly");
  if (animal) engine::Tweens::LocalMoveY(animal->transform(), 10, 5).SetEase(engine::Ease::InCubic);
  co_await engine::WaitForSeconds{4.0f};
  BaseEvent::EndEventSequence();
}
