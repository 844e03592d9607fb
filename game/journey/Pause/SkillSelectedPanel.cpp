/*
 * Shows the run's chosen skills as pooled icons, together with the music, resume and home buttons.
 * OnEnable refreshes the music icon and the list and then takes a pause hold, which OnDisable
 * gives back. The music setting lives in the player storage, and SetStatusBtnVolume carries it to
 * the sound manager and the icon. Going home passes through a confirm panel, then CloseScene
 * starts a delayed scene load that does not depend on this panel.
 */
#include "journey/Pause/SkillSelectedPanel.h"

#include <algorithm>

#include "combat/Cards/CardSkillBase.h"
#include "combat/Cards/SaveSkillManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/json/EnumNames.h"
#include "engine/log/Debug.h"
#include "engine/time/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "journey/Pause/PauseCounter.h"
#include "journey/Pause/SkillSelectedUI.h"
#include "journey/SkillChoice/CatalogueSkillCard.h"
#include "journey/SkillChoice/ChoicePanels.h"
#include "ui_shell/ConfirmPanel.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/Sound/SoundManager.h"

namespace OrvaneTeam {

std::shared_ptr<PlayerStorageDataEntity> SkillSelectedPanel::playerStorage() const { return PlayerData::storageData; }

SkillSelectedPanel* SkillSelectedPanel::OpenAsPauseMenu() {
  SkillSelectedPanel* menu = ShowChoicePanel<SkillSelectedPanel>("SkillSelectedPanel");
  if (menu != nullptr) menu->TurnOnSetting(true);
  return menu;
}

void SkillSelectedPanel::Start() {
  Panel::Start();
  engine::Ref<SkillSelectedPanel> self(this);
  if (Homebtn) Homebtn->onClick().AddListener([self] {
    if (self) self->OnHomeBtn();
  });
  if (RemuseBtn) RemuseBtn->onClick().AddListener([self] {
    if (self) self->OnRemuseBtn();
  });
  if (MusicBtn) MusicBtn->onClick().AddListener([self] {
    if (self) self->OnMusicBtn();
  });
}

void SkillSelectedPanel::OnEnable() {
  const auto storage = playerStorage();
  // Without player storage the music counts as on, the same default that OnMusicBtn uses.
  SetStatusBtnVolume(storage ? storage->isOnMusic : true);
  ShowListSkillSelected();
  PauseCounter::Hold(this);
}

void SkillSelectedPanel::OnDisable() { PauseCounter::Release(this); }

void SkillSelectedPanel::TurnOnSetting(bool turnOn) {
  if (SettingPath) SettingPath->SetActive(turnOn);
}

std::string SkillSelectedPanel::DescriptionOf(const CardSkillBase& card) {
  const std::string target = card.targetType == TargetType::None ? engine::EnumToString(card.characterName)
                                                                 : engine::EnumToString(card.targetType);
  return "[" + target + "]\n\n" + card.notifDes;
}

void SkillSelectedPanel::ShowListSkillSelected() {
  // Icons in use were popped from the pool but are still children of contain, so they are hidden
  // and collected again here. The search keeps an icon from entering twice; a doubled entry would
  // be handed to two cards, and the second would overwrite the first.
  if (contain) {
    for (int i = 0; i < contain->childCount(); ++i) {
      engine::GameObject& child = contain->GetChild(i)->gameObject();
      child.SetActive(false);
      engine::Ref<engine::GameObject> ref(&child);
      if (std::find(iconPool.begin(), iconPool.end(), ref) == iconPool.end()) iconPool.push_back(ref);
    }
  }
  SaveSkillManager* saved = SaveSkillManager::GetInstance();
  if (saved == nullptr) return;
  for (const auto& card : saved->chosenSkills) {
    if (!card) continue;
    engine::GameObject* icon = nullptr;
    // A pooled reference may have gone null, so the loop discards such entries until it finds a
    // live icon or the pool runs out.
    while (icon == nullptr && !iconPool.empty()) {
      icon = iconPool.front().get();
      iconPool.pop_front();
    }
    if (icon == nullptr) {
      engine::GameObject* prefab = iconPrefab.empty() ? nullptr : engine::Templates::Get(iconPrefab);
      if (prefab == nullptr) {
        engine::Debug::LogError("Missing skill icon template " + iconPrefab);
        return;
      }
      // The new icon is created under contain, which is how the next call finds it for the pool.
      icon = engine::Instantiate(prefab, contain.get(), false);
      if (icon == nullptr) return;
    }
    icon->SetActive(true);
    if (auto* ui = icon->GetComponent<SkillSelectedUI>())
      ui->Init(CatalogueSkillCard::SpriteOf(card->iconCardSkill), CatalogueSkillCard::SpriteOf(card->GetSkillBg()),
               SkillDescriptData{CatalogueSkillCard::SpriteOf(card->iconCardSkill), card->name, DescriptionOf(*card)},
               descriptUI ? &descriptUI->gameObject() : nullptr);
  }
}

void SkillSelectedPanel::SetStatusBtnVolume(bool turnOn) {
  if (const auto storage = playerStorage()) storage->isOnMusic = turnOn;
  if (SoundManager* sound = SoundManager::GetInstance()) sound->OnUpdateMusic(1);
  // Index 1 is the icon for music on and index 0 for off, so a list with fewer than two entries
  // leaves the image as it is.
  if (imgBtnSoundIcon && soundIcon.size() >= 2) imgBtnSoundIcon->SetSprite(soundIcon[turnOn ? 1 : 0]);
}

void SkillSelectedPanel::OnMusicBtn() {
  const auto storage = playerStorage();
  const bool on = !(storage ? storage->isOnMusic : true);
  // The storage is changed before SaveData so that the save carries the new setting.
  if (storage) storage->isOnMusic = on;
  PlayerData::SaveData();
  SetStatusBtnVolume(on);
}

void SkillSelectedPanel::OnRemuseBtn() {
  if (HUDSystem* hud = HUDSystem::Instance()) hud->Hide<SkillSelectedPanel>();
}

void SkillSelectedPanel::OnHomeBtn() {
  ConfirmPanel* confirm = ShowChoicePanel<ConfirmPanel>("ConfirmPanel");
  if (confirm == nullptr) return;
  engine::Ref<SkillSelectedPanel> self(this);
  confirm->Show(
      "Are you sure?",
      [self] {
        // The confirm callback can run after the panel is gone, hence the check on self. _leaving
        // keeps a second confirmation from starting another scene load.
        if (!self || self->_leaving) return;
        self->_leaving = true;
        self->CloseScene(HOME, 1);
        // Leaving the run resumes the game whoever paused it, so the wait before the load runs out.
        PauseCounter::ReleaseAll();
        if (SoundManager* sound = SoundManager::GetInstance()) sound->StopMusicFade(0.5f);
      },
      nullptr);
}

void SkillSelectedPanel::CloseScene(std::string scene, float time) {
  if (HUDSystem* hud = HUDSystem::Existing()) hud->StartRoutine(hud->OpenAnim(false));
  // The lambda captures nothing and takes its arguments by value: they are kept in the coroutine's
  // own frame and stay valid after CloseScene has returned. A time of 1 becomes a delay of 1000
  // ms.
  auto load = [](std::string name, float seconds) -> engine::Task<void> {
    co_await engine::Delay(static_cast<int>(seconds * 1000.0f));
    engine::SceneManager::LoadScene(name);
  };
  engine::Forget(load(std::move(scene), time));
}

}  // namespace OrvaneTeam
