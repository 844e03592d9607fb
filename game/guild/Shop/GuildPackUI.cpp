/*
 * Fills one shop tile and keeps its texts current. SetData stores the offer before calling
 * UpdateAfterBuy, which reads the limit from it and passes the points on to UpdatePointOnly, which
 * reads the price. A tap only runs the stored callback, so the purchase is left to the owner.
 */
#include "guild/Shop/GuildPackUI.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "journey/RewardSystem/RewardIconManager.h"
#include "ui_shell/ButtonBase.h"

namespace OrvaneTeam {

void GuildPackUI::SetData(const GuildShopItemData& shopConfig, const ShopGuildItem& userData, const std::string& name,
                          int contributionPoint, std::function<void()> onClick,
                          const std::optional<engine::Sprite>& packIcon) {
  guildShopItemConfig = shopConfig;
  _configId = shopConfig.Id;
  onClickBuyButton = std::move(onClick);
  std::optional<engine::Sprite> picture = packIcon;
  const RewardIconManager* icons = RewardIconManager::GetInstance();
  // The pack's own picture wins over the item's icon; with neither, the image keeps its present
  // sprite.
  if (!picture && icons != nullptr && shopConfig.Item) picture = icons->GetServerItemIcon(*shopConfig.Item);
  if (icon && picture) icon->SetSprite(*picture);
  if (txtQuantity) txtQuantity->SetText(fmt::format("x{}", shopConfig.Item ? shopConfig.Item->amount : 0));
  if (txtPrice) txtPrice->SetText(fmt::format("x{}", shopConfig.price));
  if (txtName) txtName->SetText(name);
  UpdateAfterBuy(userData, contributionPoint);
  if (buyButton) {
    // A tile can be filled again, and a listener left from the last fill would make one tap buy
    // twice.
    buyButton->onClick().RemoveAllListeners();
    buyButton->onClick().AddListener(engine::Delegate<>(this, &GuildPackUI::OnBuyButtonClick));
  }
}

void GuildPackUI::UpdateAfterBuy(const ShopGuildItem& newUserData, int newContributionPoint) {
  const int limit = guildShopItemConfig.maxAmountToBuy;
  _left = newUserData.amountToBuyLeft;
  // Shows purchases made, not left: limit 5 with 3 left reads "2/5".
  if (txtBuyLimit) txtBuyLimit->SetText(fmt::format("{}/{}", limit - newUserData.amountToBuyLeft, limit));
  UpdatePointOnly(newContributionPoint);
}

void GuildPackUI::UpdatePointOnly(int newContributionPoint) {
  // The sign is tested before the cast, since -1 as uint64_t would be huge and pass as enough.
  const bool enough = newContributionPoint >= 0 && static_cast<uint64_t>(newContributionPoint) >= guildShopItemConfig.price;
  if (txtPrice) txtPrice->SetColor(enough ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1});
}

void GuildPackUI::OnBuyButtonClick() {
  if (onClickBuyButton) onClickBuyButton();
}

}  // namespace OrvaneTeam
