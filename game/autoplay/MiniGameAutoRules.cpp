#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "journey/MiniGames/FlipCardPanel.h"
#include "journey/MiniGames/GoblinCard.h"
#include "journey/MiniGames/SlotMachinePanel.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

template <class X>
X* ActivePanel() {
  HUDSystem* hud = HUDSystem::Existing();
  return hud != nullptr ? hud->GetActivePanel<X>() : nullptr;
}

// Opens the treasure, then turns face-down cards in the order they lie until a size has won.
bool FlipCards(AutoPlayer& player) {
  FlipCardPanel* panel = ActivePanel<FlipCardPanel>();
  if (panel == nullptr || panel->ClaimSettled()) return false;
  if (player.Tap(panel->btnOpenTreasure.get())) return true;
  if (panel->hasDoneFLip || !panel->cardContainer) return false;
  engine::Transform& cards = *panel->cardContainer;
  for (int i = 0; i < cards.childCount(); ++i) {
    engine::GameObject& card = cards.GetChild(i)->gameObject();
    auto* goblin = card.GetComponent<GoblinCard>();
    if (goblin == nullptr || goblin->IsFlipped() || !goblin->CanFlip() || !card.activeInHierarchy()) continue;
    // A card is no button: it is tapped on its own face, where nothing lies above it.
    if (player.TapBackdrop(card)) return true;
  }
  return false;
}

// Opens the machine, then spins it once.
bool SpinSlotMachine(AutoPlayer& player) {
  SlotMachinePanel* panel = ActivePanel<SlotMachinePanel>();
  if (panel == nullptr) return false;
  return player.Tap(panel->openTreasureBtn.get()) || player.Tap(panel->spinBtn.get());
}

}  // namespace

void RegisterMiniGameAutoRules() {
  AutoPlayer& player = AutoPlayer::Instance();
  player.AddRule({"flip card: open, turn cards", AutoPriority::Choice, FlipCards});
  player.AddRule({"slot machine: open, spin", AutoPriority::Choice, SpinSlotMachine});
}

}  // namespace OrvaneTeam
