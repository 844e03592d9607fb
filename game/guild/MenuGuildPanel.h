#pragma once
#include <memory>

#include "engine/time/Task.h"
#include "guild/GuildRecords.h"
#include "ui_shell/ClosablePanel.h"
#include "ui_shell/ShowType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class ButtonBase;

// The guild hub: the guild's name, level and emblem, and the hall, raid, shop and back buttons.
class MenuGuildPanel : public ClosablePanel<MenuGuildPanel> {
 public:
  static constexpr const char* kDefaultEmblem = "Emblem1";

  engine::Ref<engine::Text> txtGuildName;
  engine::Ref<engine::Text> txtGuildLevel;
  engine::Ref<engine::Image> guildIcon;
  engine::Ref<ButtonBase> guildHallButton;
  engine::Ref<ButtonBase> guildRaidButton;
  engine::Ref<ButtonBase> guildShopButton;
  engine::Ref<ButtonBase> backButton;
  std::shared_ptr<UserGuilData> _guildData;

  // Shows the hub through the scene's panel manager and initialises it with the record; the hub or none.
  static MenuGuildPanel* Open(std::shared_ptr<UserGuilData> guildData, ShowType showType);

  void Awake() override;
  void Init(std::shared_ptr<UserGuilData> guildData);
  // An empty emblem key becomes "Emblem1" in the record; the sprite is loaded and shown when it loads.
  void UpdateGuildIcon();

  void OnHall();
  void OnRaid();
  void OnShop();
  void OnBack();

 private:
  engine::Task<void> LoadIcon(std::string key);
};

}  // namespace OrvaneTeam
