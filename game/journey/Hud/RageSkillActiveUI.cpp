/*
 * Queues fired skills and shows one banner at a time, the end of one starting the next.
 */
#include "journey/Hud/RageSkillActiveUI.h"

#include "journey/Hud/RageSkillUIItem.h"

namespace OrvaneTeam {

void RageSkillActiveUI::RageSkillActive(CharacterName characterName) {
  skillQueue.push_back(characterName);
  ProcessSkillQueue();
}

void RageSkillActiveUI::ProcessSkillQueue() {
  if (isExecuting) return;
  if (skillQueue.empty()) {
    isExecuting = false;
    return;
  }
  isExecuting = true;
  const CharacterName next = skillQueue.front();
  skillQueue.pop_front();
  ExecuteSkill(next);
}

void RageSkillActiveUI::ExecuteSkill(CharacterName characterName) {
  engine::Ref<RageSkillActiveUI> self(this);
  auto done = [self] {
    if (!self) return;
    // Cleared first, or ProcessSkillQueue would return at once and the queue would stall.
    self->isExecuting = false;
    self->ProcessSkillQueue();
  };
  if (RageSkillUIItem* banner = item.get())
    banner->ShowRageSkill(characterName, done);
  else
    done();
}

}  // namespace OrvaneTeam
