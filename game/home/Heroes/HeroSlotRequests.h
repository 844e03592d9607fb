#pragma once
#include <functional>
#include <string>
#include <vector>

#include "backend/Records/HeroSlotRecords.h"

namespace OrvaneTeam {

// The squad requests the hero screens share: the add-hero-slot body, the post with its reply read, and the
// accepted answer written into the player state and then the local save.
class HeroSlotRequests {
 public:
  using SlotsAction = std::function<void(const std::vector<HeroSlotWrapper>&)>;
  // `reason` is the reply text of a refusal, or empty after a transfer failure.
  using FailAction = std::function<void(bool transferFailed, const std::string& reason)>;

  // One pair per slot that holds a hero id, in table order.
  static std::vector<SlotCharacterPairWrapper> SquadPairs();

  // Posts `body` (JSON text) to `path` with DBHandler and reads the reply as a list of slots. False when no
  // client exists (nothing is sent and neither action runs).
  static bool PostSlots(const std::string& path, const std::string& body, SlotsAction accepted, FailAction failed);
  static bool PostSquad(const std::vector<SlotCharacterPairWrapper>& pairs, SlotsAction accepted, FailAction failed);

  // Writes the server's slots into the player state and then writes the local save; false (nothing written)
  // when the answer cannot be written.
  static bool ApplySlots(const std::vector<HeroSlotWrapper>& slots);
  // Slot01 to Slot04: the only slot numbers a reply may name.
  static bool IsFormationSlot(int32_t slotNumber);
};

}  // namespace OrvaneTeam
