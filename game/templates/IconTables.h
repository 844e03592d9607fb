#pragma once
#include <memory>
#include <string>
#include <vector>

namespace OrvaneTeam {

class JourneyProgressBar;
class MainPanel;
class RewardIconManager;
struct RageSkillConfig;

// The icon and art tables the scenes give their screens, from content: the reward-icon lists
// ("RewardIconLists"), the rage banners ("RageSkillConfig"), the battle HUD's hero-card frames ("CharFrameData"),
// class icons ("ChampClassIcons"), Next button sprites and day icons ("BattleHudArt"), and the guild hall's member
// avatars ("CharIconApply"). A key missing from the sprite table is logged and left out.
struct IconTables {
  static constexpr const char* kRewardIconLists = "RewardIconLists";
  static constexpr const char* kRageSkillConfig = "RageSkillConfig";
  static constexpr const char* kBattleHudArt = "BattleHudArt";

  static void FillRewardIcons(RewardIconManager& manager);
  // One shared table for every banner; none (logged) when the content is missing.
  static std::shared_ptr<const RageSkillConfig> RageSkills();
  // The hero-card frames and class icons, the Next button's two sprites.
  static void FillBattleHud(MainPanel& hud);
  static void FillProgressStrip(JourneyProgressBar& strip);
  // Makes the guild hall's member rows take their avatars from the hero avatar table.
  static void InstallGuildAvatars();
};

}  // namespace OrvaneTeam
