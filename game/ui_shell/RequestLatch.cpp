/*
 * Chooses the behaviour that owns a request.
 */
#include "ui_shell/RequestLatch.h"

#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

engine::Behaviour& AnswerOwner(engine::Behaviour& screen) {
  HUDSystem* hud = HUDSystem::Existing();
  // An inactive manager is passed over like a missing one.
  if (hud != nullptr && hud->gameObject().activeInHierarchy()) return *hud;
  return screen;
}

}  // namespace OrvaneTeam
