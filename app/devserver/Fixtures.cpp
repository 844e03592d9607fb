/*
 * Loads the server's JSON fixtures and checks their shape, so that a bad file stops the start with
 * a message naming the file and key instead of failing inside a request. Fixtures::Load reads each
 * document, merges the new-player patch where one applies and only then runs the matching check.
 * Besides the documents in use it keeps a newcomer's player and shop. A fault is thrown as
 * DevServerError, and the first one found ends the load.
 */
#include "devserver/Fixtures.h"

#include "devserver/DevServer.h"

#include <fstream>
#include <sstream>

namespace pallowin::devserver {
namespace {

using wire::Json;

// Being noreturn, it lets the checks go on after a failed test without a return of their own.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw DevServerError(where + ": " + what);
}

// Returns a reference into `parent`, so nested checks can continue from it without copying; it
// lives only as long as `parent` does.
const Json& Require(const Json& parent, const char* key, Json::value_t type, const std::string& where) {
  auto it = parent.find(key);
  if (it == parent.end()) Fail(where, std::string("missing key \"") + key + "\"");
  // Integers need their own test because the parser stores 5 as unsigned and -5 as signed, and
  // comparing types directly would refuse one of them. A float key also accepts whole numbers.
  const bool ok = type == Json::value_t::number_integer ? it->is_number_integer()
                  : type == Json::value_t::number_float ? it->is_number()
                                                         : it->type() == type;
  if (!ok) Fail(where, std::string("key \"") + key + "\" has the wrong type");
  return *it;
}

void RequireInt32(const Json& parent, const char* key, const std::string& where) {
  const Json& value = Require(parent, key, Json::value_t::number_integer, where);
  const auto n = value.get<long long>();
  // The handlers read many of these numbers as int, where a value such as 3000000000 would not
  // survive.
  if (n < INT32_MIN || n > INT32_MAX) Fail(where, std::string("key \"") + key + "\" does not fit a 32-bit integer");
}

}  // namespace

// Guards what the handlers index without asking, such as dataStorage.heroSlots and profile. Keys
// not listed here are not checked, so code that reads them needs a default.
void CheckPlayerDocument(const Json& player, const std::string& where) {
  if (!player.is_object()) Fail(where, "must be a JSON object");
  Require(player, "userId", Json::value_t::string, where);
  Require(player, "profile", Json::value_t::object, where);
  const Json& storage = Require(player, "dataStorage", Json::value_t::object, where);
  const Json& currencies = Require(storage, "currencies", Json::value_t::object, where + " dataStorage");
  for (const char* key : {"coin", "gem", "meat", "hammer"}) RequireInt32(currencies, key, where + " currencies");
  const Json& slots = Require(storage, "heroSlots", Json::value_t::array, where + " dataStorage");
  for (const Json& slot : slots) {
    if (!slot.is_object()) Fail(where, "every hero slot must be an object");
    RequireInt32(slot, "slotNumber", where + " heroSlots");
    Require(slot, "characterName", Json::value_t::string, where + " heroSlots");
  }
  for (const char* key : {"journeyLevel", "energy", "maxEnergy", "numberPlayGame"}) {
    RequireInt32(storage, key, where + " dataStorage");
  }
  for (const char* key : {"characters", "equipment", "inventory"}) {
    for (const Json& entry : Require(player, key, Json::value_t::array, where)) {
      if (!entry.is_object()) Fail(where, std::string("every entry of \"") + key + "\" must be an object");
      // Items and characters are looked up by this id in every gear and star request.
      Require(entry, "id", Json::value_t::string, where + " " + key);
    }
  }
  const Json& talent = Require(player, "talent", Json::value_t::object, where);
  Require(talent, "userTalent", Json::value_t::object, where + " talent");
  Require(talent, "nextStatsPrice", Json::value_t::array, where + " talent");
  Require(player, "wallet", Json::value_t::object, where);
}

namespace {

void CheckInit(const Json& init, const std::string& where) {
  if (!init.is_object()) Fail(where, "must be a JSON object");
  Require(init, "config", Json::value_t::object, where);
  for (const Json& event : Require(init, "eventSystem", Json::value_t::array, where)) {
    if (!event.is_object()) Fail(where, "every event must be an object");
    Require(event, "eventId", Json::value_t::string, where + " eventSystem");
    const Json& data = Require(event, "data", Json::value_t::object, where + " eventSystem");
    // Only this event gets a closer check, because it is the only one whose reward can be claimed;
    // the claim reads these three fields.
    if (event["eventId"] == "event_sevenday") {
      RequireInt32(data, "dayToClaim", where + " event_sevenday");
      Require(data, "claimedDays", Json::value_t::object, where + " event_sevenday");
      Require(data, "reward", Json::value_t::array, where + " event_sevenday");
    }
  }
}

// Checks only that the five lists are there; their entries are not looked at.
void CheckShop(const Json& shop, const std::string& where) {
  if (!shop.is_object()) Fail(where, "must be a JSON object");
  for (const char* key : {"chest", "chooseCount", "pityCount", "freeChests", "dailyPacks"}) {
    Require(shop, key, Json::value_t::array, where);
  }
}

void CheckLeaderboard(const Json& board, const std::string& where) {
  if (!board.is_object()) Fail(where, "must be a JSON object");
  Require(board, "leaderBoardId", Json::value_t::string, where);
  Require(board, "seasonId", Json::value_t::string, where);
  for (const Json& row : Require(board, "rows", Json::value_t::array, where)) {
    if (!row.is_object()) Fail(where, "every row must be an object");
    Require(row, "userId", Json::value_t::string, where + " rows");
    // The leaderboard sorts its rows by this number, read as an int.
    RequireInt32(row, "leaderBoardPoints", where + " rows");
  }
}

}  // namespace

Json ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DevServerError(file.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, a syntax error gives a discarded value, which is turned into an error
  // that names the file. An empty file ends there too.
  Json doc = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) throw DevServerError(file.string() + ": is not valid JSON");
  return doc;
}

void CheckJourneyDocument(const Json& doc, const std::string& where) {
  if (!doc.is_object()) Fail(where, "must be a JSON object");
  for (const Json& day : Require(doc, "days", Json::value_t::array, where)) {
    if (!day.is_object()) Fail(where, "every day must be an object");
    const auto type = day.find("type");
    if (type == day.end() || !(type->is_number_integer() || type->is_string())) {
      Fail(where, "every day needs a \"type\" (number or name)");
    }
    // The data may be absent or null; only another kind of value is refused.
    if (day.contains("data") && !day["data"].is_object() && !day["data"].is_null()) {
      Fail(where, "a day's \"data\" must be an object");
    }
  }
}

Fixtures Fixtures::Load(const std::filesystem::path& dir, bool newPlayer) {
  if (!std::filesystem::is_directory(dir)) throw DevServerError(dir.string() + ": fixtures folder not found");
  // Stays empty unless a new player is asked for, so the loader below then finds no key to merge.
  Json patch = Json::object();
  if (newPlayer) {
    const auto file = dir / "new-player.json";
    patch = ReadJsonFile(file);
    if (!patch.is_object()) Fail(file.string(), "must be a JSON object");
    for (const char* key : {"player", "shop"})
      if (patch.contains(key) && !patch[key].is_object()) Fail(file.string(), std::string("\"") + key + "\" must be an object");
  }
  Fixtures f;
  auto load = [&](const char* name, Json& into, void (*check)(const Json&, const std::string&),
                  const char* patchKey = nullptr) {
    const auto file = dir / name;
    into = ReadJsonFile(file);
    std::string where = file.string();
    if (patchKey != nullptr && patch.contains(patchKey)) {
      // A merge patch goes into objects key by key, replaces arrays whole and removes a key whose
      // patch value is null. A patch holding only dataStorage.currencies.coin changes the coin and
      // leaves the gems alone. The check has to follow, since a null in the patch can take away a
      // required key.
      into.merge_patch(patch[patchKey]);
      where += " with new-player.json";
    }
    check(into, where);
  };
  load("player.json", f.player, CheckPlayerDocument, "player");
  load("init.json", f.init, CheckInit);
  load("shop.json", f.shop, CheckShop, "shop");
  load("leaderboard.json", f.leaderboard, CheckLeaderboard);
  load("journey.json", f.journey, CheckJourneyDocument);
  load("api-configs.json", f.apiConfigs, [](const Json& doc, const std::string& where) {
    if (!doc.is_object() || !doc.contains("apiConfigs") || !doc["apiConfigs"].is_array()) {
      Fail(where, "must be an object with an \"apiConfigs\" list");
    }
  });
  // With newPlayer set, the patch is already merged into these two and the copies are final.
  f.newcomerPlayer = f.player;
  f.newcomerShop = f.shop;
  // For a returning player the patch goes into the newcomer copies only, leaving f.player and
  // f.shop as loaded. The merged copies are checked again, because the earlier checks saw them
  // unpatched.
  if (!newPlayer && std::filesystem::exists(dir / "new-player.json")) {
    const auto file = dir / "new-player.json";
    const Json seed = ReadJsonFile(file);
    if (!seed.is_object()) Fail(file.string(), "must be a JSON object");
    if (seed.contains("player")) f.newcomerPlayer.merge_patch(seed["player"]);
    if (seed.contains("shop")) f.newcomerShop.merge_patch(seed["shop"]);
    CheckPlayerDocument(f.newcomerPlayer, (dir / "player.json").string() + " with new-player.json");
    CheckShop(f.newcomerShop, (dir / "shop.json").string() + " with new-player.json");
  }
  // The gear file is optional. An empty object has none of the keys that EquipApi::SeedGear looks
  // for, so laying it over a player changes nothing.
  f.gear = Json::object();
  if (std::filesystem::exists(dir / "gear.json")) {
    load("gear.json", f.gear, [](const Json& doc, const std::string& where) {
      if (!doc.is_object()) Fail(where, "must be a JSON object");
      if (doc.contains("equipment") && !doc["equipment"].is_array()) Fail(where, "\"equipment\" must be a list");
      if (doc.contains("characters") && !doc["characters"].is_array()) Fail(where, "\"characters\" must be a list");
    });
  }
  return f;
}

}  // namespace pallowin::devserver
