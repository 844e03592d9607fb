/*
 * Asks the pool for a sprite at start and then each time the timer reaches spawnInterval. The
 * timer restarts from zero, dropping any excess, so a long frame gives one sprite and not several.
 */
#include "home/Map/FlyUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "home/Map/FlyPooling.h"
#include "home/Map/FlyUI.h"

namespace OrvaneTeam {

void FlyUIManager::Start() {
  SpawnFlyUI();
  timer = 0.0f;
}

void FlyUIManager::Update() {
  timer += engine::Time::deltaTime();
  if (timer >= spawnInterval) {
    SpawnFlyUI();
    timer = 0.0f;
  }
}

void FlyUIManager::SpawnFlyUI() {
  FlyPooling* pooling = FlyPooling::GetInstance();
  if (pooling == nullptr) return;
  // A reused sprite keeps its old place among its siblings, so it is moved to the end on each
  // spawn.
  if (FlyUI* fly = pooling->GetFlyUI()) fly->transform().SetAsLastSibling();
}

}  // namespace OrvaneTeam
