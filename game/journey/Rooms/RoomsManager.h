#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "foundation/Singletons/SingletonBehavior.h"

namespace OrvaneTeam {

class EventsManager;

// The endless road of the battle scene: two copies of the run's backdrop template that scroll left while the
// squad walks and jump back to their start positions once the second copy reaches the first one's start.
class RoomsManager : public SingletonBehavior<RoomsManager> {
 public:
  std::vector<std::string> roomsList;  // one backdrop template key per landscape index
  engine::Ref<engine::GameObject> roomsHolder;
  engine::Ref<engine::GameObject> currentRoom;
  engine::Ref<engine::GameObject> nextRoom;
  engine::Ref<EventsManager> eventsManager;
  engine::Ref<engine::GameObject> camera;
  float cameraRotateX = 0.0f;
  float targetX = 20.0f;
  float backgroundPosX = 36.5f;
  float backgroundPosY = 1.56f;
  float speed = 0.0f;
  float moveDuration = 5.0f;
  engine::Vector3 initialPositionFirst{};
  engine::Vector3 initialPositionSecond{};
  bool isMove = false;
  int currentLevel = 0;
  float roomScale = 1.15f;
  float _increaseSpeed = 1.0f;

  void Move(float increaseSpeed) {
    _increaseSpeed = increaseSpeed;
    isMove = true;
  }
  void StopMove() { isMove = false; }
  // Builds the two copies for the run's landscape.
  void ResetRun();
  // The template index of the running battle: tutorial level, dungeon type, or (journey level - 1) mod count.
  static int TemplateIndex(int templateCount);

  void Start() override;
  void Update() override;
};

}  // namespace OrvaneTeam
