/*
 * Answers the gear and star requests by editing the player's JSON document in place. A worn item
 * is recorded twice: in the equipment list (isEquipped, heroSlot) and as an entry in the hero
 * slot's itemSlots map, so equipping, upgrading and dismantling have to touch both. Star-up and
 * star-down take their prices from recipe tables read on first use, and copy the new star into the
 * hero slots. Refusals are thrown as ApiError; a change that goes through sets state_.changed.
 */
#include "devserver/EquipApi.h"

#include "devserver/Fixtures.h"
#include "devserver/RequestFields.h"

#include <algorithm>
#include <array>
#include <string>

namespace pallowin::devserver {

using wire::ApiError;
using wire::Json;

namespace {

// The index is an item's itemType and the string is its key in itemSlots, so itemType 4 is stored
// under "Weapon1". Reordering the list would move gear between keys, and it also sets the order in
// which UpgradeAllSlots spends.
constexpr std::array<const char*, 6> kKinds = {"Armor", "Helmet", "Necklace", "Ring", "Weapon1", "Weapon2"};
// Star-up is refused from this star on, so the last raise goes from 13 to 14.
constexpr int kMaxStar = 14;
// The `type` of a hero record. Records of another type can serve as star-up materials.
constexpr int kCharacter = 1;

bool HoldsHero(const Json& slot) { return !slot.value("userCharacterId", "").empty(); }

// A missing itemType gives -1, which is no index into kKinds: check the range before indexing with
// it.
int KindOf(const Json& item) { return item.value("itemType", -1); }

// A worn entry names an item only with a config id (an empty entry may still stand in the map).
bool Filled(const Json& entry) {
  return entry.is_object() && entry.contains("configId") && entry["configId"].is_string() &&
         !entry["configId"].get<std::string>().empty();
}

// A snapshot, not a link: level and rarity are copied, so the entry has to be rebuilt whenever the
// item's level changes, as TryUpgrade does.
Json WornEntry(const Json& item) {
  return {{"userItemId", item["id"]},
          {"configId", item.value("configId", "")},
          {"slotItemLevel", item.value("level", 0)},
          {"rarity", item.value("itemRarity", 0)}};
}

// Turns a missing or null map into an empty object so that callers can index it at once. This
// writes to the slot it is given, even when the caller only wants to read.
Json& SlotGear(Json& slot) {
  if (!slot["itemSlots"].is_object()) slot["itemSlots"] = Json::object();
  return slot["itemSlots"];
}

}  // namespace

void EquipApi::SeedGear(Json& player, const Json& seed) {
  if (!seed.is_object()) return;
  if (seed.contains("equipment") && seed["equipment"].is_array()) {
    player["equipment"] = seed["equipment"];
    Json& slots = player["dataStorage"]["heroSlots"];
    // The equipment list was replaced whole, so the old worn entries would name items that are
    // gone. They are cleared and rebuilt from the new items' own isEquipped and heroSlot.
    for (Json& slot : slots) slot["itemSlots"] = Json::object();
    for (const Json& item : player["equipment"]) {
      const int kind = KindOf(item);
      if (!item.value("isEquipped", false) || !item["heroSlot"].is_number_integer() || kind < 0 ||
          kind >= static_cast<int>(kKinds.size()))
        continue;
      for (Json& slot : slots)
        if (slot.value("slotNumber", -1) == item["heroSlot"].get<int>()) slot["itemSlots"][kKinds[kind]] = WornEntry(item);
    }
  }
  // Sets counts by character id; a character without an entry keeps its own. This runs before the
  // seed's extra records are appended, so those keep the shardCount they came with.
  if (seed.contains("shardCounts") && seed["shardCounts"].is_object()) {
    for (Json& c : player["characters"]) {
      const std::string id = c.value("id", "");
      if (seed["shardCounts"].contains(id)) c["shardCount"] = seed["shardCounts"][id];
    }
  }
  if (seed.contains("characters") && seed["characters"].is_array())
    for (const Json& c : seed["characters"]) player["characters"].push_back(c);
}

// The reference points into the equipment list and is good only until an item is added to or
// erased from it.
Json& EquipApi::ItemById(const std::string& id) {
  for (Json& item : state_.player["equipment"])
    if (item.value("id", "") == id) return item;
  throw ApiError(wire::kNotFound, "Item not owned: " + id);
}

// The item's type must be 0 to 5, because kKinds is indexed here without a check. EquipItem
// ensures it by comparing the type with the requested kind, QuickEquipItem by choosing items with
// its loop index.
std::vector<int> EquipApi::PutOn(Json& item, int slotNumber) {
  // The target comes first, then the old wearer if it differs: moving an item from slot 2 to slot
  // 0 returns {0, 2}, putting it on slot 0 again returns {0}.
  std::vector<int> changed{slotNumber};
  const int kind = KindOf(item);
  const char* kindName = kKinds[static_cast<std::size_t>(kind)];
  // Off its old wearer.
  if (item.value("isEquipped", false) && item["heroSlot"].is_number_integer()) {
    const int old = item["heroSlot"].get<int>();
    if (old != slotNumber) {
      for (Json& slot : state_.Storage()["heroSlots"]) {
        if (slot.value("slotNumber", -1) != old) continue;
        SlotGear(slot).erase(kindName);
        changed.push_back(old);
      }
    }
  }
  Json& target = state_.SlotByNumber(slotNumber);
  Json& gear = SlotGear(target);
  // The slot's old item of that kind comes off.
  if (gear.contains(kindName) && gear[kindName].is_object()) {
    const std::string oldId = gear[kindName].value("userItemId", "");
    for (Json& other : state_.player["equipment"]) {
      // When the item is put on the slot it already occupies, the entry names the item itself,
      // which must not be released.
      if (other.value("id", "") != oldId || other.value("id", "") == item.value("id", "")) continue;
      other["isEquipped"] = false;
      other["heroSlot"] = nullptr;
    }
  }
  gear[kindName] = WornEntry(item);
  item["isEquipped"] = true;
  item["heroSlot"] = slotNumber;
  state_.changed = true;
  return changed;
}

Json EquipApi::EquipSlotsAnswer(const std::vector<int>& slotNumbers) {
  Json data = Json::array();
  for (int number : slotNumbers) {
    // A copy, so that renaming the fields for the answer (configId to itemConfigId, slotItemLevel
    // to level) leaves the stored slot as it is.
    Json slot = state_.SlotByNumber(number);
    Json gear = Json::object();
    for (const auto& [kind, worn] : SlotGear(slot).items()) {
      if (!Filled(worn)) continue;
      gear[kind] = {{"userItemId", worn.value("userItemId", "")},
                    {"itemConfigId", worn.value("configId", "")},
                    {"level", worn.value("slotItemLevel", 0)},
                    {"rarity", worn.value("rarity", 0)}};
    }
    slot["itemSlots"] = gear;
    data.push_back(std::move(slot));
  }
  return data;
}

Json EquipApi::EquipItem(const ApiCall& call) {
  Json& item = ItemById(StringField(call.input, "userItemId"));
  const int slotNumber = static_cast<int>(RequireInt(call.input, "heroSlotNumber", 0, 3));
  const int kind = static_cast<int>(RequireInt(call.input, "itemSlotEnum", 0, 5));
  // The client names the kind, but the item's own type decides; a mismatch is refused before
  // anything moves.
  if (KindOf(item) != kind) throw ApiError(wire::kBadRequest, "The item does not fit that equipment slot");
  if (!HoldsHero(state_.SlotByNumber(slotNumber))) throw ApiError(wire::kBadRequest, "The slot holds no hero");
  return wire::Success(EquipSlotsAnswer(PutOn(item, slotNumber)));
}

// Fills only the kinds the slot lacks and never swaps worn gear. Items are taken in list order
// with no comparison of level or rarity, and a kind without a free item stays empty. The answer
// holds all hero slots in their stored form, unlike EquipItem's.
Json EquipApi::QuickEquipItem(const ApiCall& call) {
  const int slotNumber = static_cast<int>(RequireInt(call.input, "slotIndex", 0, 3));
  if (!HoldsHero(state_.SlotByNumber(slotNumber))) throw ApiError(wire::kBadRequest, "The slot holds no hero");
  for (int kind = 0; kind < static_cast<int>(kKinds.size()); ++kind) {
    const Json& gear = SlotGear(state_.SlotByNumber(slotNumber));
    if (gear.contains(kKinds[kind]) && Filled(gear[kKinds[kind]])) continue;
    // The first free item of the kind; items worn by other heroes stay where they are.
    for (Json& item : state_.player["equipment"]) {
      if (KindOf(item) != kind || item.value("isEquipped", false)) continue;
      PutOn(item, slotNumber);
      break;
    }
  }
  return wire::Success(state_.Storage()["heroSlots"]);
}

bool EquipApi::TryUpgrade(Json& item) {
  const long long level = item.value("level", 0LL);
  const long long cost = ItemUpgradeCost(level);
  // Both currencies are tested before either is spent, so a refusal costs nothing. An item at
  // level 3 needs 50 * 3 + 50 = 200 coin and 200 hammer to reach level 4.
  if (state_.Currencies().value("coin", 0LL) < cost || state_.Currencies().value("hammer", 0LL) < cost) return false;
  state_.Spend("coin", cost);
  state_.Spend("hammer", cost);
  item["level"] = level + 1;
  // The worn entry carries its own copy of the level, which would otherwise still show the old
  // one.
  if (item.value("isEquipped", false) && item["heroSlot"].is_number_integer()) {
    Json& gear = SlotGear(state_.SlotByNumber(item["heroSlot"].get<int>()));
    const int kind = KindOf(item);
    if (kind >= 0 && kind < static_cast<int>(kKinds.size())) gear[kKinds[kind]] = WornEntry(item);
  }
  state_.changed = true;
  return true;
}

// Copies the wallet and slots as they stand, so call it after the change has been made.
Json EquipApi::UpgradeAnswer() {
  Json data = Json::object();
  data["currencies"] = state_.Currencies();
  data["heroSlot"] = state_.Storage()["heroSlots"];
  return data;
}

Json EquipApi::UpgradeItem(const ApiCall& call) {
  Json& item = ItemById(StringField(call.input, "userItemId"));
  if (!TryUpgrade(item)) throw ApiError(wire::kNotEnough, "Not enough coin or hammer");
  Json data = UpgradeAnswer();
  data["item"] = item;
  return wire::Success(std::move(data));
}

Json EquipApi::UpgradeAllSlots(const ApiCall& call) {
  const int slotNumber = static_cast<int>(RequireInt(call.input, "slotIndex", 0, 3));
  Json upgraded = Json::array();
  bool worn = false;
  // In equipment-slot order, each worn item once, while the wallet lasts.
  for (const char* kind : kKinds) {
    const Json gear = SlotGear(state_.SlotByNumber(slotNumber));
    if (!gear.contains(kind) || !Filled(gear[kind])) continue;
    worn = true;
    Json& item = ItemById(gear[kind].value("userItemId", ""));
    // Stops at the first item that cannot be paid for, even if a later one is cheaper. With 120 of
    // each currency, Armor at level 0 takes 50; Helmet at level 1 needs 100 of the remaining 70,
    // so a Necklace at level 0 is not tried. What was raised until then still counts as success.
    if (!TryUpgrade(item)) break;
    upgraded.push_back(item);
  }
  if (!worn) throw ApiError(wire::kBadRequest, "The slot wears no gear");
  if (upgraded.empty()) throw ApiError(wire::kNotEnough, "Not enough coin or hammer");
  Json data = UpgradeAnswer();
  data["items"] = std::move(upgraded);
  return wire::Success(std::move(data));
}

Json EquipApi::Disintegrate(const ApiCall& call) {
  const std::string id = StringField(call.input, "userItemId");
  const long long amount = RequireInt(call.input, "amount", 1, 1);
  (void)amount;
  Json& item = ItemById(id);
  // Read now, because `item` refers into the list and is no longer valid after the erase below,
  // while the reward depends on the level.
  const long long level = item.value("level", 0LL);
  if (item.value("isEquipped", false) && item["heroSlot"].is_number_integer()) {
    const int kind = KindOf(item);
    if (kind >= 0 && kind < static_cast<int>(kKinds.size()))
      SlotGear(state_.SlotByNumber(item["heroSlot"].get<int>())).erase(kKinds[kind]);
  }
  Json& list = state_.player["equipment"];
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Json& i) { return i.value("id", "") == id; }),
             list.end());
  // An item at level 3 pays back 10 * (3 + 1) = 40 hammers.
  state_.Credit("hammer", DisintegrateReward(level));
  state_.changed = true;
  return wire::Success(UpgradeAnswer());
}

// A null cache means not loaded yet. A missing file or list leaves an empty array, which is kept
// too, so the disk is not asked again and Recipe finds no row. The cache is picked by `asset`
// alone; `list` matters only on the first load.
const Json& EquipApi::StarTable(const char* asset, const char* list) {
  Json& cache = std::string(asset) == "StarUpData" ? starUp_ : starDown_;
  if (cache.is_null()) {
    const auto file = state_.contentDir / "assets" / (std::string(asset) + ".json");
    cache = Json::array();
    if (std::filesystem::exists(file)) {
      const Json doc = ReadJsonFile(file);
      if (doc.contains(list) && doc[list].is_array()) cache = doc[list];
    }
  }
  return cache;
}

namespace {

// The pointer leads into the array, so it must not be used after records are added or erased.
Json* CharacterById(Json& characters, const std::string& id) {
  for (Json& c : characters)
    if (c.value("id", "") == id) return &c;
  return nullptr;
}

const Json* Recipe(const Json& table, const char* key, int star) {
  for (const Json& row : table)
    if (row.value(key, -1) == star) return &row;
  return nullptr;
}

// A material that the recipe does not name counts as 0, which means that none is required.
int Amount(const Json& recipe, const char* material) {
  return recipe.contains(material) && recipe[material].is_object() ? recipe[material].value("amount", 0) : 0;
}

int MaterialStar(const Json& recipe, const char* material) {
  return recipe.contains(material) && recipe[material].is_object() ? recipe[material].value("starLevel", 0) : 0;
}

}  // namespace

Json EquipApi::UpgradeStar(const ApiCall& call) {
  Json& characters = state_.player["characters"];
  const std::string heroId = StringField(call.input, "userCharacterId");
  Json* hero = CharacterById(characters, heroId);
  if (hero == nullptr) throw ApiError(wire::kNotFound, "Hero not owned: " + heroId);
  if (hero->value("type", 0) != kCharacter) throw ApiError(wire::kBadRequest, "Only a hero can be starred up");
  const int star = hero->value("star", 0);
  if (star >= kMaxStar) throw ApiError(wire::kBadRequest, "The hero is at the top star");
  const Json* recipe = Recipe(StarTable("StarUpData", "starUpFormulars"), "starLevelCurrent", star);
  if (recipe == nullptr) throw ApiError(wire::kBadRequest, "No star-up recipe for star " + std::to_string(star));
  const int copies = Amount(*recipe, "starUpCopyMaterial");
  const int randoms = Amount(*recipe, "starUpRandomMaterial");
  const int randomStar = MaterialStar(*recipe, "starUpRandomMaterial");

  // The conditional yields a temporary that the reference keeps alive. A missing field becomes
  // null and fails the array test below.
  const Json& resources = call.input.contains("resources") ? call.input["resources"] : Json();
  if (!resources.is_array()) throw ApiError(wire::kBadRequest, "Expected resources");
  std::size_t next = 0;
  if (copies > 0) {
    if (resources.empty() || StringField(resources[0], "userCharacterId") != heroId ||
        RequireInt(resources[0], "amount", 0, 1 << 30) != copies)
      throw ApiError(wire::kBadRequest, "The first resource must be the hero's copies");
    // One shard stands for the hero itself and cannot be spent: with copies = 2, a shardCount of 3
    // passes and leaves 1, while 2 is refused.
    if (hero->value("shardCount", 0) - 1 < copies) throw ApiError(wire::kNotEnough, "Not enough copies");
    next = 1;
  }
  // Checked whole before anything is spent: each record at most as often as its shards allow.
  std::vector<std::pair<std::string, int>> uses;
  int picked = 0;
  for (std::size_t i = next; i < resources.size(); ++i) {
    const std::string id = StringField(resources[i], "userCharacterId");
    const int amount = static_cast<int>(RequireInt(resources[i], "amount", 1, 1));
    Json* material = CharacterById(characters, id);
    if (material == nullptr || id == heroId) throw ApiError(wire::kBadRequest, "Not a material: " + id);
    if (material->value("type", 0) == kCharacter || material->value("star", 0) != randomStar)
      throw ApiError(wire::kBadRequest, "Not a material of that star: " + id);
    auto use = std::find_if(uses.begin(), uses.end(), [&](const auto& u) { return u.first == id; });
    if (use == uses.end()) use = uses.insert(uses.end(), {id, 0});
    use->second += amount;
    // A record may be listed several times, one use per entry: with shardCount 3 a fourth entry is
    // refused. A record with shardCount 0 still counts as one use.
    if (use->second > std::max(1, material->value("shardCount", 0)))
      throw ApiError(wire::kBadRequest, "Material used more often than owned: " + id);
    picked += amount;
  }
  if (picked != randoms) throw ApiError(wire::kBadRequest, "Wrong number of materials");

  if (copies > 0) (*hero)["shardCount"] = hero->value("shardCount", 0) - copies;
  (*hero)["star"] = star + 1;
  for (const auto& [id, used] : uses) {
    Json* material = CharacterById(characters, id);
    (*material)["shardCount"] = material->value("shardCount", 0) - used;
  }
  // Must come after the last use of `hero` and the other pointers, since erasing shifts the
  // records. The test is <= 0 because a record with shardCount 0 that was used once now stands at
  // -1. Heroes stay whatever their count.
  characters.erase(std::remove_if(characters.begin(), characters.end(),
                                  [](const Json& c) { return c.value("type", 0) != kCharacter && c.value("shardCount", 0) <= 0; }),
                   characters.end());
  // Each hero slot keeps its own copy of the star, so the slots holding this hero are updated as
  // well.
  for (Json& slot : state_.Storage()["heroSlots"])
    if (slot.value("userCharacterId", "") == heroId) slot["star"] = star + 1;
  state_.changed = true;
  return wire::Success(Json{{"heroSlot", state_.Storage()["heroSlots"]}, {"character", characters}});
}

Json EquipApi::DowngradeStar(const ApiCall& call) {
  Json& characters = state_.player["characters"];
  const std::string heroId = StringField(call.input, "userCharacterId");
  Json* hero = CharacterById(characters, heroId);
  if (hero == nullptr) throw ApiError(wire::kNotFound, "Hero not owned: " + heroId);
  const int star = hero->value("star", 0);
  if (hero->value("type", 0) != kCharacter || star <= 0) throw ApiError(wire::kBadRequest, "No star to take back");
  // The row is looked up by the star being given up, not the one reached: going from 5 to 4 uses
  // the row with starLevel 5.
  const Json* recipe = Recipe(StarTable("StarDownData", "starDownFormulars"), "starLevel", star);
  if (recipe == nullptr) throw ApiError(wire::kBadRequest, "No star-down recipe for star " + std::to_string(star));
  (*hero)["star"] = star - 1;
  (*hero)["shardCount"] = hero->value("shardCount", 0) + Amount(*recipe, "starDownCopyMaterial");
  const int universal = Amount(*recipe, "starDownUniversalMaterial");
  if (universal > 0) {
    Json& inventory = state_.player["inventory"];
    if (!inventory.is_array()) inventory = Json::array();
    // A coin item serves as the template, then its type and config id are overwritten. With a
    // starLevel of 5 in the recipe the id becomes "universal_shard_5". Each star-down appends a
    // new record instead of adding to an earlier one.
    Json fragment = state_.CurrencyItem("coin", universal);
    fragment["type"] = 4;
    fragment["configId"] = "universal_shard_" + std::to_string(MaterialStar(*recipe, "starDownUniversalMaterial"));
    inventory.push_back(std::move(fragment));
  }
  for (Json& slot : state_.Storage()["heroSlots"])
    if (slot.value("userCharacterId", "") == heroId) slot["star"] = star - 1;
  state_.changed = true;
  return wire::Success(Json{{"heroSlot", state_.Storage()["heroSlots"]}, {"character", characters}});
}

}  // namespace pallowin::devserver
