#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"
#include "ui_shell/RequestLatch.h"
#include "foundation/Data/PlayerTalentTree.h"
#include "foundation/Talent/TalentTreeData.h"

struct BuyTalentData;
struct NextRankReportData;

namespace engine {
class Button;
}  // namespace engine

namespace OrvaneTeam {

class TalentLevelUpPanel;
class TalentTreePanel;
class TalentUpUI;

// The talent screen's three buttons (HP, ATK, DEF): draws them from the player's levels and the rank, and buys
// one level on the server per tap.
class ThreeBtnUpTalent : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> upHpBtn, upAtkBtn, upDefBtn;
  engine::Ref<TalentUpUI> hpUI, atkUI, defUI;
  engine::Ref<TalentLevelUpPanel> TalentTreeUpUI;
  engine::Ref<TalentTreePanel> talentTreePanel;
  std::vector<TalentTreeData> listData;
  std::optional<TalentTreeData> currentTalent;

  void UpgradeTalent(UpType type);
  // While that talent's level is below the rank's purchases / 3.
  bool CanUpgrade(UpType type) const;
  bool Buying() const { return _buying.busy(); }

  // The entry with the highest rankPoint not above `rank`, the earlier one on ties; a rank below every entry
  // takes the lowest one. None for an empty table.
  static std::optional<TalentTreeData> EntryForRank(const std::vector<TalentTreeData>& table, int rank);
  // Applies an accepted purchase to the player state in the game's order, ending with the rank check.
  void ApplyPurchase(BuyTalentData& data);
  // The redraw after an accepted purchase; `rewards` are its midpoint rewards.
  void RedrawAfterPurchase(const BuyTalentData& data);

  void Awake() override;
  void OnEnable() override;

 private:
  // Runs on the panel manager (AnswerOwner): a purchase the server accepted is applied even when the screen was
  // hidden before the answer; the screen redraws only if it is still shown.
  static engine::Routine Buy(engine::Ref<ThreeBtnUpTalent> self, UpType type, RequestLatch::Hold hold);
  void CheckRank(const std::optional<NextRankReportData>& report);
  // Costs, bonuses and levels as when the buttons become active; `costColours` from the formula price.
  void Redraw(bool costColours);
  void DrawButton(UpType type);
  int MaxLevel() const;
  TalentUpUI* UiOf(UpType type) const;

  RequestLatch _buying;
};

}  // namespace OrvaneTeam
