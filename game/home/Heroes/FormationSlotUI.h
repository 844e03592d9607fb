#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "foundation/Data/OrderedMap.h"
#include "home/Heroes/HeroSlotUI.h"

namespace OrvaneTeam {

// The roster's formation editor group: its four slot tiles and its own hero list.
class FormationSlotUI : public engine::Behaviour {
 public:
  OrderedMap<FormationSlots, engine::Ref<HeroSlotUI>> formationSlots;
  engine::Ref<HeroSlotUI> heroSlotUITemplate;
  std::vector<engine::Ref<HeroSlotUI>> heroSlotPools;
};

}  // namespace OrvaneTeam
