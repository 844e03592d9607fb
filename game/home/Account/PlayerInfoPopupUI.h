#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "combat/Stats/CharacterName.h"
#include "engine/core/GameObject.h"
#include "engine/time/Task.h"
#include "ui_shell/Panel.h"

namespace engine {
class Text;
class Image;
class Button;
class ToggleGroup;
}  // namespace engine

namespace OrvaneTeam {

class AvatarItem;
class PlayerRename;

// The profile popup: name, power and avatar, a grid of the owned heroes to pick the avatar from, the avatar's
// save button and the rename box.
class PlayerInfoPopupUI : public Panel {
 public:
  engine::Ref<engine::Text> txtUserName, txtUserPower;
  engine::Ref<engine::Image> userAvatar;
  engine::Ref<engine::Button> buttonRename, buttonClose, buttonSave;
  engine::Ref<engine::Transform> avatarParent;
  engine::Ref<AvatarItem> avatarItem;
  std::vector<engine::Ref<AvatarItem>> avatarItemPools;
  std::vector<engine::Ref<AvatarItem>> cacheAvt;
  engine::Ref<PlayerRename> playerRename;
  // Tab decoration, no behaviour.
  engine::Ref<engine::GameObject> avatarTab;

  CharacterName _characterName = CharacterName::None;
  CharacterName _cacheName = CharacterName::None;
  bool _canActiveButtonSave = true;

  static constexpr const char* kDefaultName = "Shiba";
  static constexpr float kSaveLockSeconds = 0.5f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void InitInfo();
  void InitHeroesData(AvatarItem* itemTemplate, std::vector<engine::Ref<AvatarItem>>& pool);
  void OnBtnChangeAvatarClick(CharacterName name, std::function<void()> callback);
  engine::Task<void> OnButtonSaveInfo();
  void OnBtnEditDisplayNameClick();
  void OnCloseUI();
  bool IsSaving() const { return saving_; }

  // The home screen's player widget is redrawn; logs "Can't get panel" when the home screen is not open.
  static void RefreshHomeScreen();

 private:
  void OnRenamed(const std::string& name);
  engine::Ref<engine::ToggleGroup> _group;
  bool saving_ = false;
  // The handlers bound while the popup is active (the buttons keep their own).
  std::vector<std::pair<engine::Ref<engine::Button>, int>> bindings_;
};

}  // namespace OrvaneTeam
