/*
 * Builds an endless backdrop from two room copies. PickRoomForHome turns the level id into a room
 * index, creates that room at x 0 and the following one roomWidth further on. Update then watches
 * the camera, and SwapRooms moves the room left behind to the front, so no further copies are made
 * while the camera advances.
 */
#include "home/Map/HomeRoomManager.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {
namespace {

constexpr std::string_view kLevelPrefix = "level_";

// Reads the number after the prefix: "level_01" gives 1. Trailing characters, no digits or a value
// too large for int give 0.
int LevelNumber(const std::string& levelId) {
  std::string_view digits(levelId);
  if (digits.starts_with(kLevelPrefix)) digits.remove_prefix(kLevelPrefix.size());
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

}  // namespace

void HomeRoomManager::Start() { PickRoomForHome(); }

// The list must not be empty, since its size is the divisor. Adding count before the second
// remainder brings negative indices into range: with 3 rooms, -1 becomes 2.
engine::GameObject* HomeRoomManager::CopyRoom(int index) {
  const int count = static_cast<int>(roomsList.size());
  // Any level number lands on a room of the list.
  const int wrapped = ((index % count) + count) % count;
  const engine::GameObject* original = engine::Templates::Get(roomsList[static_cast<std::size_t>(wrapped)]);
  return original ? engine::Instantiate(original, roomsHolder.get()) : nullptr;
}

void HomeRoomManager::PickRoomForHome() {
  if (currentRoom) engine::Object::Destroy(currentRoom.get());
  if (nextRoom) engine::Object::Destroy(nextRoom.get());
  currentRoom = nullptr;
  nextRoom = nullptr;
  currentLevel = LevelNumber(levelId);
  if (camera) {
    // The pitch is brought into 0 to 360 degrees: -30 becomes 330 and 390 becomes 30.
    const float pitch = std::fmod(camera->transform().localEulerAngles().x, 360.0f);
    cameraRotateX = pitch < 0 ? pitch + 360.0f : pitch;
  }
  const int count = static_cast<int>(roomsList.size());
  if (count == 0) {
    engine::Debug::LogWarning("HomeRoomManager: no rooms to show");
    return;
  }
  // Levels count from 1. With 3 rooms, level 5 becomes 2 and shows indices 1 and 2; level 6
  // becomes 0, whose index -1 wraps to the last room, followed by index 0.
  if (count < currentLevel) currentLevel %= count;
  currentRoom = CopyRoom(currentLevel - 1);
  nextRoom = CopyRoom(currentLevel % count);
  if (currentRoom) SetupRoom(*currentRoom, 0.0f);
  if (nextRoom) SetupRoom(*nextRoom, roomWidth);
}

void HomeRoomManager::SetupRoom(engine::GameObject& room, float x) {
  room.transform().SetPosition({x, backgroundPosY - 0.5f, 0.0f});
  room.transform().SetLocalScale(engine::Vector3::one() * roomScale);
  room.transform().SetRotation(engine::Quaternion::Euler(cameraRotateX, 0.0f, 0.0f));
}

void HomeRoomManager::Update() {
  if (!camera || !currentRoom || !nextRoom) return;
  // The swap comes half a room before the next room's position. At width 20 with that room at x
  // 20, it happens at camera x 10; the following one is then due at 30.
  if (camera->transform().position().x >= nextRoom->transform().position().x - roomWidth / 2) SwapRooms();
}

void HomeRoomManager::SwapRooms() {
  std::swap(currentRoom, nextRoom);
  if (!currentRoom || !nextRoom) return;
  nextRoom->transform().SetPosition({currentRoom->transform().position().x + roomWidth, backgroundPosY - 0.5f, 0.0f});
}

}  // namespace OrvaneTeam
