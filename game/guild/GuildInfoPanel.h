#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/time/Task.h"
#include "guild/GuildRecords.h"
#include "ui_shell/ClosablePanel.h"
#include "ui_shell/RequestLatch.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class ButtonBase;
class GuildCoverUserManager;
class GuildEmblemToggle;
class GuildInfoMember;
class GuildRename;
class GuildRequestListPanel;
class GuildUpdateDescription;

// The guild hall: details, members with their roles and online state, the daily donations, the leaders'
// action bar, and leaving (for the master: deleting) the guild.
class GuildInfoPanel : public ClosablePanel<GuildInfoPanel> {
 public:
  engine::Ref<engine::Text> txtGuildName;
  engine::Ref<engine::Text> txtGuildId;
  engine::Ref<engine::Text> txtGuildPower;
  engine::Ref<engine::Text> txtGuildExp;
  engine::Ref<engine::Text> txtNumberUser;
  engine::Ref<engine::Text> txtLevel;
  engine::Ref<engine::Text> txtDescription;
  engine::Ref<engine::Text> txtChangesLeftToday;
  engine::Ref<engine::Text> txtPriceDonate;
  engine::Ref<engine::Image> guildIcon;
  engine::Ref<engine::Image> guildIconAvatar;
  engine::Ref<engine::Slider> expSlider;
  engine::Ref<engine::GameObject> memberTemplate;
  engine::Ref<engine::Transform> memberContainer;
  engine::Ref<GuildCoverUserManager> guildCoverUserManager;
  engine::Ref<engine::GameObject> coverManager;
  engine::Ref<engine::GameObject> infoPanel;
  engine::Ref<engine::GameObject> donatePanel;
  engine::Ref<engine::GameObject> iconGemDonate;
  engine::Ref<engine::GameObject> panelAvatar;
  engine::Ref<ButtonBase> btnDonate;
  engine::Ref<ButtonBase> btnManageGuild;
  engine::Ref<ButtonBase> btnCloseManageGuild;
  engine::Ref<ButtonBase> btnJoinRequest;
  engine::Ref<ButtonBase> btnLeaveGuild;
  engine::Ref<ButtonBase> btnEditGuildAvatar;
  engine::Ref<ButtonBase> btnEditDesctiption;
  engine::Ref<ButtonBase> btnEditGuildName;
  engine::Ref<ButtonBase> btnModifyAvatar;
  engine::Ref<ButtonBase> btnConfirmDonate;
  // Back to the hub; a hall built without one gets its own on creation, so the hall always has a way out.
  engine::Ref<ButtonBase> btnBack;
  // Closes the donation view; likewise made when the layout has none.
  engine::Ref<ButtonBase> btnCloseDonate;
  engine::Ref<GuildRename> guildRename;
  engine::Ref<GuildUpdateDescription> guildUpdateDescription;
  engine::Ref<GuildRequestListPanel> guildRequestListPanel;
  engine::Ref<engine::GameObject> avatarToggleItem;
  engine::Ref<engine::Transform> listAvatarContainer;

  const int _pricePerTimeDonate = 25;  // gems
  const int _maxTimeDonateInDay = 5;
  const std::string _icon_label = "guild_icon";

  std::shared_ptr<UserGuilData> _guildData;
  std::vector<engine::Ref<GuildInfoMember>> _memberRows;
  std::vector<engine::Sprite> _iconSprites;
  std::vector<engine::Ref<GuildEmblemToggle>> _emblemToggles;
  int _emblemChoice = 0;

  void Awake() override;
  void Init(std::shared_ptr<UserGuilData> userGuilData);
  // Fetches the guild again; a fresh record rebuilds the hall, anything else changes nothing.
  void ReloadData();
  void AddMemberApprove(const std::optional<std::vector<std::shared_ptr<ClanMemberData>>>& members);
  void KickUserMember(const std::string& userId);
  // The donation panel from today's count: the price, the chances left and whether confirm is possible.
  void FillDonate();
  bool IsDonating() const { return _donating; }
  // True while the emblem change is out.
  bool EmblemInFlight() const { return _emblemSending.busy(); }

  void OnBack();
  void OnDonate();
  void OnCloseDonate();
  void OnConfirmDonate();
  void OnLeave();
  void OnManage();
  void OnCloseManage();
  void OnJoinRequests();
  void OnEditName();
  void OnEditDescription();
  void OnEditAvatar();
  void OnModifyAvatar();
  void OnToggleEmlemSelect(int id);

 private:
  engine::Task<void> FillDetails();
  engine::Task<void> Reload();
  engine::Task<void> ConfirmDonate();
  engine::Task<void> Leave();
  engine::Task<void> OpenEmblemEditor();
  engine::Task<void> ModifyAvatar();
  void ShowEmblem(const engine::Sprite& sprite);
  void BuildMemberRows();
  void ShowMemberCount();
  bool _donating = false;
  RequestLatch _emblemSending;
};

}  // namespace OrvaneTeam
