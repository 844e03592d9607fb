/*
 * Sends the player to the talent tree, offers HP, ATK and DEF in that order, and ends on the
 * adventure button. Each focus is awaited before the next talent is considered, so the taps happen
 * one by one.
 */
#include "tutorial/Tutorial05SkillTree.h"

#include "engine/ui/Button.h"
#include "home/Hub/BottomPanel.h"
#include "home/Talent/TalentTreePanel.h"
#include "home/Talent/ThreeBtnUpTalent.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

engine::Routine Tutorial05SkillTree::IERun() {
  auto hud = [] { return HUDSystem::Existing(); };
  auto bar = [&hud]() -> BottomPanel* { return hud() ? hud()->bottomPanel.get() : nullptr; };

  co_await engine::WaitForSeconds{0.5f};
  ShowMessage("The Divine Tree has appreared. Hurry over to unlock it and level up!", 0.5f);
  co_await FocusButton(bar() ? bar()->TalentTreeBtn.get() : nullptr, "talent tree button");
  co_await engine::WaitForSeconds{0.5f};

  TalentTreePanel* tree = hud() ? hud()->GetActivePanel<TalentTreePanel>() : nullptr;
  // Held as a Ref because the tree can close during the waits in the loop; the remaining talents
  // are then passed over.
  engine::Ref<ThreeBtnUpTalent> talents(tree ? tree->threeBtnUpTalent.get() : nullptr);
  for (UpType type : {UpType::HP, UpType::ATK, UpType::DEF}) {
    // Asked in each pass, after the earlier taps. With all three refused, the loop just waits 3 x
    // 0.5 = 1.5 seconds.
    if (talents && talents->CanUpgrade(type)) {
      engine::Button* button = type == UpType::HP    ? talents->upHpBtn.get()
                               : type == UpType::ATK ? talents->upAtkBtn.get()
                                                     : talents->upDefBtn.get();
      co_await FocusButton(button, "talent button");
    }
    co_await engine::WaitForSeconds{0.5f};
  }
  co_await FocusButton(bar() ? bar()->AdventureBtn.get() : nullptr, "adventure button");
  Track("talent_tree");
}

}  // namespace OrvaneTeam
