#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "foundation/Config/JourneyConfigEntity.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace OrvaneTeam {

class RewardIconDataStory;

// One box of the story log: the line, the day line, one row per listed reward, the luck background.
class StoryBoxUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> infoTxt;
  engine::Ref<engine::Text> dayTxt;
  engine::Ref<engine::GameObject> placeSpawn;
  // The reward row template: an image as its first child, a text as its second.
  std::string RewardStoryUI;
  std::shared_ptr<RewardIconDataStory> dataIcon;
  engine::Ref<engine::Image> bg;
  std::map<LuckyType, engine::Sprite> luckyBg;

  void ShowStoryBox(bool isDaily, const std::vector<RewardData>& rewards, const DayConfigEntity& dayConfigEntity,
                    const std::string& infoText);
  void SetStoryText(const std::string& infoText);
  void SetDayText(bool isDaily, const DayConfigEntity& dayConfigEntity);
  void DisplayRewards(const std::vector<RewardData>& rewards);

  // The row text of a listed reward kind; none for the kinds the log does not list.
  static std::optional<std::string> RewardRowText(const RewardData& reward);
};

}  // namespace OrvaneTeam
