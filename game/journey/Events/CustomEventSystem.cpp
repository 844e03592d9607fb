#include "journey/Events/CustomEventSystem.h"

#include "engine/core/GameObject.h"

namespace OrvaneTeam {

CustomEventSystem* CustomEventSystem::Ensure() {
  if (CustomEventSystem* hub = GetInstance()) return hub;
  return engine::GameObject::Create("CustomEventSystem")->AddComponent<CustomEventSystem>();
}

}  // namespace OrvaneTeam
