#pragma once

namespace OrvaneTeam {

// Registers the guild shop's two lists, "ShopGuildPacksDaily" and "ShopGuildPacksWeekly", one tile per offer of
// the guild pack catalogue (content/assets/IAPGuildPacksConfig.json).
void RegisterGuildShopTemplates();

}  // namespace OrvaneTeam
