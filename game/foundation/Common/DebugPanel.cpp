/*
 * Slides the cheat panel in and out and changes the stored player state directly. Each cheat first
 * updates the state, if there is one, and then refreshes the home screen, if it is open, so the
 * new amounts show at once.
 */
#include "foundation/Common/DebugPanel.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerResourceExts.h"
#include "foundation/SceneManager/SceneNames.h"
#include "engine/core/Scene.h"
#include "home/Adventure/AdventurePanel.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

void DebugPanel::Awake() { _screenX = engine::Screen::width() + 100; }

void DebugPanel::OnCLick() {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) {
    // The flag still holds the old state here. With a width of 1080, _screenX is 1180: a closed
    // panel moves to 0 and an open one to -590.
    engine::Tweens::AnchorPosX(*rect, _isOpen ? static_cast<float>(-(_screenX / 2)) : 0.0f, 0.3f);
  }
  // Flips even if the transform is no RectTransform and nothing moved.
  _isOpen = !_isOpen;
}

namespace {
// The open home screen, in the home scene only; outside it the cheats change the player state alone.
AdventurePanel* OpenHomeScreen() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (scene == nullptr || scene->name() != SceneNames::Home) return nullptr;
  // Existing() may give null, in which case there is no screen to refresh.
  HUDSystem* hud = HUDSystem::Existing();
  return hud ? hud->GetActivePanel<AdventurePanel>() : nullptr;
}
}  // namespace

void DebugPanel::OnAddEnergyClick() {
  // Sets energy to the maximum, while the coin and gem cheats add 10000 per click.
  if (auto& state = PlayerData::storageData) state->Energy = state->MaxEnergy;
  if (AdventurePanel* home = OpenHomeScreen()) home->UpdateEnergyUI();
}

void DebugPanel::OnAddGoldBtnClick() {
  if (auto& state = PlayerData::storageData) PlayerResourceExts::AddCurrency(*state, CurrencyId::coin, 10000);
  if (AdventurePanel* home = OpenHomeScreen()) home->PanelContentUpdate();
}

void DebugPanel::OnAddGemBtnClick() {
  if (auto& state = PlayerData::storageData) PlayerResourceExts::AddCurrency(*state, CurrencyId::gem, 10000);
  if (AdventurePanel* home = OpenHomeScreen()) home->PanelContentUpdate();
}

}  // namespace OrvaneTeam
