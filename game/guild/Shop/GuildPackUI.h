#pragma once
#include <functional>
#include <optional>
#include <string>

#include "backend/Records/ConfigRecords.h"
#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "guild/GuildRecords.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class ButtonBase;

// One guild-shop offer: picture, name, quantity, price in contribution points and the purchases made this
// period against the limit.
class GuildPackUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtQuantity;
  engine::Ref<engine::Text> txtBuyLimit;
  engine::Ref<engine::Text> txtPrice;
  engine::Ref<engine::Image> icon;
  engine::Ref<ButtonBase> buyButton;
  std::function<void()> onClickBuyButton;
  GuildShopItemData guildShopItemConfig;

  const std::string& ConfigId() const { return _configId; }
  // Purchases left this period, as the last fill or purchase said.
  int LeftToBuy() const { return _left; }

  void SetData(const GuildShopItemData& shopConfig, const ShopGuildItem& userData, const std::string& name,
               int contributionPoint, std::function<void()> onClick, const std::optional<engine::Sprite>& packIcon);
  void UpdateAfterBuy(const ShopGuildItem& newUserData, int newContributionPoint);
  // White when the points pay the price, red otherwise; the button stays active (the server decides).
  void UpdatePointOnly(int newContributionPoint);
  void OnBuyButtonClick();

 private:
  std::string _configId;
  int _left = 0;
};

}  // namespace OrvaneTeam
