// A content table (fuzz/content/ContentTables.def): the input is the file's text. The table's name comes from
// the build (PALLOWIN_FUZZ_CONTENT_TABLE), so each table is a target of its own.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "backend/Api/ApiConfigs.h"
#include "combat/Stats/CharacterName.h"
#include "combat/Stats/CharactorStats.h"
#include "engine/log/Debug.h"
#include "foundation/Config/ChestConfig.h"
#include "foundation/Config/CurrencyDataEntity.h"
#include "foundation/Config/EncounterData.h"
#include "foundation/Config/JourneyConfigEntity.h"
#include "foundation/Config/RandomEventData.h"
#include "foundation/Data/EventDataJson.h"
#include "foundation/Data/OrderedMap.h"
#include "foundation/Parsers/JsonParser.h"
#include "foundation/Utils/NumberFormatter.h"
#include "foundation/Utils/NumberSuffixs.h"
#include "items/ItemGenerationConfig.h"
#include "support/FuzzCheck.h"

namespace pallowin::fuzz {
namespace {

// The character stats asset as CharacterStatsManager reads it.
using CharacterStatsTable = OrvaneTeam::OrderedMap<OrvaneTeam::CharacterName, OrvaneTeam::CharactorStats>;

// Text that the parser refuses is an ordinary outcome and ends the run. An accepted value must
// pass the round-trip check before the table's own code uses it.
template <class T, class Use>
void ReadTable(std::string_view name, std::string_view text, Use use) {
  OrvaneTeam::JsonParser parser;
  T value{};
  if (!parser.TryParse(text, value)) return;
  CheckRoundTrip(value, name);
  use(value);
}

using Reader = void (*)(std::string_view text);

// Each entry becomes an if that compares its target name with the build's. The outer lambda
// captures nothing, so it converts to the plain function pointer Reader. The entry's last argument
// is the body of the inner lambda; it is variadic so that commas in that body do not split it.
#define CONTENT_TABLE(target, seeds, type, ...)                                                      \
  if (std::string_view(#target) == PALLOWIN_FUZZ_CONTENT_TABLE)                                      \
    return [](std::string_view text) {                                                               \
      using T = type;                                                                                \
      ReadTable<T>(#target, text, []([[maybe_unused]] const T& value) __VA_ARGS__);                  \
    };

// The included entries expand into a chain of ifs, and the first match returns, so Fail() is
// reached only when no name matches.
Reader Table() {
#include "content/ContentTables.def"
  Fail("content", "no content table named " PALLOWIN_FUZZ_CONTENT_TABLE);
}
#undef CONTENT_TABLE

// Chosen once during static initialisation, so an unknown table name shows up before the first
// input is read.
const Reader kTable = Table();

}  // namespace
}  // namespace pallowin::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Debug::SetEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input has no terminating zero, so the view carries its size.
  pallowin::fuzz::kTable(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
