#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Sprite.h"
#include "foundation/Config/RewardData.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/CurrencyId.h"
#include "foundation/Singletons/SingletonBehavior.h"
#include "combat/Stats/CharacterName.h"
#include "items/ItemEnums.h"

namespace OrvaneTeam {

struct ServerItem;
struct EquipmentContainer;

// The one place every screen takes reward, currency, item, chest, ticket, hero and stone icons from.
class RewardIconManager : public SingletonBehavior<RewardIconManager> {
 public:
  // The gear catalogue; read from content on the first frame when none was given.
  std::shared_ptr<const EquipmentContainer> equipmentContainer;
  std::vector<engine::Sprite> itemIcons;
  std::vector<engine::Sprite> currencyIcons;
  std::vector<engine::Sprite> chestIcons;
  std::vector<engine::Sprite> ticketIcons;
  std::vector<engine::Sprite> heroIcons;
  std::map<RewardType, engine::Sprite> rewardIcons;
  std::map<RewardType, engine::Sprite> rewardEventIcons;
  std::vector<RewardType> rewardEvents{RewardType::Gem, RewardType::Hammer, RewardType::Meat};

  std::optional<engine::Sprite> GetRewardSprite(RewardType rewardType) const;
  std::optional<engine::Sprite> GetEventRewardSprite(RewardType rewardType) const;
  std::optional<engine::Sprite> GetItemIcon(const std::string& itemName) const;
  std::optional<engine::Sprite> GetCurrencyIcon(CurrencyId currencyId) const;
  std::optional<engine::Sprite> GetChestIcon(ChestID chestID) const;
  std::optional<engine::Sprite> GetTicketIcon(DungeonType ticketID) const;
  std::optional<engine::Sprite> GetStoneIcon(const std::string& stoneID) const;
  std::optional<engine::Sprite> GetHeroIcon(CharacterName characterName) const;
  std::optional<engine::Sprite> GetServerItemIcon(const ServerItem& serverItem) const;

  // Loads one sprite per reward kind (and the event variants) from content; they arrive over the next frames.
  void PreloadIcons();
  // Fills the gear icon cache with the icons of the gear the player owns, ahead of the screens that show them.
  void PreloadIconsEquipmentContainer();
  void Start() override;

 private:
  static std::optional<engine::Sprite> FindByName(const std::vector<engine::Sprite>& list, const std::string& name);
};

}  // namespace OrvaneTeam
