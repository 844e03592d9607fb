/*
 * Builds the guild shop's daily and weekly pack lists from one catalogue asset. Each template key
 * leads to the same builder with a different flag, which loads the catalogue, picks the matching
 * pack list and lays out one tile per pack in a grid.
 */
#include "templates/GuildShopTemplates.h"
#include "templates/TemplateParts.h"

#include <memory>

#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Parsers/JsonParser.h"
#include "guild/Shop/GuildPackUI.h"
#include "guild/Shop/ShopGuildPacks.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/DataButton.h"

namespace OrvaneTeam {
namespace {

using engine::GameObject;
using engine::Vector2;

using TemplateParts::Node;

engine::Text* Label(GameObject& parent, const char* name, Vector2 at) {
  return TemplateParts::Label(parent, name, {220, 50}, at);
}

// The result is never null, which BuildList depends on when it dereferences it. Missing text skips
// the parser; either failure logs an error and still returns the config object. The asset is read
// again on each call, so the two lists do not share an instance.
std::shared_ptr<const IAPGuildPacksConfig> Catalogue() {
  auto config = std::make_shared<IAPGuildPacksConfig>();
  const auto text = engine::ContentStore::ReadAssetText("IAPGuildPacksConfig");
  JsonParser parser;
  if (!text || !parser.TryParse(*text, *config)) engine::Debug::LogError("Missing guild pack catalogue: IAPGuildPacksConfig");
  return config;
}

// Four tiles to a row, 250 apart across and 260 down. Index 5 is column 1, row 1: x = -375 + 250 =
// -125 and y = 100 - 260 = -160.
GuildPackUI* Tile(GameObject& parent, int index) {
  const float x = -375.0f + 250.0f * static_cast<float>(index % 4);
  const float y = 100.0f - 260.0f * static_cast<float>(index / 4);
  GameObject& go = Node(parent, "GuildPackUI", {240, 250}, {x, y});
  go.AddComponent<engine::Image>();
  auto* tile = go.AddComponent<GuildPackUI>();
  tile->icon = Node(go, "Icon", {120, 120}, {0, 30}).AddComponent<engine::Image>();
  tile->icon->SetRaycastTarget(false);
  tile->txtName = Label(go, "TxtName", {0, 105});
  tile->txtQuantity = Label(go, "TxtQuantity", {60, -20});
  tile->txtBuyLimit = Label(go, "TxtBuyLimit", {-60, -20});
  tile->buyButton = TemplateParts::GameButton(go, "BtnBuy", {200, 70}, {0, -90});
  tile->txtPrice = Label(tile->buyButton->gameObject(), "TxtPrice", {});
  return tile;
}

void BuildList(GameObject& root, bool daily) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 600});
  auto* list = root.AddComponent<ShopGuildPacks>();
  list->isDailyPack = daily;
  list->config = Catalogue();
  list->timerTxt = Label(root, "TimerTxt", {300, 260});
  Label(root, "Title", {-300, 260})->SetText(daily ? "Daily" : "Weekly");
  // The flag selects the source list, but the tiles go into dailyPackUIs in both cases. Tile i
  // stands for pack i, so the two orders must stay the same.
  const auto& packs = daily ? list->config->lsDailyPack : list->config->lsWeeklyPack;
  for (std::size_t i = 0; i < packs.size(); ++i) list->dailyPackUIs.emplace_back(Tile(root, static_cast<int>(i)));
}

}  // namespace

// The lambdas fix the flag because a registered builder receives just the root object.
void RegisterGuildShopTemplates() {
  engine::Templates::Register(ShopGuildPacks::kDailyTemplate, [](GameObject& root) { BuildList(root, true); });
  engine::Templates::Register(ShopGuildPacks::kWeeklyTemplate, [](GameObject& root) { BuildList(root, false); });
}

}  // namespace OrvaneTeam
