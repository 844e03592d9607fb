#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "journey/Squad/CombatRunHero.h"
#include "journey/Squad/RunSquad.h"

class PlayerControl;

namespace OrvaneTeam {

// The battle scene's squad spawner as the run's squad: its hero actors in spawn order, walked and halted by
// the spawner itself.
class CombatRunSquad : public RunSquad {
 public:
  engine::Ref<PlayerControl> playerControl;

  // While the run's squad exists, the cards' story lines go to the run's reward manager.
  void Awake() override;
  void OnDestroy() override;

  std::vector<IRunHero*> Heroes() override;
  void Move(float speed) override;
  void StopMove() override;

 private:
  // One view per squad entry, kept for the squad's life so a list handed out earlier stays valid.
  std::vector<std::unique_ptr<CombatRunHero>> _views;
};

}  // namespace OrvaneTeam
