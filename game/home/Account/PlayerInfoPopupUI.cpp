/*
 * Shows the player's name, power and avatar, and saves a newly picked avatar. OnEnable rebuilds
 * the hero grid, and InitInfo then sets _characterName, the avatar in force. A tap on a cell
 * stores the pick in _cacheName, which OnButtonSaveInfo sends to the server. Accepted avatars and
 * names are written to the shared player data before RefreshHomeScreen redraws the home screen.
 */
#include "home/Account/PlayerInfoPopupUI.h"

#include <memory>

#include "backend/Endpoints/UserBackendApi.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerRecords.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Pool/ObjectPoolExt.h"
#include "foundation/Utils/NumberFormatter.h"
#include "home/Account/AvatarItem.h"
#include "home/Account/HeroAvatar.h"
#include "home/Account/PlayerRename.h"
#include "home/Adventure/AdventurePanel.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {
// Creates the profile when there is none yet. It uses the player data without testing it, so
// callers must check storageData first.
PlayerProfile& Profile() {
  auto& state = PlayerData::storageData;
  if (!state->profile) state->profile = std::make_shared<PlayerProfile>();
  return *state->profile;
}
}  // namespace

void PlayerInfoPopupUI::Awake() {
  Panel::Awake();
  // Looked up before OnEnable builds the cells, because each cell with a known icon joins this
  // group.
  if (avatarParent) _group = avatarParent->gameObject().GetComponent<engine::ToggleGroup>();
}

void PlayerInfoPopupUI::OnEnable() {
  InitHeroesData(avatarItem.get(), avatarItemPools);
  InitInfo();
  engine::Ref<PlayerInfoPopupUI> self(this);
  auto bind = [&](engine::Ref<engine::Button>& button, std::function<void(PlayerInfoPopupUI&)> action) {
    if (!button) return;
    // The handle is kept so that OnDisable can remove the listener. Otherwise each reopening would
    // add one more, and a single click would run the action several times.
    bindings_.emplace_back(button, button->onClick().AddListener([self, action] {
      if (self) action(*self);
    }));
  };
  bind(buttonRename, [](PlayerInfoPopupUI& p) { p.OnBtnEditDisplayNameClick(); });
  bind(buttonClose, [](PlayerInfoPopupUI& p) { p.OnCloseUI(); });
  bind(buttonSave, [](PlayerInfoPopupUI& p) { Forget(p.OnButtonSaveInfo()); });
  _canActiveButtonSave = true;
  // Save stays off until a tap picks an avatar other than the one in force.
  if (buttonSave) buttonSave->SetInteractable(false);
}

void PlayerInfoPopupUI::OnDisable() {
  for (auto& [button, handle] : bindings_)
    if (button) button->onClick().RemoveListener(handle);
  bindings_.clear();
}

void PlayerInfoPopupUI::InitInfo() {
  const auto& state = PlayerData::storageData;
  if (!state) return;
  if (txtUserPower) txtUserPower->SetText(NumberFormatter::Format(state->power));
  const std::string name = state->profile ? state->profile->displayName : "";
  if (txtUserName) txtUserName->SetText(name.empty() ? kDefaultName : name);
  const std::string avatarId = state->profile ? state->profile->avatarId : "";
  CharacterName hero = CharacterName::Shiba;
  // An empty id falls back to Shiba. An id that is set but does not parse returns here, leaving
  // _characterName and the picture as they were.
  if (!avatarId.empty() && !HeroAvatar::TryParse(avatarId, hero)) return;
  _characterName = hero;
  if (auto icon = HeroAvatar::SmallIcon(hero); icon && userAvatar) userAvatar->SetSprite(icon);
}

void PlayerInfoPopupUI::InitHeroesData(AvatarItem* itemTemplate, std::vector<engine::Ref<AvatarItem>>& pool) {
  // The cells of the last showing are destroyed rather than reused, so the grid follows the heroes
  // owned now and no cell carries an old tap handler.
  for (auto& cell : pool)
    if (cell) engine::Object::Destroy(&cell->gameObject());
  pool.clear();
  cacheAvt.clear();
  const auto& state = PlayerData::storageData;
  if (!state || itemTemplate == nullptr) return;
  engine::Ref<PlayerInfoPopupUI> self(this);
  for (const auto& hero : state->ownedCharacters) {
    AvatarItem* cell = nullptr;
    ObjectPoolExt::Use(itemTemplate, pool, cell);
    if (cell == nullptr) continue;
    if (avatarParent) cell->transform().SetParent(avatarParent.get(), false);
    cell->transform().SetLocalScale(engine::Vector3::one());
    cell->characterName = hero.characterName;
    cacheAvt.emplace_back(cell);
    auto icon = HeroAvatar::SmallIcon(hero.characterName);
    if (!icon) continue;  // not in the catalogue: the template's picture and no tap
    if (cell->avatarImage) cell->avatarImage->SetSprite(icon);
    if (cell->toggle) cell->toggle->SetGroup(_group.get());
    if (auto* tap = cell->gameObject().GetComponent<engine::Button>()) {
      engine::Ref<AvatarItem> item(cell);
      // Copied because hero refers into the player data, while the tap comes after this loop has
      // ended.
      const CharacterName name = hero.characterName;
      tap->onClick().AddListener([self, item, name] {
        if (!self) return;
        self->OnBtnChangeAvatarClick(name, [item] {
          if (item) item->SwitchToggle();
        });
      });
    }
  }
  CharacterName current = CharacterName::None;
  // The first cell that matches the saved avatar is switched on. An id that does not parse leaves
  // every cell as it was built.
  if (state->profile && HeroAvatar::TryParse(state->profile->avatarId, current)) {
    for (auto& cell : cacheAvt) {
      if (cell && cell->characterName == current) {
        cell->SwitchToggle();
        break;
      }
    }
  }
}

void PlayerInfoPopupUI::OnBtnChangeAvatarClick(CharacterName name, std::function<void()> callback) {
  // With Shiba in force, a tap on Shiba turns Save off and a tap on another hero turns it on.
  // During the short lock after a save the button is left alone.
  if (_canActiveButtonSave && buttonSave) buttonSave->SetInteractable(name != _characterName);
  // A tap on the avatar in force keeps the earlier pick in _cacheName; Save is off in that case,
  // so that pick is not sent.
  if (name != _characterName) _cacheName = name;
  if (callback) callback();
  if (auto icon = HeroAvatar::SmallIcon(name); icon && userAvatar) userAvatar->SetSprite(icon);
}

engine::Task<void> PlayerInfoPopupUI::OnButtonSaveInfo() {
  // None means that no other avatar has been picked yet, so there is nothing to send.
  if (saving_ || _cacheName == CharacterName::None) co_return;
  saving_ = true;
  const CharacterName previous = _characterName;
  // The pick counts as the avatar in force before the reply arrives, so taps made meanwhile are
  // compared with it. The old value is kept for a refusal.
  _characterName = _cacheName;
  if (buttonSave) buttonSave->SetInteractable(false);
  const std::string avatarId = engine::EnumToString(_characterName);
  const bool ok = co_await UserBackendApi::UserUpdateAvatar(avatarId);
  saving_ = false;
  if (ok) {
    if (PlayerData::storageData) Profile().avatarId = avatarId;
    _canActiveButtonSave = false;
  } else {
    // The server kept the old avatar: it stays the one in force, and the choice can be saved again.
    _characterName = previous;
    // Compared again rather than simply enabled, since a tap during the request may have changed
    // _cacheName.
    if (buttonSave) buttonSave->SetInteractable(_cacheName != _characterName);
  }
  RefreshHomeScreen();
  if (!ok) co_return;
  // 0.5 seconds become 500 milliseconds. Until they pass, _canActiveButtonSave is false and taps
  // cannot turn Save on again.
  co_await engine::Delay(static_cast<int>(kSaveLockSeconds * 1000));
  _canActiveButtonSave = true;
}

void PlayerInfoPopupUI::OnBtnEditDisplayNameClick() {
  if (!playerRename) return;
  engine::Ref<PlayerInfoPopupUI> self(this);
  playerRename->OnShow([self](const std::string& name) {
    if (self) self->OnRenamed(name);
  });
}

// PlayerRename calls this only after the server has accepted the name, so it is stored without a
// further check.
void PlayerInfoPopupUI::OnRenamed(const std::string& name) {
  if (PlayerData::storageData) Profile().displayName = name;
  if (txtUserName) txtUserName->SetText(name);
  RefreshHomeScreen();
}

void PlayerInfoPopupUI::OnCloseUI() {
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<PlayerInfoPopupUI>();
}

void PlayerInfoPopupUI::RefreshHomeScreen() {
  HUDSystem* hud = HUDSystem::Existing();
  AdventurePanel* home = hud ? hud->GetActivePanel<AdventurePanel>() : nullptr;
  if (home == nullptr) {
    engine::Debug::LogError("Can't get panel");
    return;
  }
  home->UpdateInfo();
}

}  // namespace OrvaneTeam
