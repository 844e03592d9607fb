#pragma once
#include "engine/core/Behaviour.h"
#include "items/PlayerItemData.h"

namespace engine {
class Button;
}  // namespace engine

namespace OrvaneTeam {

class ForgePanelForge;
class ForgePanelSelectItem;

// The forge's item picker: one tile per owned gear item.
class ForgePanelSelect : public engine::Behaviour {
 public:
  engine::Ref<ForgePanelSelectItem> _equipmentSample;
  engine::Ref<ForgePanelForge> _forge;

  void Show(ForgePanelForge* forge);
  void OnSelectedItem(const PlayerItemData& item);
  void Hide();
  // The first tile's button; null when the picker lists nothing.
  engine::Button* firstSelectableItem() const;
};

}  // namespace OrvaneTeam
