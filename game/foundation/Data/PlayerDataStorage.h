#pragma once
#include <cstdint>
#include <string>

#include "engine/time/Task.h"
#include "foundation/Data/PlayerStorageDataEntity.h"

namespace OrvaneTeam {

// Writes the player state to the save file. The text is produced on the main thread when the save is asked
// for; the file is written as a background job (engine/jobs) through a temporary file that is flushed and
// renamed, one write at a time: a save asked for while a write is in flight is written after it, and only the
// newest such text is written. A failed write is logged and the old file stays whole.
class PlayerDataStorage {
 public:
  // Renders the record and queues the write; the task completes once the file holds this text or a newer one.
  // A record that cannot be rendered is not written ("Can't Parse Player Storage data...").
  static engine::Task<void> SaveData(const PlayerStorageDataEntity& storageDataEntity);
  // Queues the text for writing (see above).
  static engine::Task<void> SaveData(std::string json);

  // Blocks until every queued text is on disk (the application is quitting, or a test wants the file); this
  // settles every other background job too.
  static void WaitForWrites();
  // True while a write is in flight or queued.
  static bool IsWriting();
  // How many writes have finished (successfully or not) in this process.
  static uint64_t CompletedWrites();

  // A save that cannot be written: logged every time ("PlayerData: the save cannot be written: <reason>"), and
  // told to the player once a session with the UI shell's message box, as soon as a scene's HUD can show it
  // (the notice waits while another message is open, and comes back in the next scene if that one closed
  // before the player dismissed it).
  static void ReportFailure(const std::string& reason);
  // The text the player is shown for `reason`.
  static std::string FailureNotice(const std::string& reason);
};

}  // namespace OrvaneTeam
