/*
 * Stateless helpers that look up the HUD, story UI and reward manager at each call. A missing HUD
 * or story UI is passed over silently, while missing rewards are logged.
 */
#include "journey/Events/ChoiceDaySteps.h"

#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "foundation/Config/GameData.h"
#include "journey/Battle/MainPanel.h"
#include "journey/RewardSystem/RewardManager.h"
#include "journey/StoryGameUI/StorylineUI.h"

namespace OrvaneTeam {

void ChoiceDaySteps::ShowNext(bool shown) {
  if (MainPanel* hud = MainPanel::GetInstance(); hud && hud->NextBtn) hud->NextBtn->gameObject().SetActive(shown);
}

void ChoiceDaySteps::Story(std::string text, std::vector<RewardData> rewards, std::optional<DayConfigEntity> day,
                           bool isDaily) {
  if (StorylineUI* story = StorylineUI::GetInstance())
    story->ShowStoryUI(std::move(text), std::move(rewards), std::move(day), isDaily);
}

void ChoiceDaySteps::Apply(const std::vector<RewardData>& rewards) {
  if (RewardManager* manager = RewardManager::GetInstance())
    manager->RewardForEvent(rewards, false, "");
  else
    engine::Debug::LogError("No reward manager in the scene: the choice's rewards are not applied");
}

std::string ChoiceDaySteps::TradeText(EventTypes type, const std::string& fallback) {
  // The table is keyed by the enum's name as text. An entry whose text is empty is returned as it
  // stands; the fallback is used only when there is no entry.
  const auto it = GameData::DictTradeEvent.find(engine::EnumToString(type));
  return it != GameData::DictTradeEvent.end() ? it->second.text : fallback;
}

}  // namespace OrvaneTeam
