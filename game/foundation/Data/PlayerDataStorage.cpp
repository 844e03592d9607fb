#include "foundation/Data/PlayerDataStorage.h"

#include <fmt/format.h>

#include <future>
#include <optional>

#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/storage/Storage.h"
#include "engine/time/Routine.h"
#include "engine/time/Runtime.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Parsers/JsonParser.h"

namespace OrvaneTeam {

namespace {

struct WriteState {
  std::optional<std::future<engine::FileWriteResult>> inFlight;
  uint64_t inFlightTicket = 0;
  std::optional<std::string> pending;
  std::filesystem::path pendingPath;
  uint64_t pendingTicket = 0;
  uint64_t lastTicket = 0;
  uint64_t doneTicket = 0;  // every ticket up to this one has been written (or superseded and written)
  uint64_t completedWrites = 0;
};

WriteState& State() {
  static WriteState state;
  return state;
}

void StartNextWrite() {
  auto& s = State();
  if (s.inFlight || !s.pending) return;
  std::string text = std::move(*s.pending);
  s.pending.reset();
  s.inFlightTicket = s.pendingTicket;
  s.inFlight = std::async(std::launch::async, [path = s.pendingPath, text = std::move(text)] {
    return engine::Storage::WriteTextAtomic(path, text);
  });
}

void FinishWrite(engine::FileWriteResult result) {
  auto& s = State();
  s.inFlight.reset();
  s.doneTicket = s.inFlightTicket;
  ++s.completedWrites;
  if (!result.ok) engine::Debug::LogError(fmt::format("PlayerData: save failed: {}", result.error));
  StartNextWrite();
}

// Once per frame: collect a finished write and start the queued one.
void Poll() {
  auto& s = State();
  if (!s.inFlight) return;
  if (s.inFlight->wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  FinishWrite(s.inFlight->get());
}

[[maybe_unused]] const int pollSystem = engine::Runtime::RegisterSystem(engine::Runtime::Phase::EndOfFrame, Poll);

engine::StaticResetHook resetHook{[] {
  auto& s = State();
  if (s.inFlight) s.inFlight->wait();
  s = WriteState{};
}};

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

void PlayerDataStorage::WaitForWrites() {
  auto& s = State();
  while (s.inFlight) FinishWrite(s.inFlight->get());
}

bool PlayerDataStorage::IsWriting() { return State().inFlight.has_value() || State().pending.has_value(); }

uint64_t PlayerDataStorage::CompletedWrites() { return State().completedWrites; }

}  // namespace OrvaneTeam
