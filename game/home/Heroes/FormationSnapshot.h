#pragma once
#include <optional>

#include "foundation/Data/OrderedMap.h"
#include "home/HeroSlot/PlayerHeroSlotData.h"

namespace OrvaneTeam {

// The formation slots as they stood when a squad edit began, so that an edit the server did not accept (a
// refusal, a transfer failure, a cancel, leaving unsaved) can be undone whole.
class FormationSnapshot {
 public:
  // Keeps a copy of the live slot table, unless one is already kept.
  void Take();
  bool Held() const { return _slots.has_value(); }
  // Puts the kept table back in the live state and forgets it; nothing without a copy.
  void Restore();
  // The edit was accepted: the copy is dropped.
  void Forget() { _slots.reset(); }
  // The kept table, or none.
  const OrderedMap<FormationSlots, PlayerHeroSlotData>* Slots() const { return _slots ? &*_slots : nullptr; }

 private:
  std::optional<OrderedMap<FormationSlots, PlayerHeroSlotData>> _slots;
};

}  // namespace OrvaneTeam
