/*
 * Carries the squad from the local slots to the server and the answer back into them. SquadPairs
 * builds the list, PostSquad turns it into JSON, and PostSlots sends it and sorts the outcome into
 * accepted, refused or transfer failed. Writing an accepted answer is left to the caller, who
 * passes it to ApplySlots.
 */
#include "home/Heroes/HeroSlotRequests.h"

#include <fmt/format.h>

#include <exception>

#include "backend/DB/DBHandler.h"
#include "backend/Records/ServerRecords.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/log/Debug.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {

// An empty slot is left out rather than sent without a hero, so a squad with two heroes gives two
// pairs.
std::vector<SlotCharacterPairWrapper> HeroSlotRequests::SquadPairs() {
  std::vector<SlotCharacterPairWrapper> pairs;
  if (!PlayerData::storageData) return pairs;
  for (const auto& [key, slot] : PlayerData::storageData->listPlayerHeroSlots) {
    if (!slot.userCharacterId || slot.userCharacterId->empty()) continue;
    pairs.push_back({static_cast<int32_t>(key), *slot.userCharacterId});
  }
  return pairs;
}

// True means only that the post was handed to the client; the outcome arrives through one of the
// two actions, either of which may be empty.
bool HeroSlotRequests::PostSlots(const std::string& path, const std::string& body, SlotsAction accepted,
                                 FailAction failed) {
  DBHandler* db = DBHandler::GetInstance();
  if (db == nullptr) {
    engine::Debug::LogError("No server client for " + path);
    return false;
  }
  db->Post(
      DBHandler::ConfigAPI(path, "", ""), body,
      [accepted, failed](const std::string& text) {
        MessageHeroSlotCallback reply;
        std::string error;
        // Text that cannot be parsed and a reply with any code but success both count as a
        // refusal, and the raw text is passed on as the reason.
        if (!engine::json::TryParse(text, reply, error) || reply.code != DBHandler::CODE_SUCCESS) {
          engine::Debug::LogError("Hero slot request refused: " + text);
          ShowMessagePanel::ShowRefusal(text);
          if (failed) failed(false, text);
          return;
        }
        // A success without data reaches the caller as an empty list, not as a failure.
        if (accepted) accepted(reply.data.value_or(std::vector<HeroSlotWrapper>{}));
      },
      [failed](const std::string& error) {
        engine::Debug::LogError("Hero slot request failed: " + error);
        ShowMessagePanel::ShowRefusal(error);
        if (failed) failed(true, "");
      });
  return true;
}

// A body that cannot be serialized also returns false with neither action run, so the caller has
// to undo its own waiting state.
bool HeroSlotRequests::PostSquad(const std::vector<SlotCharacterPairWrapper>& pairs, SlotsAction accepted,
                                 FailAction failed) {
  std::string body;
  std::string error;
  if (!engine::json::TrySerialize(pairs, body, error)) {
    engine::Debug::LogError("Squad body not written: " + error);
    return false;
  }
  return PostSlots(DBHandler::API_ADD_HERO_SLOT, body, std::move(accepted), std::move(failed));
}

// Both ends count. The test relies on the four slots having consecutive enum values.
bool HeroSlotRequests::IsFormationSlot(int32_t slotNumber) {
  return slotNumber >= static_cast<int32_t>(FormationSlots::Slot01) && slotNumber <= static_cast<int32_t>(FormationSlots::Slot04);
}

// The slot numbers are all checked before the first write, so one bad entry among good ones
// changes nothing.
bool HeroSlotRequests::ApplySlots(const std::vector<HeroSlotWrapper>& slots) {
  auto* loader = Tessmor::UserDataLoader::GetInstance();
  if (loader == nullptr || !PlayerData::storageData) {
    engine::Debug::LogError("No user data loader: the server's slots are not written");
    return false;
  }
  // A reply naming a slot the formation does not have would add a fifth slot: refused whole.
  for (const HeroSlotWrapper& slot : slots) {
    if (!IsFormationSlot(slot.slotNumber)) {
      engine::Debug::LogError(fmt::format("Hero slots not written: slot number {} is outside the formation", slot.slotNumber));
      return false;
    }
  }
  // Written whole or not at all: a record the loader cannot read leaves the table as it was.
  auto before = PlayerData::storageData->listPlayerHeroSlots;
  try {
    if (!loader->UpdateHeroSlotData(slots)) {
      // The loader may have written some slots before it reported failure, so the whole table is
      // put back from the copy.
      PlayerData::storageData->listPlayerHeroSlots = std::move(before);
      return false;
    }
  } catch (const std::exception& e) {
    PlayerData::storageData->listPlayerHeroSlots = std::move(before);
    engine::Debug::LogError(std::string("Hero slots not written: ") + e.what());
    return false;
  }
  // Reached only after a complete update, so a rolled-back answer is never saved from here.
  PlayerData::SaveData();
  return true;
}

}  // namespace OrvaneTeam
