/*
 * Shows the hub for one shared guild record and hands that same record on to the hall, the raid
 * lobby and the shop. Open shows the panel first and then calls Init, which stores the record
 * before the texts and the emblem are filled. The button handlers later read it from _guildData.
 */
#include "guild/MenuGuildPanel.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Loaders/DataLoader.h"
#include "guild/GuildInfoPanel.h"
#include "guild/Raid/GuildRaidInfo.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/HUDSystem.h"
#include "home/Hub/BottomPanel.h"
#include "items/Shop/ShopPanel.h"

namespace OrvaneTeam {

MenuGuildPanel* MenuGuildPanel::Open(std::shared_ptr<UserGuilData> guildData, ShowType showType) {
  HUDSystem* hud = HUDSystem::Existing();
  MenuGuildPanel* hub = hud ? hud->Show<MenuGuildPanel>(showType, true) : nullptr;
  if (hub != nullptr) hub->Init(std::move(guildData));
  return hub;
}

void MenuGuildPanel::Awake() {
  Panel::Awake();
  auto wire = [this](const engine::Ref<ButtonBase>& button, void (MenuGuildPanel::*handler)()) {
    if (button) button->onClick().AddListener(engine::Delegate<>(this, handler));
  };
  wire(guildHallButton, &MenuGuildPanel::OnHall);
  wire(guildRaidButton, &MenuGuildPanel::OnRaid);
  wire(guildShopButton, &MenuGuildPanel::OnShop);
  wire(backButton, &MenuGuildPanel::OnBack);
}

// The record is stored even when it holds no guild; the texts and the emblem then keep what they
// showed before.
void MenuGuildPanel::Init(std::shared_ptr<UserGuilData> guildData) {
  _guildData = std::move(guildData);
  if (!_guildData || !_guildData->guild) return;
  if (txtGuildName) txtGuildName->SetText(_guildData->guild->name);
  if (txtGuildLevel) txtGuildLevel->SetText("Lv." + std::to_string(_guildData->guild->level));
  UpdateGuildIcon();
}

void MenuGuildPanel::UpdateGuildIcon() {
  if (!_guildData || !_guildData->guild) return;
  // This is a reference into the shared record, so the default written below is seen by everyone
  // who holds that record.
  std::string& key = _guildData->guild->guildIcon;
  if (key.empty()) key = kDefaultEmblem;
  engine::Forget(LoadIcon(key));
}

// The key is a copy, so later changes to the record do not reach a load under way. A failed load
// leaves the present sprite.
engine::Task<void> MenuGuildPanel::LoadIcon(std::string key) {
  const auto loaded = co_await DataLoader::LoadAssetAsync<engine::Sprite>(key);
  if (loaded.IsSuccess() && guildIcon) guildIcon->SetSprite(loaded.ResultData);
}

void MenuGuildPanel::OnHall() {
  HUDSystem* hud = HUDSystem::Instance();
  if (auto* hall = hud ? hud->Show<GuildInfoPanel>(ShowType::KeepCurrent, true) : nullptr) hall->Init(_guildData);
}

void MenuGuildPanel::OnRaid() { GuildRaidInfo::Open(_guildData); }

void MenuGuildPanel::OnShop() {
  HUDSystem* hud = HUDSystem::Instance();
  BottomPanel* bar = hud ? hud->bottomPanel.get() : nullptr;
  if (bar == nullptr) {
    engine::Debug::LogWarning("MenuGuildPanel: no bottom tab bar; the guild shop is not opened");
    return;
  }
  // The callback holds its own reference to the record, so the pointer given to SetData is valid
  // during that call even if the hub is gone by then.
  std::shared_ptr<UserGuilData> guild = _guildData;
  bar->ActiveShopButton([guild] {
    HUDSystem* shown = HUDSystem::Instance();
    if (shown == nullptr) return;
    shown->HideAllPanelExclude<BottomPanel>();
    if (auto* shop = shown->Show<ShopPanel>(ShowType::KeepCurrent, true)) shop->SetData(ShopNavigation::Guild, 0, guild.get());
    // The shop is a tab screen: the tab bar stays above it, the way home.
    if (BottomPanel* tabs = BottomPanel::Instance()) tabs->RaiseAboveScreens();
  });
}

void MenuGuildPanel::OnBack() { Close(); }

}  // namespace OrvaneTeam
