#pragma once

#include "devserver/Wire.h"

#include <filesystem>
#include <string>

namespace pallowin::devserver {

// The seed of a new player and the server's fixed data, read from the fixtures folder and checked before use.
struct Fixtures {
  wire::Json player;       // player.json: userId, profile, dataStorage, characters, equipment, inventory, talent, wallet
  wire::Json init;         // init.json: config and eventSystem of the game/init reply
  wire::Json shop;         // shop.json: GetInfoShopData without its currencies
  wire::Json leaderboard;  // leaderboard.json: leaderBoardId, seasonId, rows
  wire::Json journey;      // journey.json: the journey played when the content has none
  wire::Json apiConfigs;   // api-configs.json: the typed request table used when the content has none
  wire::Json gear;         // gear.json (optional): the new player's gear, shard counts and extra shard records
  // The seed of a registered account's own player and shop: player.json and shop.json with new-player.json
  // applied (as they are without it when the folder has none), whatever `newPlayer` says.
  wire::Json newcomerPlayer;
  wire::Json newcomerShop;

  // Throws DevServerError naming the file and the fault. With `newPlayer`, new-player.json (a JSON merge patch
  // with the members "player" and "shop") is applied to player.json and shop.json before they are checked.
  static Fixtures Load(const std::filesystem::path& dir, bool newPlayer = false);
};

// Reads a JSON file; throws DevServerError naming the file when it is missing or not JSON.
wire::Json ReadJsonFile(const std::filesystem::path& file);

// Checks the player record of player.json and of the state file; throws DevServerError with `where`.
void CheckPlayerDocument(const wire::Json& player, const std::string& where);

// Checks a journey configuration document (journey_name, monster_strength_rate, days with type and data);
// throws DevServerError with `where` in the message.
void CheckJourneyDocument(const wire::Json& doc, const std::string& where);

}  // namespace pallowin::devserver
