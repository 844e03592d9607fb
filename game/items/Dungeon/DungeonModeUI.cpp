/*
 * Fills one tower tile from the player's progress and tickets and passes a tap on to the owning
 * panel. OnShow must run first, since it stores the panel and binds the button.
 */
#include "items/Dungeon/DungeonModeUI.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "items/Dungeon/DungeonPanel.h"

namespace OrvaneTeam {

void DungeonModeUI::OnShow(DungeonPanel* dungeonPanel) {
  _dungeonPanel = dungeonPanel;
  if (_titleTxt) _titleTxt->SetText(fmt::format("Dungeon - {}", engine::EnumToString(_dungeonType)));
  RefreshWhenDataChanged();
  const auto [dayIndex, floors] = DungeonPanel::GetProgress(_dungeonType);
  // With three floors won out of ten this reads "10-4".
  if (_dayCountTxt) _dayCountTxt->SetText(fmt::format("{}-{}", floors, dayIndex + 1));
  if (!_button) return;
  // OnShow runs on each opening, so old listeners are dropped to keep one tap to one call.
  _button->onClick().RemoveAllListeners();
  engine::Ref<DungeonModeUI> self(this);
  _button->onClick().AddListener([self] {
    if (DungeonModeUI* tile = self.get()) tile->OnButtonPressed();
  });
}

void DungeonModeUI::RefreshWhenDataChanged() {
  if (_ticketTxt) _ticketTxt->SetText(std::to_string(DungeonPanel::GetTicketCount(_dungeonType)));
}

void DungeonModeUI::OnButtonPressed() {
  if (DungeonPanel::GetTicketCount(_dungeonType) <= 0) return;
  if (DungeonPanel* panel = _dungeonPanel.get()) panel->OnDungeonModeChoosed(_dungeonType);
}

}  // namespace OrvaneTeam
