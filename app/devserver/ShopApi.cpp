/*
 * Serves the shop: daily packs, chest openings and the free choice earned by opening chests.
 * Prices, odds and item definitions are read from JSON assets, while the player's offers, counters
 * and belongings are changed in the shared PlayerState. ShopOpenChest takes the payment, lets Draw
 * roll each chest and raises the counter that ShopChooseItem later spends; both hand out goods
 * through GrantGear and GrantHero. The answers carry copies of the changed state, so they are
 * filled after the changes.
 */
#include "devserver/ShopApi.h"

#include <algorithm>
#include <fstream>

#include "devserver/RequestFields.h"

namespace pallowin::devserver {

using wire::ApiError;
using wire::Json;

namespace {

constexpr int kItem = 1;
constexpr int kNormal = 0;
constexpr int kChestItemType = 2;
constexpr int kLegendary = 4;
constexpr int kShardType = 2;

// The catalogue writes a rarity by name or by number.
bool IsTopHeroRarity(const Json& rarity) {
  return rarity == Json("SuperRare") || rarity == Json(2);
}

// Any rarity other than kNormal uses the rare table; type kItem selects equipment and other types
// select characters.
const char* ChestTableKey(int type, int rarity) {
  if (type == kItem) return rarity == kNormal ? "_equipmentNormalChest" : "_equipmentRareChest";
  return rarity == kNormal ? "_characterNormalChest" : "_characterRareChest";
}

// A weighted pick among entries with a positive "_weight"; none when no entry has one.
const Json* Pick(const Json& entries, std::mt19937& random) {
  // Negative weights count as 0 here and in the loop below, so the total and the walk agree.
  double total = 0;
  for (const Json& e : entries) total += std::max(0.0, e.value("_weight", 0.0));
  if (total <= 0) return nullptr;
  double r = std::uniform_real_distribution<double>(0.0, total)(random);
  for (const Json& e : entries) {
    const double w = std::max(0.0, e.value("_weight", 0.0));
    if (w <= 0) continue;
    // The draw walks along the weights: with 1 and 3 the total is 4, and r = 2.5 passes the first,
    // becomes 1.5 and falls within the second.
    if (r < w) return &e;
    r -= w;
  }
  // Rounding in the subtractions can in principle use up the list, so callers must handle a null
  // result even when weights exist.
  return nullptr;
}

// The position in this list is the number stored as itemType, so the order must not change; the
// same goes for kStatTypes and statType.
constexpr const char* kItemTypes[] = {"Armor", "Helmet", "Necklace", "Ring", "Weapon1", "Weapon2"};
constexpr const char* kStatTypes[] = {"Attack",    "PhysicalDamage",       "SpellDamage",  "Def",
                                      "SpellDefense", "CritChance",        "CritDamage",   "MaxHP",
                                      "HpRegen",   "HealingAmplification", "ReturnDamage", "CooldownReduction",
                                      "AttackSpeed"};

// A number is passed through as it is, without a range check. A name is matched exactly, including
// case, and gives its position or the fallback.
int NameIndex(const Json& value, const auto& names, int fallback) {
  if (value.is_number_integer()) return value.get<int>();
  if (!value.is_string()) return fallback;
  for (std::size_t i = 0; i < std::size(names); ++i) {
    if (value.get<std::string>() == names[i]) return static_cast<int>(i);
  }
  return fallback;
}

// A catalogue's {"Def": 8, ...} as the stat lines of an owned item.
Json StatLines(const Json& stats) {
  Json lines = Json::array();
  if (!stats.is_object()) return lines;
  for (auto it = stats.begin(); it != stats.end(); ++it) {
    // {"Def": 8} becomes statType 3 with statValue 8.0. Unknown names and values that are not
    // numbers are left out.
    const int type = NameIndex(Json(it.key()), kStatTypes, -1);
    if (type < 0 || !it.value().is_number()) continue;
    lines.push_back({{"statType", type}, {"statValue", it.value().get<double>()}});
  }
  return lines;
}

}  // namespace

// Reads and parses the file anew on each call, so an edited asset takes effect without a restart.
// Parsing without exceptions turns a missing or broken file into a discarded value, reported as
// kNotFound. The key becomes part of a path; callers here pass fixed names.
Json ShopApi::Asset(const char* key) const {
  std::ifstream in(state_.contentDir / "assets" / (std::string(key) + ".json"));
  Json doc = Json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) throw ApiError(wire::kNotFound, std::string("No content: ") + key);
  return doc;
}

Json ShopApi::ShopInfo(const ApiCall&) {
  Json data = Json::object();
  data["currencies"] = state_.Currencies();
  for (const char* key : {"chest", "chooseCount", "pityCount", "freeChests", "dailyPacks"}) {
    data[key] = state_.shop[key];
  }
  return wire::Success(std::move(data));
}

// Translates a catalogue reward name into a currency or a rare chest. A name found in neither
// group credits nothing.
void ShopApi::CreditPackReward(const std::string& rewardType, long long amount) {
  static const std::pair<const char*, const char*> kTargets[] = {
      {"Gold", "coin"}, {"Gem", "gem"}, {"Meat", "meat"}, {"Hammer", "hammer"}, {"Energy", "energy"}};
  for (const auto& [reward, currency] : kTargets) {
    if (rewardType == reward) state_.Credit(currency, std::max(0LL, amount));
  }
  // Amounts of 0 or less stop here, so they never reach AddChest.
  if (amount <= 0) return;
  if (rewardType == "ChestEquipmentRare") state_.AddChest("item_rare_chest", kItem, 1, amount);
  if (rewardType == "ChestCharacterRare") state_.AddChest("character_rare_chest", 0, 1, amount);
}

// The pack must exist both in the player's offers and in the catalogue. Both are looked up before
// the offer is marked as taken, so a missing catalogue entry doesn't use up the day's pack.
Json ShopApi::ShopBuyPack(const ApiCall& call) {
  const std::string productId = StringField(call.input, "productId");
  Json* pack = nullptr;
  for (auto& candidate : state_.shop["dailyPacks"]) {
    if (candidate.value("packId", "") == productId) pack = &candidate;
  }
  if (pack == nullptr) throw ApiError(wire::kNotFound, "No such pack: " + productId);
  // An offer without the flag counts as already taken.
  if (!pack->value("isCanBuy", false)) throw ApiError(wire::kAlreadyDone, "The pack was already taken today");
  // Held here: `config` points into it past the loop.
  const Json packs = Asset("IAPDailysPackConfig").value("_packs", Json::array());
  const Json* config = nullptr;
  for (const Json& entry : packs) {
    if (entry.value("_iapPackageID", "") == productId) config = &entry;
  }
  if (config == nullptr) throw ApiError(wire::kNotFound, "No catalogue pack: " + productId);
  (*pack)["isCanBuy"] = false;
  for (const Json& reward : config->value("_shopRewards", Json::array())) {
    CreditPackReward(reward.value("_shopRewardID", ""), static_cast<long long>(reward.value("_amount", 0.0)));
  }
  Json data = Json::object();
  data["currencies"] = state_.Currencies();
  data["dailyPacks"] = state_.shop["dailyPacks"];
  data["energy"] = state_.Storage()["energy"];
  return wire::Success(std::move(data));
}

// The pointer leads into the player's shop state, so callers change the counter through it.
Json* ShopApi::FindChooseCount(int type) {
  for (Json& entry : state_.shop["chooseCount"]) {
    if (entry.value("type", -1) == type) return &entry;
  }
  return nullptr;
}

// Rolls one chest: picks a rate, refines it by a sub-rate if there is one, credits the result and
// adds it to `answer`. An empty table or catalogue gives nothing and raises no error.
void ShopApi::Draw(const Json& table, int type, Json& answer) {
  const Json rates = table.value("_rates", Json::array());
  const Json* rate = Pick(rates, random_);
  if (rate == nullptr) return;
  std::string key = rate->value("_key", "");
  double value = rate->value("_value", 0.0);
  const Json subRates = rate->value("_subRates", Json::array());
  if (!subRates.empty()) {
    // A sub-rate overrides only the fields it has; the outer key and value remain for the others.
    if (const Json* sub = Pick(subRates, random_)) {
      key = sub->value("_key", key);
      value = sub->value("_value", value);
    }
  }
  // Fractions are cut off, so 150.9 credits 150, and negative values become 0.
  const long long amount = std::max(0LL, static_cast<long long>(value));
  if (key == "Currency" || key == "Currency_Hammer" || key == "Currency_Meat") {
    const char* currency = key == "Currency" ? "coin" : key == "Currency_Hammer" ? "hammer" : "meat";
    state_.Credit(currency, amount);
    // Adds to the running total, since ten chests may give the same currency several times: 100
    // and then 50 are shown as 150.
    answer["receiveCurrencies"][currency] = answer["receiveCurrencies"].value(currency, 0LL) + amount;
  } else if (key == "Item" || type == kItem) {
    const Json gear = Asset("EquipmentContainer").value("ListEquipmentConfigs", Json::array());
    if (gear.empty()) return;
    const Json& entry = gear[std::uniform_int_distribution<std::size_t>(0, gear.size() - 1)(random_)];
    // For gear the rate's value is the rarity, held within 0 to 4, and not a quantity; each draw
    // gives one piece.
    answer["receiveItems"].push_back(GrantGear(entry, "item-shop-", std::clamp(static_cast<int>(value), 0, 4)));
  } else {
    // Any hero of the catalogue but the top rarity, which only the choice gives.
    Json heroes = Json::array();
    for (const Json& hero : Asset("ObjectsDatabaseOs").value("objectsData", Json::array())) {
      if (hero.is_object() && !IsTopHeroRarity(hero.value("rarity", Json()))) heroes.push_back(hero);
    }
    if (heroes.empty()) return;
    answer["receiveCharacters"].push_back(
        GrantHero(heroes[std::uniform_int_distribution<std::size_t>(0, heroes.size() - 1)(random_)]));
  }
}

Json ShopApi::ShopOpenChest(const ApiCall& call) {
  const int type = static_cast<int>(RequireInt(call.input, "chestType", 0, 1));
  const int rarity = static_cast<int>(RequireInt(call.input, "chestRarity", 0, 1));
  const long long amount = RequireInt(call.input, "amount", 1, 10);
  // The range check alone would let 2 to 9 through, for which there is neither a price nor a
  // payment rule.
  if (amount != 1 && amount != 10) throw ApiError(wire::kBadRequest, "One or ten chests at a time");
  const Json prices = Asset("ShopChestPrices").value(type == kItem ? "item" : "character", Json::object());

  Json* free = nullptr;
  for (Json& entry : state_.shop["freeChests"]) {
    if (entry.value("chestType", -1) == type && entry.value("chestRarity", -1) == rarity && entry.value("isFree", false))
      free = &entry;
  }
  Json* owned = nullptr;
  Json& inventory = state_.player["inventory"];
  if (!inventory.is_array()) inventory = Json::array();
  for (Json& item : inventory) {
    // A stack must cover the whole request: 7 owned chests don't pay for part of ten. A stack
    // emptied to 0 stays listed but no longer matches.
    if (item.value("type", -1) == kChestItemType && item.value("chestType", -1) == type &&
        item.value("chestRarity", -1) == rarity && item.value("amount", 0LL) >= amount)
      owned = &item;
  }
  // Payment is tried in a fixed order: the free chest for a single opening, then an owned stack,
  // then gems. Only one of them is charged.
  if (amount == 1 && free != nullptr) {
    (*free)["isFree"] = false;
  } else if (owned != nullptr) {
    (*owned)["amount"] = owned->value("amount", 0LL) - amount;
  } else {
    state_.Spend("gem", prices.value(amount == 1 ? "_x1Price" : "_x10Price", 0LL));
  }

  Json answer = Json::object();
  answer["receiveCurrencies"] = Json{{"coin", 0}, {"gem", 0}, {"meat", 0}, {"hammer", 0}};
  answer["receiveItems"] = Json::array();
  answer["receiveCharacters"] = Json::array();
  const Json table = Asset("ChestsConfig").value(ChestTableKey(type, rarity), Json::object());
  for (long long i = 0; i < amount; ++i) Draw(table, type, answer);

  const long long perChoice = prices.value("_maxChestToClaim", 0LL);
  if (Json* count = FindChooseCount(type)) {
    const long long before = count->value("count", 0LL);
    (*count)["count"] = before + amount;
    // Counts the multiples of perChoice passed by this opening. With a step of 50, going from 45
    // to 55 gives 55/50 - 45/50 = 1 choice. The counter itself is never reset here, and a step of
    // 0 gives no choices and avoids the division.
    if (perChoice > 0) (*count)["canOpen"] = count->value("canOpen", 0LL) + (before + amount) / perChoice - before / perChoice;
  }
  answer["currentCurrencies"] = state_.Currencies();
  answer["freeChests"] = state_.shop["freeChests"];
  answer["chooseCount"] = state_.shop["chooseCount"];
  answer["chestInInventory"] = Json::array();
  answer["pityCount"] = state_.shop["pityCount"];
  state_.changed = true;
  return wire::Success(std::move(answer));
}

// Adds one piece to the player's equipment and returns a copy for the answer. The rarity comes
// from the caller, not from the catalogue entry.
Json ShopApi::GrantGear(const Json& entry, const char* idPrefix, int rarity) {
  const Json data = entry.value("EquipmentData", Json::object());
  Json item = Json::object();
  // The counter is shared with the other grants and raised before use, so two pieces with the same
  // prefix get different ids.
  item["id"] = idPrefix + std::to_string(++state_.itemCounter);
  item["userId"] = state_.player["userId"];
  item["type"] = "equipment";
  item["amount"] = 1;
  item["configId"] = data.value("Id", "");
  item["name"] = data.value("Name", "");
  item["itemRarity"] = rarity;
  // itemType is preferred, EquipType is the substitute, and an unknown name falls back to 0, the
  // index of "Armor".
  item["itemType"] = NameIndex(data.value("itemType", data.value("EquipType", Json())), kItemTypes, 0);
  // The stat lines the item catalogue gives this piece.
  const Json catalogue = Asset("GameItemConfig").value("itemConfigs", Json::object());
  const Json stats = catalogue.is_object() ? catalogue.value(item["configId"].get<std::string>(), Json::object())
                                           : Json::object();
  item["mainStats"] = StatLines(stats.value("mainStats", Json()));
  item["subStats"] = StatLines(stats.value("subStats", Json()));
  item["level"] = 1;
  item["isEquipped"] = false;
  state_.player["equipment"].push_back(item);
  return item;
}

// Adds a hero, or a shard when the player already has it, and returns what the client should show.
Json ShopApi::GrantHero(const Json& entry) {
  const std::string name = entry.value("configID", "");
  Json& heroes = state_.player["characters"];
  if (!heroes.is_array()) heroes = Json::array();
  for (Json& hero : heroes) {
    if (hero.value("characterConfigId", "") != name) continue;
    // Owned already: it comes as one more shard of it, and is shown as a shard.
    hero["shardCount"] = hero.value("shardCount", 0LL) + 1;
    // A copy, because the answer shows this gain and not the total: a hero going from 4 to 5
    // shards is stored with 5 and shown with 1.
    Json shown = hero;
    shown["type"] = kShardType;
    shown["shardCount"] = 1;
    return shown;
  }
  // The first owned hero is the template for fields the catalogue entry doesn't supply; identity,
  // shards and stars are replaced below.
  Json hero = heroes.empty() ? Json::object() : heroes.front();
  hero["id"] = "char-choice-" + std::to_string(++state_.itemCounter);
  hero["userId"] = state_.player["userId"];
  hero["characterConfigId"] = name;
  hero["characterName"] = entry.value("ID", 0);
  hero["shardCount"] = 0;
  hero["star"] = 0;
  heroes.push_back(hero);
  return hero;
}

// Spends one earned choice on a named item or hero. The offer is checked first, and canOpen drops
// only after the grant, so a grant that throws leaves the choice available.
Json ShopApi::ShopChooseItem(const ApiCall& call) {
  const int type = static_cast<int>(RequireInt(call.input, "type", 0, 1));
  const std::string configId = StringField(call.input, "configId");
  Json* count = FindChooseCount(type);
  if (count == nullptr || count->value("canOpen", 0LL) <= 0) throw ApiError(wire::kNotEnough, "No choice to make");
  // Offered: every gear catalogue entry, or the heroes of the top rarity.
  const Json options = type == kItem ? Asset("EquipmentContainer").value("ListEquipmentConfigs", Json::array())
                                     : Asset("ObjectsDatabaseOs").value("objectsData", Json::array());
  const auto it = std::find_if(options.begin(), options.end(), [&](const Json& e) {
    if (type == kItem) return e.value("EquipmentData", Json::object()).value("Id", "") == configId;
    return e.value("configID", "") == configId && IsTopHeroRarity(e.value("rarity", Json()));
  });
  // An entry without an id would match an empty configId through the "" default, so an empty one
  // is refused outright.
  if (configId.empty() || it == options.end()) throw ApiError(wire::kBadRequest, "Not offered: " + configId);
  if (type == kItem) {
    // Chosen gear gets rarity 4, the upper end of the range that Draw allows.
    GrantGear(*it, "item-choice-", kLegendary);
  } else {
    GrantHero(*it);
  }
  (*count)["canOpen"] = count->value("canOpen", 0LL) - 1;
  state_.changed = true;
  return wire::Success(Json("ok"));
}

}  // namespace pallowin::devserver
