/*
 * Describes what the path-table client receives: an envelope with code, message and data, and the
 * payloads that go into it. The sign-in download in UserDataLoader parses replies into these types
 * and copies their members into the stored player state. Optional members keep "not sent" apart
 * from "sent as zero or empty", and the loader branches on that difference. The aliases only fix
 * the payload type of ServerDataCallback, so a rule about the envelope applies to all of them.
 */
#pragma once
// The path-table client's reply envelopes and the player's server-side state.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/Records/ConfigRecords.h"
#include "backend/Records/CurrenciesWrapper.h"
#include "backend/Records/EventRecords.h"
#include "backend/Records/HeroSlotRecords.h"
#include "combat/Stats/Stats.h"
#include "engine/json/Json.h"
#include "foundation/Data/PlayerDungeon.h"
#include "foundation/Data/PlayerRecords.h"
#include "items/ItemConfigWrapper.h"
#include "items/ServerItem.h"

// The generic envelope {code, message, data}; 20000 is success.
template <class T>
struct GenericServerCallback {
  // Starts at 0, which is not the success code, so an envelope that was never filled does not pass
  // for a success.
  int code = 0;
  std::string message;
  // Value-initialised, so a payload of plain numbers reads as zero when nothing was parsed into
  // it.
  T data{};
  ENGINE_JSON_INTRUSIVE(GenericServerCallback, code, message, data)
};

// The same envelope whose data may be absent or null (a refusal carries none).
template <class T>
struct ServerDataCallback {
  int code = 0;
  std::string message;
  // Test this as well as code before dereferencing: a reply can report success and still have no
  // data.
  std::optional<T> data;
  ENGINE_JSON_INTRUSIVE(ServerDataCallback, code, message, data)
};

struct UserProfileWrapper {
  std::string email;
  std::string displayName;
  std::string avatarId;  // a CharacterName member name
  int32_t role = 0;
  int32_t status = 0;
};
ENGINE_JSON(UserProfileWrapper, email, displayName, avatarId, role, status)

struct OfferWrapper {
  std::string id;
  std::string userId;
  std::string offerId;
  int32_t offerType = 0;
  std::string endTime;
  bool purchased = false;
  std::string purchasedTime;
};
ENGINE_JSON(OfferWrapper, id, userId, offerId, offerType, endTime, purchased, purchasedTime)

// The player's state on the server.
struct PlayerDataWrapper {
  // When this is none, the loader logs an error and keeps the balances it already has.
  std::optional<CurrenciesWrapper> currencies;
  std::vector<OrvaneTeam::PlayerItems> items;
  std::vector<HeroSlotWrapper> heroSlots;
  std::vector<OfferWrapper> offers;
  // Kept as text here. The loader reads it as UTC, and empty text leaves the saved time unchanged.
  std::string lastOnlineTime;
  bool isOnMusic = false;
  int32_t journeyLevel = 0;
  int32_t energy = 0;
  int64_t power = 0;
  int32_t bonusMaxEnergy = 0;
  // Kept as text like lastOnlineTime, but the loader reads this one in local time, so the two must
  // not share a reader.
  std::string lastEnergyUpdate;
  int32_t numberPlayGame = 0;
  std::string currentPlayerMap;
  int32_t session = 0;
  // When the reply leaves this out, the loader sets the stored quests to null and does not keep
  // the old ones.
  std::optional<OrvaneTeam::QuestsProgress> quests;
  std::optional<UserStateOfflineReward> userStateOfflineReward;
  std::optional<OrvaneTeam::PlayerDungeon> userDungeonData;
  // The loader does not copy this member; the stored userItems come from the inventory reply.
  std::vector<OrvaneTeam::ServerItem> userItems;
  // When absent, the loader stores a tutorial record with an empty done list, so the stored
  // pointer is not null afterwards.
  std::optional<OrvaneTeam::PlayerTutorial> tutorial;
  int32_t maxEnergy = 0;
};
ENGINE_JSON(PlayerDataWrapper, currencies, items, heroSlots, offers, lastOnlineTime, isOnMusic, journeyLevel, energy,
            power, bonusMaxEnergy, lastEnergyUpdate, numberPlayGame, currentPlayerMap, session, quests,
            userStateOfflineReward, userDungeonData, userItems, tutorial, maxEnergy)

// The `data` of "api/pallowin/game/user"; a reply without `dataStorage` is a failed download.
struct UserDataWrapper {
  // This is the id the loader writes into the profile, even when profile below is none.
  std::string userId;
  std::optional<UserProfileWrapper> profile;
  std::optional<PlayerDataWrapper> dataStorage;
};
ENGINE_JSON(UserDataWrapper, userId, profile, dataStorage)

// The `data` of "api/pallowin/game/init".
struct InitDataWrapper {
  std::optional<InitUserConfigWrapper> config;
  std::optional<UserDataWrapper> userData;
  std::vector<OrvaneTeam::EventData> eventSystem;
};
ENGINE_JSON(InitDataWrapper, config, userData, eventSystem)

using MessageInitUserDataCallback = ServerDataCallback<InitDataWrapper>;

// Unlike the aliases around it, this envelope has its own userId and profile beside data. The
// loader takes both from inside data and does not use the outer pair.
struct MessageUserDataCallback {
  int code = 0;
  std::string message;
  std::string userId;
  std::optional<OrvaneTeam::PlayerProfile> profile;
  std::optional<UserDataWrapper> data;
};
ENGINE_JSON(MessageUserDataCallback, code, message, userId, profile, data)

using OwnedCharacterMessageCallback = ServerDataCallback<std::vector<OrvaneTeam::PlayerCharacter>>;
using UserItemCallback = ServerDataCallback<std::vector<OrvaneTeam::ItemConfigWrapper>>;
using MessageHeroSlotCallback = ServerDataCallback<std::vector<HeroSlotWrapper>>;
using MessageUpgradeSlotCallback = ServerDataCallback<UpgradeHeroSlotWrapper>;
using StarCallBackData = ServerDataCallback<HeroSlotAndCharacterData>;
using BuyTalentCallback = ServerDataCallback<BuyTalentData>;

// The reply of "api/pallowin/inventory".
using GetInventoryCallback = ServerDataCallback<std::vector<OrvaneTeam::ServerItem>>;

// Body of "api/pallowin/auth/google". The code is a credential: never logged.
struct GPGSAuthCodeSender {
  std::string serverAuthCode;
};
ENGINE_JSON(GPGSAuthCodeSender, serverAuthCode)

struct CharacterDataWrapper {
  std::string id;
  int32_t name = 0;
  int32_t characterClass = 0;
  int32_t rarity = 0;
  bool isActive = false;
  bool isHero = false;
  OrvaneTeam::Stats stat;
};
ENGINE_JSON(CharacterDataWrapper, id, name, characterClass, rarity, isActive, isHero, stat)

struct ItemWrapper {
  std::string id;
  std::string name;
  std::string icon;
  int32_t itemType = 0;
};
ENGINE_JSON(ItemWrapper, id, name, icon, itemType)
