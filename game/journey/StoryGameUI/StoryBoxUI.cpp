/*
 * Turns a story line and its rewards into the visible parts of one box. ShowStoryBox sets the
 * text, the day label, the reward rows and then the background, and DisplayRewards takes each
 * row's wording from RewardRowText, which also decides whether a kind is listed at all. An unset
 * text, icon source or background skips only its own part.
 */
#include "journey/StoryGameUI/StoryBoxUI.h"

#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "journey/RewardSystem/RewardIconDataStory.h"
#include "journey/StoryGameUI/JourneyNumberText.h"

namespace OrvaneTeam {

std::optional<std::string> StoryBoxUI::RewardRowText(const RewardData& reward) {
  bool signedKind = false;
  switch (reward.reward_type) {
    case RewardType::Exp:
    case RewardType::Gold:
      signedKind = true;
      break;
    case RewardType::MaxHP:
    case RewardType::Atk:
    case RewardType::Def:
    case RewardType::Hp:
      break;
    default:
      return std::nullopt;
  }
  // Only amounts between -1 and 1 are fractions: a loss of 30 coins reads "-30 Gold", not a percentage.
  const bool fraction = reward.amount < 1.0f && reward.amount > -1.0f;
  const double shown = fraction ? static_cast<double>(reward.amount * 100.0f) : static_cast<double>(reward.amount);
  // An Atk amount of 0.05 becomes 5 and reads "5% Atk", while 50 Gold reads "+50 Gold". Only Exp
  // and Gold get a plus; a minus comes from the number itself.
  return std::string(signedKind && reward.amount >= 0.0f ? "+" : "") + JourneyNumberText(shown) + (fraction ? "% " : " ") +
         engine::EnumToString(reward.reward_type);
}

void StoryBoxUI::ShowStoryBox(bool isDaily, const std::vector<RewardData>& rewards,
                              const DayConfigEntity& dayConfigEntity, const std::string& infoText) {
  SetStoryText(infoText);
  SetDayText(isDaily, dayConfigEntity);
  DisplayRewards(rewards);
  if (bg) {
    // A luck type without an entry keeps the current sprite.
    auto it = luckyBg.find(dayConfigEntity.data.DayLuckyType);
    if (it != luckyBg.end()) bg->SetSprite(it->second);
  }
}

void StoryBoxUI::SetStoryText(const std::string& infoText) {
  if (infoTxt) infoTxt->SetText(infoText);
}

void StoryBoxUI::SetDayText(bool isDaily, const DayConfigEntity& dayConfigEntity) {
  if (!dayTxt) return;
  dayTxt->gameObject().SetActive(isDaily);
  if (isDaily) dayTxt->SetText("Day " + std::to_string(dayConfigEntity.number));
}

// Rows are appended under placeSpawn, or under the box itself when that is unset; rows from an
// earlier call stay.
void StoryBoxUI::DisplayRewards(const std::vector<RewardData>& rewards) {
  engine::GameObject* rowPrefab = RewardStoryUI.empty() ? nullptr : engine::Templates::Get(RewardStoryUI);
  for (const RewardData& reward : rewards) {
    std::optional<std::string> text = RewardRowText(reward);
    // Checked before instantiating, so an unlisted kind leaves no empty row.
    if (!text || rowPrefab == nullptr) continue;
    engine::Transform* parent = placeSpawn ? &placeSpawn->transform() : &transform();
    engine::GameObject* row = engine::Instantiate(rowPrefab, parent, false);
    if (row == nullptr) continue;
    row->SetActive(true);
    engine::Image* icon = row->transform().childCount() > 0
                              ? row->transform().GetChild(0)->gameObject().GetComponent<engine::Image>()
                              : nullptr;
    engine::Text* label = row->transform().childCount() > 1
                              ? row->transform().GetChild(1)->gameObject().GetComponent<engine::Text>()
                              : nullptr;
    // A row whose template lacks the image or the text stays in the box as instantiated.
    if (icon == nullptr || label == nullptr) continue;
    if (dataIcon) icon->SetSprite(dataIcon->GetIconForStoryline(reward.reward_type));
    label->SetText(*text);
  }
}

}  // namespace OrvaneTeam
