#include "foundation/Data/PlayerDataStorage.h"

#include <fmt/format.h>

#include <exception>
#include <optional>

#include "engine/core/StaticRegistry.h"
#include "engine/jobs/BackgroundJobs.h"
#include "engine/log/Debug.h"
#include "engine/storage/Storage.h"
#include "engine/time/Routine.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Parsers/JsonParser.h"
#include "engine/time/Runtime.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {

namespace {

struct WriteState {
  bool inFlight = false;
  uint64_t inFlightTicket = 0;
  std::optional<std::string> pending;
  std::filesystem::path pendingPath;
  uint64_t pendingTicket = 0;
  uint64_t lastTicket = 0;
  uint64_t doneTicket = 0;  // every ticket up to this one has been written (or superseded and written)
  uint64_t completedWrites = 0;
  std::optional<std::string> untoldFailure;  // waits for a HUD to tell the player
  std::optional<std::string> shownFailure;   // on screen in shownBox, not dismissed yet
  engine::Ref<ShowMessagePanel> shownBox;
  bool told = false;                         // the player has dismissed the notice this session
};

WriteState& State() {
  static WriteState state;
  return state;
}

engine::FileWriteResult WriteFile(const std::filesystem::path& path, const std::string& text) {
  try {
    return engine::Storage::WriteTextAtomic(path, text);
  } catch (const std::exception& e) {
    return {false, e.what()};
  }
}

void StartNextWrite();

// On the main thread, once the write is over.
void FinishWrite(engine::FileWriteResult result) {
  auto& s = State();
  s.inFlight = false;
  s.doneTicket = s.inFlightTicket;
  ++s.completedWrites;
  if (!result.ok) PlayerDataStorage::ReportFailure(result.error);
  StartNextWrite();
}

void StartNextWrite() {
  auto& s = State();
  if (s.inFlight || !s.pending) return;
  std::string text = std::move(*s.pending);
  s.pending.reset();
  s.inFlight = true;
  s.inFlightTicket = s.pendingTicket;
  engine::BackgroundJobs::Run([path = s.pendingPath, text = std::move(text)] { return WriteFile(path, text); },
                              FinishWrite);
}

// The write in flight belongs to the background jobs, whose reset waits for it and drops its completion.
engine::StaticResetHook resetHook{[] { State() = WriteState{}; }};

// Once a session the player is told that the save fails. The notice waits for a HUD and for any other message
// to close; a box that goes with its scene before the player closed it is shown again in the next one.
void TellPlayer() {
  auto& s = State();
  if (s.told) return;
  if (s.shownFailure && !s.shownBox) {
    s.untoldFailure = std::move(s.shownFailure);
    s.shownFailure.reset();
  }
  if (!s.untoldFailure) return;
  HUDSystem* hud = HUDSystem::Existing();
  if (hud == nullptr) return;
  if (ShowMessagePanel* open = ShowMessagePanel::Instance.get(); open && open->gameObject().activeInHierarchy()) return;
  ShowMessagePanel* box = hud->Show<ShowMessagePanel>(ShowType::KeepCurrent, true);
  if (box == nullptr) return;
  box->Show(PlayerDataStorage::FailureNotice(*s.untoldFailure), [] {
    State().told = true;
    State().shownFailure.reset();
  });
  s.shownBox = engine::Ref<ShowMessagePanel>(box);
  s.shownFailure = std::move(s.untoldFailure);
  s.untoldFailure.reset();
}

[[maybe_unused]] const int noticeSystem =
    engine::Runtime::RegisterSystem(engine::Runtime::Phase::EndOfFrame, TellPlayer);

engine::Task<void> WaitWritten(uint64_t ticket) {
  co_await engine::WaitUntil{[ticket] { return State().doneTicket >= ticket; }};
}

}  // namespace

engine::Task<void> PlayerDataStorage::SaveData(const PlayerStorageDataEntity& storageDataEntity) {
  JsonParser parser;
  std::string json;
  if (!parser.TrySerialize(storageDataEntity, json)) {
    engine::Debug::LogError("Can't Parse Player Storage data...");
    return engine::CompletedTask();
  }
  return SaveData(std::move(json));
}

engine::Task<void> PlayerDataStorage::SaveData(std::string json) {
  auto& s = State();
  s.pending = std::move(json);
  s.pendingPath = PlayerData::PlayerStorageDataPath();
  s.pendingTicket = ++s.lastTicket;
  const uint64_t ticket = s.pendingTicket;
  StartNextWrite();
  return WaitWritten(ticket);
}

void PlayerDataStorage::WaitForWrites() { engine::BackgroundJobs::Drain(); }

bool PlayerDataStorage::IsWriting() { return State().inFlight || State().pending.has_value(); }

uint64_t PlayerDataStorage::CompletedWrites() { return State().completedWrites; }

void PlayerDataStorage::ReportFailure(const std::string& reason) {
  engine::Debug::LogError(fmt::format("PlayerData: the save cannot be written: {}", reason));
  auto& s = State();
  if (!s.told && !s.shownFailure) s.untoldFailure = reason;
}

std::string PlayerDataStorage::FailureNotice(const std::string& reason) {
  return fmt::format("Your progress cannot be saved on this device: {}.", reason);
}

}  // namespace OrvaneTeam
