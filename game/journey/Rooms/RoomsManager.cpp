/*
 * Keeps two copies of one backdrop template side by side and scrolls them as an endless road.
 * ResetRun picks the template through TemplateIndex, builds both copies and records their start
 * positions and the speed; Update then shifts them while isMove is set.
 */
#include "journey/Rooms/RoomsManager.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"

namespace OrvaneTeam {

int RoomsManager::TemplateIndex(int templateCount) {
  const BattleInfo* info = PlayerData::battleInfo.get();
  // With no battle info the run counts as a journey, and with no stored player data as level 1.
  if (info == nullptr || info->IsJourney()) {
    const int level = PlayerData::storageData ? PlayerData::storageData->JourneyLevel : 1;
    if (templateCount <= 0) return 0;
    // The second modulo keeps the result from going negative. With 4 templates, level 6 gives 1
    // and level 0 gives 3.
    return ((level - 1) % templateCount + templateCount) % templateCount;
  }
  // Tutorial and dungeon values are returned without wrapping, so ResetRun has to check the range
  // before indexing.
  if (info->IsTutorial()) return info->TutorialLevel();
  if (info->IsDungeon()) return static_cast<int>(info->DungeonType());
  throw std::logic_error("battle mode not implemented");
}

void RoomsManager::Start() { ResetRun(); }

void RoomsManager::ResetRun() {
  if (currentRoom) engine::Object::Destroy(currentRoom.get());
  if (nextRoom) engine::Object::Destroy(nextRoom.get());
  // Cleared before any early return below, so a failed rebuild leaves Update idle instead of
  // moving destroyed rooms. isMove isn't touched, so a road that was rolling goes on with the new
  // copies.
  currentRoom = nullptr;
  nextRoom = nullptr;
  if (roomsList.empty()) return;
  const int index = TemplateIndex(static_cast<int>(roomsList.size()));
  if (index < 0 || index >= static_cast<int>(roomsList.size())) {
    engine::Debug::LogError("No backdrop template for index " + std::to_string(index));
    return;
  }
  engine::GameObject* prefab = engine::Templates::Get(roomsList[static_cast<size_t>(index)]);
  if (prefab == nullptr) {
    engine::Debug::LogError("Missing backdrop template " + roomsList[static_cast<size_t>(index)]);
    return;
  }
  float angle = camera ? camera->transform().localEulerAngles().x : 0.0f;
  angle = std::fmod(angle, 360.0f);
  // fmod keeps the sign, so -30 has to be lifted to 330.
  if (angle < 0) angle += 360.0f;
  cameraRotateX = angle;
  engine::Transform* holder = roomsHolder ? &roomsHolder->transform() : &transform();
  const engine::Quaternion pitch = engine::Quaternion::Euler(cameraRotateX, 0, 0);

  engine::GameObject* first = engine::Instantiate(prefab, holder, false);
  first->transform().SetPosition({0, backgroundPosY - 0.5f, 0});
  first->transform().SetLocalScale({roomScale, roomScale, roomScale});
  first->transform().SetRotation(pitch);
  engine::GameObject* second = engine::Instantiate(prefab, holder, false);
  second->transform().SetLocalPosition({backgroundPosX * roomScale, backgroundPosY, 0.01f});
  second->transform().SetLocalRotation(pitch);
  second->transform().SetLocalScale({roomScale, roomScale, roomScale});
  currentRoom = first;
  nextRoom = second;
  // Read back as world positions because the second copy was placed in local space, while Update
  // moves both in world space.
  initialPositionFirst = first->transform().position();
  initialPositionSecond = second->transform().position();
  // With the defaults this is (20 - 0) / 5, or 4 units per second before the factor given to Move.
  speed = (targetX - initialPositionFirst.x) / moveDuration;
}

void RoomsManager::Update() {
  if (!isMove || !currentRoom || !nextRoom) return;
  const float step = speed * _increaseSpeed * engine::Time::deltaTime();
  for (engine::GameObject* room : {currentRoom.get(), nextRoom.get()}) {
    engine::Vector3 p = room->transform().position();
    p.x -= step;
    room->transform().SetPosition(p);
  }
  // Both copies show the same picture, so the jump back isn't noticeable, and returning to the
  // stored positions stops rounding errors from piling up.
  if (nextRoom->transform().position().x <= initialPositionFirst.x) {
    currentRoom->transform().SetPosition(initialPositionFirst);
    nextRoom->transform().SetPosition(initialPositionSecond);
  }
}

}  // namespace OrvaneTeam
