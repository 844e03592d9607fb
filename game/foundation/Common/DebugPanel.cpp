#include "foundation/Common/DebugPanel.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerResourceExts.h"

namespace OrvaneTeam {

void DebugPanel::Awake() { _screenX = engine::Screen::width() + 100; }

void DebugPanel::OnCLick() {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) {
    engine::Tweens::AnchorPosX(*rect, _isOpen ? static_cast<float>(-(_screenX / 2)) : 0.0f, 0.3f);
  }
  _isOpen = !_isOpen;
}

// The home screen's refresh follows once the home screen exists; the player state changes either way.
void DebugPanel::OnAddEnergyClick() {
  if (auto& state = PlayerData::storageData) state->Energy = state->MaxEnergy;
}

void DebugPanel::OnAddGoldBtnClick() {
  if (auto& state = PlayerData::storageData) PlayerResourceExts::AddCurrency(*state, CurrencyId::coin, 10000);
}

void DebugPanel::OnAddGemBtnClick() {
  if (auto& state = PlayerData::storageData) PlayerResourceExts::AddCurrency(*state, CurrencyId::gem, 10000);
}

}  // namespace OrvaneTeam
