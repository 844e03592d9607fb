#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/time/Task.h"
#include "guild/GuildRecords.h"
#include "ui_shell/ClosablePanel.h"

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class ButtonBase;
class GuildCreate;
class GuildListItemUI;
struct GuildIconConfigs;

// The guild list of a player without a guild: the first 20 guilds, a search, join, request, auto join and the
// creation form.
class ListGuildPanel : public ClosablePanel<ListGuildPanel> {
 public:
  static constexpr int kPageSize = 20;

  engine::Ref<engine::InputField> searchInput;
  engine::Ref<engine::Text> txtInputTextHolder;
  engine::Ref<ButtonBase> searchButton;
  engine::Ref<ButtonBase> refreshButton;
  engine::Ref<ButtonBase> createGuildButton;
  engine::Ref<ButtonBase> autoJoinButton;
  // Home; a list built without one gets its own on creation.
  engine::Ref<ButtonBase> backButton;
  engine::Ref<engine::GameObject> guildListItemTemplate;
  engine::Ref<GuildCreate> guildCreatePanel;
  std::string defaultGuildIcon;
  std::shared_ptr<GuildIconConfigs> guildIconConfigs;

  // The guilds shown. Every load gets a list of its own, so an answer that arrives after a later search or
  // refresh writes into a list nobody shows.
  std::shared_ptr<std::vector<GuildJsonData>> _guildList = std::make_shared<std::vector<GuildJsonData>>();
  std::vector<engine::Ref<GuildListItemUI>> _guildListItemsPool;

  void Awake() override;
  // Loads the first page of guilds and rebuilds the rows; also the refresh button.
  void Init();
  void GenerateListGuildInfo();

  void OnRefresh();
  void OnSearch();
  void OnCreate();
  void OnAutoJoin();
  void OnBack();

 private:
  engine::Task<void> Load();
  engine::Task<void> Search(std::string keyword);
  engine::Task<void> AutoJoin();
  engine::Task<void> FlashSearchPlaceholder();
};

}  // namespace OrvaneTeam
