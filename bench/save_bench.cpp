// Render, parse and atomically write a large player state (4 slots, 300 items, 60 characters).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/storage/Storage.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Parsers/JsonParser.h"

using namespace OrvaneTeam;

namespace {

// Uses only loop counters and fixed values, with no clock or random source, so each benchmark
// below works on the same state.
PlayerStorageDataEntity LargeState() {
  PlayerStorageDataEntity state;
  // The 24-digit amount is wider than a 64-bit integer, so Currency is given it as text.
  for (const auto id : {CurrencyId::coin, CurrencyId::gem, CurrencyId::meat, CurrencyId::hammer})
    state.currencies.push_back({id, Currency(std::string("123456789012345678901234"))});
  for (int i = 0; i < 60; ++i) {
    PlayerCharacter hero;
    hero.id = "character-" + std::to_string(i);
    hero.userId = "user-1";
    // Sixty characters share 15 configs, four to each, while their ids stay unique.
    hero.characterConfigId = "config-" + std::to_string(i % 15);
    hero.type = ShardType::Character;
    hero.stats = Stats();
    hero.star = i % 14;
    // Starts at 1, so the cast gives the values 1 to 15 and never 0.
    hero.characterName = static_cast<CharacterName>(1 + i % 15);
    state.ownedCharacters.push_back(hero);
  }
  for (int i = 0; i < 300; ++i) {
    PlayerItemData item;
    // Adding to a 12-digit base keeps the last group of the id at 12 digits: i = 299 gives
    // 100000000299.
    item.userItemId = "5f0c7a1e-0000-4000-8000-" + std::to_string(100000000000 + i);
    item.ItemId = "gear_" + std::to_string(i % 30);
    item.level = i % 20;
    item.itemName = "Sharp Short Sword of Fortune";
    item.rarity = static_cast<ItemRarities>(i % 5);
    item.itemType = static_cast<ItemTypes>(i % 6);
    item.mainStats = {{ItemStatTypes::Attack, 10.5f + static_cast<float>(i)}};
    item.subStats = {{ItemStatTypes::CritChance, 0.03f}, {ItemStatTypes::MaxHP, 40.0f}, {ItemStatTypes::Def, 3.25f}};
    // The key is the item's own id; as the ids differ, none of the 300 replaces another.
    state.listPlayerItems.insert_or_assign(item.userItemId, item);
  }
  for (int s = 0; s < 4; ++s) {
    PlayerHeroSlotData slot;
    slot.userCharacterId = "character-" + std::to_string(s);
    slot.stats = Stats();
    slot.level = 30;
    slot.placeInMap = s;
    // Goes through the values EnumValues gives for ItemTypes, so a type added there gets its entry
    // here too.
    for (const auto type : engine::EnumValues<ItemTypes>()) slot.equipmentSlots[type] = {"item", "gear_1", 5, ItemRarities::Epic};
    state.listPlayerHeroSlots.insert_or_assign(static_cast<FormationSlots>(s), slot);
  }
  for (int i = 0; i < 40; ++i) {
    ServerItem entry;
    // Type and configId hang on the same parity test and must change together: odd entries are
    // chests, even ones stones.
    entry.type = i % 2 ? ServerItemType::chest : ServerItemType::stone;
    entry.configId = i % 2 ? "item_rare_chest" : "blue_stone";
    entry.amount = i;
    state.userItems.push_back(entry);
  }
  return state;
}

void BM_RenderSave(benchmark::State& s) {
  // The benchmark's own state is called s here because this name is taken by the save.
  const auto state = LargeState();
  JsonParser parser;
  std::string json;
  for (auto _ : s) {
    parser.TrySerialize(state, json);
    benchmark::DoNotOptimize(json);
  }
  s.counters["bytes"] = static_cast<double>(json.size());
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * json.size()));
}
BENCHMARK(BM_RenderSave)->Unit(benchmark::kMicrosecond);

void BM_ParseSave(benchmark::State& s) {
  JsonParser parser;
  std::string json;
  parser.TrySerialize(LargeState(), json);
  for (auto _ : s) {
    // Declared inside the loop, so each pass starts from a null pointer and the time includes
    // releasing the parsed state.
    std::shared_ptr<PlayerStorageDataEntity> back;
    parser.TryParse(json, back);
    benchmark::DoNotOptimize(back);
  }
  s.counters["bytes"] = static_cast<double>(json.size());
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * json.size()));
}
BENCHMARK(BM_ParseSave)->Unit(benchmark::kMicrosecond);

void BM_WriteSaveAtomic(benchmark::State& s) {
  JsonParser parser;
  std::string json;
  // Rendered once up front, so the loop times the file write alone.
  parser.TrySerialize(LargeState(), json);
  const auto folder = std::filesystem::temp_directory_path() / "pallowin_save_bench";
  const auto path = folder / "PlayerData.dat";
  for (auto _ : s) {
    // Each pass writes the same path, so from the second one on there is already a file to
    // replace.
    const auto result = engine::Storage::WriteTextAtomic(path, json);
    if (!result) s.SkipWithError(result.error.c_str());
  }
  s.counters["bytes"] = static_cast<double>(json.size());
  // Runs after the loop, so the clean-up is not timed.
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteSaveAtomic)->Unit(benchmark::kMicrosecond);

// What a guarded save costs the main thread: the rendering (the write itself runs off the main thread).
void BM_RenderAndWrite(benchmark::State& s) {
  const auto state = LargeState();
  JsonParser parser;
  std::string json;
  // A folder name of its own keeps this clean-up apart from that of BM_WriteSaveAtomic.
  const auto folder = std::filesystem::temp_directory_path() / "pallowin_save_bench2";
  for (auto _ : s) {
    // Rendering and writing both lie inside the timed loop, so the figure is their sum;
    // BM_RenderSave gives the rendering alone.
    parser.TrySerialize(state, json);
    engine::Storage::WriteTextAtomic(folder / "PlayerData.dat", json);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RenderAndWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
