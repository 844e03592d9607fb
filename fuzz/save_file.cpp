// The save file ("PlayerData.dat") as the start-up read takes it: any text that reads as a player state must be
// written back by the save and read again to the same state.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/log/Debug.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Parsers/JsonParser.h"
#include "support/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Debug::SetEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  OrvaneTeam::JsonParser parser;
  std::shared_ptr<OrvaneTeam::PlayerStorageDataEntity> state;
  if (!parser.TryParse(text, state) || !state) return 0;
  pallowin::fuzz::CheckRoundTrip(*state, "save file");
  return 0;
}
