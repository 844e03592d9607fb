// JSON round trip of a save-sized document (~100 KB): a few hundred nested records with strings, integers,
// floats, enums, dates, maps and a big-integer amount. Also a server reply full of integers so wide that even a
// double overflows (exact amounts of 400 digits), which must cost one parse however many there are.
#include <benchmark/benchmark.h>

#include "engine/json/Json.h"

namespace {

// None is -1, so Common to Legendary run from 0 to 4, the range of the i % 5 that MakeSave casts;
// a built save thus never holds None.
enum class Rarity { None = -1, Common, Uncommon, Rare, Epic, Legendary };
ENGINE_ENUM(Rarity, None, Common, Uncommon, Rare, Epic, Legendary)

struct StatEntry {
  int statType = 0;
  float statValue = 0;
};
ENGINE_JSON(StatEntry, statType, statValue)

struct Item {
  std::string userItemId;
  std::string ItemId;
  int level = 0;
  std::string itemName;
  Rarity rarity = Rarity::None;
  bool isEquipped = false;
  long long power = 0;
  engine::DateTime obtained;
  std::vector<StatEntry> mainStats;
  std::vector<StatEntry> subStats;
};
ENGINE_JSON(Item, userItemId, ItemId, level, itemName, rarity, isEquipped, power, obtained, mainStats, subStats)

struct Save {
  // Carries the amount as its digits in text, so its width is not bound by an integer type.
  engine::json::RawNumber coins;
  std::vector<Item> items;
  std::map<Rarity, int> counts;
  int versionSave = -1;
};
ENGINE_JSON(Save, coins, items, counts, versionSave)

Save MakeSave() {
  Save save;
  // This is 2^70, more than a 64-bit integer can hold.
  save.coins.text = "1180591620717411303424";
  const engine::DateTime start(2024, 5, 1, 8, 15, 30, 250, engine::DateTimeKind::Utc);
  for (int i = 0; i < 250; ++i) {
    Item item;
    // Starting at 100000 keeps each id at six digits, up to 100249, so the records stay alike in
    // size.
    item.userItemId = "user-item-" + std::to_string(100000 + i);
    item.ItemId = "weapon_" + std::to_string(i % 37);
    item.level = i % 60;
    // The quotes inside the name make the writer escape them and the parser undo it.
    item.itemName = "Blade of the \"North\" #" + std::to_string(i);
    item.rarity = static_cast<Rarity>(i % 5);
    item.isEquipped = i % 3 == 0;
    // The LL suffix makes the product 64 bits wide: at i = 1 it is already 2469135780, beyond a
    // 32-bit int.
    item.power = 1234567890LL * (i + 1);
    // Each step is one hour, 1 second and 125 ms, so the dates differ in their milliseconds too:
    // 08:15:30.250 is followed by 09:15:31.375.
    item.obtained = start.AddSeconds(i * 3601.125);
    for (int k = 0; k < 2; ++k) item.mainStats.push_back({k, 0.1f * static_cast<float>(i + k)});
    for (int k = 0; k < 3; ++k) item.subStats.push_back({10 + k, 1.5f + static_cast<float>(i) / 7.0f});
    save.items.push_back(std::move(item));
    // A missing key starts at 0; 250 items over five rarities leave 50 in each.
    save.counts[static_cast<Rarity>(i % 5)]++;
  }
  return save;
}

void BM_JsonSerialize(benchmark::State& state) {
  // Built ahead of the loop, so only the rendering is timed.
  const Save save = MakeSave();
  std::string text, error;
  for (auto _ : state) {
    engine::json::TrySerialize(save, text, error);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_JsonParse(benchmark::State& state) {
  std::string text, error;
  engine::json::TrySerialize(MakeSave(), text, error);
  for (auto _ : state) {
    // A fresh Save for each pass gives the parser empty containers to fill; destroying it counts
    // in the time as well.
    Save out;
    if (!engine::json::TryParse(text, out, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(out.items.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_JsonRoundTrip(benchmark::State& state) {
  const Save save = MakeSave();
  std::string text, error;
  for (auto _ : state) {
    engine::json::TrySerialize(save, text, error);
    Save out;
    // SkipWithError does not leave the body at once: the loop stops at its next test, so the line
    // below still runs.
    if (!engine::json::TryParse(text, out, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(out.items.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
}

// A reply of `count` records, each with a 400-digit amount (about 420 bytes a record: 3,200 make 1.35 MB).
std::string WideIntegerReply(int count) {
  std::string text = R"({"code":0,"data":[)";
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ',';
    text += R"({"id":"wallet-)" + std::to_string(i) + R"(","amount":)";
    // The first digit runs from 1 to 9, since JSON allows no leading zero.
    text += std::to_string(1 + i % 9);
    // Fills the number up to 400 digits: i = 12 gives a 4 followed by 399 twos.
    text.append(399, static_cast<char>('0' + i % 10));
    text += '}';
  }
  text += "]}";
  return text;
}

void BM_JsonParseWideIntegers(benchmark::State& state) {
  const std::string text = WideIntegerReply(static_cast<int>(state.range(0)));
  std::string error;
  for (auto _ : state) {
    engine::json::Value dom;
    if (!engine::json::TryParseDom(text, dom, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(dom.Items().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
}

BENCHMARK(BM_JsonSerialize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsonRoundTrip)->Unit(benchmark::kMicrosecond);
// The second size doubles the first, so a time that more than doubles shows a cost growing faster
// than the reply.
BENCHMARK(BM_JsonParseWideIntegers)->Arg(1600)->Arg(3200)->Unit(benchmark::kMillisecond);

}  // namespace
