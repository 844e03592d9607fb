/*
 * Tracks daily quest progress in the player's storage and pays out finished quests and reached
 * milestones. Definitions are read from the init configuration through Config, while progress,
 * points and claimed marks live in the object Progress returns. Event reports raise a quest's
 * progress, claiming the quest turns it into bar points, and those points open milestones whose
 * rewards CreditReward books. A refusal is thrown as ApiError before any points or rewards are
 * booked.
 */
#include "devserver/QuestApi.h"

#include "devserver/RequestFields.h"

#include <algorithm>
#include <string>

namespace pallowin::devserver {

using wire::ApiError;
using wire::Json;

namespace {

constexpr long long kMaxQuestKey = 7;
constexpr long long kMaxEventAmount = 100;
// Largest unsigned 32-bit value: the ceiling for progress and both point bars, and the first bound
// on a milestone index before the list's own size is checked.
constexpr long long kMaxPoints = 0xFFFFFFFFLL;
constexpr int kCurrencyType = 0;
constexpr int kChestType = 2;
constexpr int kEnergyType = 5;
constexpr const char* kCurrencies[] = {"coin", "gem", "meat", "hammer"};
constexpr const char* kFirstGameHero = "Cat";
constexpr int kFirstGameHeroNumber = 5;

// A missing field reads as null through operator[], so null, text and fractions count as 0 here
// instead of throwing.
long long Points(const Json& value) { return value.is_number_integer() ? value.get<long long>() : 0; }

// The result points into `list`, so it holds only while that list stays alive and unchanged.
const Json* FindById(const Json& list, const char* key, const std::string& id) {
  if (!list.is_array()) return nullptr;
  for (const Json& entry : list)
    if (entry.is_object() && entry.value(key, std::string()) == id) return &entry;
  return nullptr;
}

}  // namespace

// Builds the empty structure on first use and replaces a value that is not an object. Callers get
// a reference into the storage, so what they write is the player's state itself.
Json& QuestApi::Progress() {
  Json& quests = state_.Storage()["quests"];
  if (!quests.is_object()) {
    quests = {{"dailyQuests", Json::array()}, {"dailyPoint", 0}, {"weeklyPoint", 0},
              {"dailyClaimedMileStone", Json::array()}, {"weeklyClaimedMileStone", Json::array()}};
  }
  return quests;
}

// The fallback is static because a reference to it leaves the method. On a const Json, operator[]
// needs an existing key, hence the contains test before each lookup.
const Json& QuestApi::Config(const char* list) const {
  static const Json kEmpty = Json::array();
  const Json& config = state_.fixtures.init["config"];
  if (!config.contains("quests") || !config["quests"].is_object()) return kEmpty;
  const Json& quests = config["quests"];
  return quests.contains(list) && quests[list].is_array() ? quests[list] : kEmpty;
}

Json QuestApi::AddEventQuest(const ApiCall& call) {
  const long long key = RequireInt(call.input, "questKey", 0, kMaxQuestKey);
  const long long amount = RequireInt(call.input, "amount", 1, kMaxEventAmount);
  const Json& definitions = Config("dailyQuests");
  // The client sends one report per quest of the key: each report counts on one quest, the least advanced
  // (the first in list order among equals), so that every quest of the key moves as the client's does.
  Json* target = nullptr;
  for (Json& quest : Progress()["dailyQuests"]) {
    if (!quest.is_object()) continue;
    const Json* definition = FindById(definitions, "Id", quest.value("questId", std::string()));
    // The default -1 lies outside the accepted keys 0 to 7, so a definition without a key matches
    // no report.
    if (definition == nullptr || definition->value("Key", -1LL) != key) continue;
    // The strict comparison keeps the earlier quest on a tie: from progress 2, 1, 1 a report of 1
    // gives 2, 2, 1, and the next one raises the third.
    if (target == nullptr || Points(quest["progress"]) < Points((*target)["progress"])) target = &quest;
  }
  if (target != nullptr) {
    (*target)["progress"] = std::min(Points((*target)["progress"]) + amount, kMaxPoints);
    state_.changed = true;
  }
  return wire::Success(nullptr);
}

Json QuestApi::ClaimQuest(const ApiCall& call) {
  const std::string id = StringField(call.input, "questId");
  const Json* definition = FindById(Config("dailyQuests"), "Id", id);
  Json& progress = Progress();
  Json* quest = nullptr;
  for (Json& entry : progress["dailyQuests"])
    if (entry.is_object() && entry.value("questId", std::string()) == id) quest = &entry;
  // Both are needed: the definition holds the requirement and the reward, the stored entry holds
  // the progress and the received flag.
  if (definition == nullptr || quest == nullptr) throw ApiError(wire::kNotFound, "No such quest");
  if (quest->value("received", false)) throw ApiError(wire::kAlreadyDone, "Quest already claimed");
  if (Points((*quest)["progress"]) < definition->value("Require", 0LL)) throw ApiError(wire::kBadRequest, "Quest not completed");
  (*quest)["received"] = true;
  const long long reward = definition->value("Reward", 0LL);
  // One reward feeds both bars, each capped separately: a reward of 20 turns 80 and 300 into 100
  // and 320.
  for (const char* bar : {"dailyPoint", "weeklyPoint"}) progress[bar] = std::min(Points(progress[bar]) + reward, kMaxPoints);
  state_.changed = true;
  return wire::Success(nullptr);
}

Json QuestApi::ClaimMileStone(const ApiCall& call) {
  const bool daily = BoolField(call.input, "isDayly");
  const Json& marks = Config(daily ? "DailyQuestMarkPoint" : "WeeklyQuestMarkPoint");
  const long long index = RequireInt(call.input, "index", 0, kMaxPoints);
  if (static_cast<std::size_t>(index) >= marks.size()) throw ApiError(wire::kNotFound, "No such milestone");
  const Json& mark = marks[static_cast<std::size_t>(index)];
  Json& progress = Progress();
  Json& claimed = progress[daily ? "dailyClaimedMileStone" : "weeklyClaimedMileStone"];
  if (!claimed.is_array()) claimed = Json::array();
  // Claims are remembered by position in the configured list, so reordering that list changes
  // which milestone a stored index stands for.
  if (std::find(claimed.begin(), claimed.end(), Json(index)) != claimed.end()) {
    throw ApiError(wire::kAlreadyDone, "Milestone already claimed");
  }
  if (!mark.is_object() || Points(progress[daily ? "dailyPoint" : "weeklyPoint"]) < mark.value("Point", 0LL)) {
    throw ApiError(wire::kBadRequest, "Milestone not reached");
  }
  claimed.push_back(index);
  // Copied out of the configuration, since the same list is first credited and then returned as
  // the answer.
  const Json rewards = mark.is_object() ? mark.value("Rewards", Json::array()) : Json::array();
  for (const Json& reward : rewards) CreditReward(reward);
  state_.changed = true;
  return wire::Success(rewards);
}

// Books one reward by its type. Negative amounts become 0, and an unknown type or currency is
// dropped without an error, so the remaining rewards of a milestone still go through.
void QuestApi::CreditReward(const Json& reward) {
  if (!reward.is_object()) return;
  const int type = reward.value("type", -1);
  const std::string configId = reward.value("configId", std::string());
  const long long amount = std::max(0LL, reward.value("amount", 0LL));
  if (type == kCurrencyType) {
    if (std::find(std::begin(kCurrencies), std::end(kCurrencies), configId) != std::end(kCurrencies)) {
      state_.Credit(configId, amount);
    }
  } else if (type == kEnergyType) {
    state_.Credit("energy", amount);
  } else if (type == kChestType) {
    Json& inventory = state_.player["inventory"];
    if (!inventory.is_array()) inventory = Json::array();
    for (Json& item : inventory) {
      // Chests of the same configId share one stack, capped at INT32_MAX; a new entry is made only
      // when no stack exists.
      if (item.value("type", -1) == kChestType && item.value("configId", std::string()) == configId) {
        item["amount"] = std::min(item.value("amount", 0LL) + amount, static_cast<long long>(INT32_MAX));
        return;
      }
    }
    // Starting from the reward keeps its other fields on the inventory item; only the id, owner
    // and amount are set here.
    Json item = reward;
    item["id"] = "inv-chest-" + std::to_string(++state_.itemCounter);
    item["userId"] = state_.player["userId"];
    item["amount"] = amount;
    inventory.push_back(std::move(item));
  }
}

void QuestApi::GrantFirstGameHero() {
  // The count must already include the game that just ended, so this has to run after it is raised
  // and before the next game.
  if (state_.Storage().value("numberPlayGame", 0) != 1) return;
  Json& heroes = state_.player["characters"];
  if (!heroes.is_array() || heroes.empty()) return;
  for (const Json& hero : heroes)
    if (hero.value("characterConfigId", std::string()) == kFirstGameHero) return;
  // The first owned hero serves as a template, so the cat has every field a hero entry carries;
  // the lines below replace its identity and reset shards and stars.
  Json cat = heroes.front();
  cat["id"] = "char-cat";
  cat["characterConfigId"] = kFirstGameHero;
  cat["characterName"] = kFirstGameHeroNumber;
  cat["shardCount"] = 0;
  cat["star"] = 0;
  heroes.push_back(std::move(cat));
  state_.changed = true;
}

}  // namespace pallowin::devserver
