#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

// The home scene's backdrop: two room copies that leapfrog along x as the camera moves.
class HomeRoomManager : public engine::Behaviour {
 public:
  // Template keys of the room models, in order.
  std::vector<std::string> roomsList;
  engine::Ref<engine::Transform> roomsHolder;
  engine::Ref<engine::GameObject> camera;
  engine::Ref<engine::GameObject> currentRoom, nextRoom;
  float cameraRotateX = 0.0f;
  float backgroundPosY = 1.56f;
  float backgroundPosX = 36.5f;
  float roomScale = 0.8f;
  float roomWidth = 20.0f;
  int currentLevel = 0;
  const std::string levelId = "level_01";

  void Start() override;
  void Update() override;

  void PickRoomForHome();
  void SetupRoom(engine::GameObject& room, float x);
  void SwapRooms();

 private:
  engine::GameObject* CopyRoom(int index);
};

}  // namespace OrvaneTeam
