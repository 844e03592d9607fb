// The guild raid fight in its own scene: set-up from the guild, the countdown, the three endings, the one damage
// report and the way back to "Home".
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "backend/Api/ApiConfigs.h"
#include "backend/Api/ApiExt.h"
#include "backend/Api/BackendApiService.h"
#include "backend/DB/DBHandler.h"
#include "combat/Actor/ActorController.h"
#include "combat/combat_fight_support.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "guild/Raid/GuildRaidMainPanel.h"
#include "guild/Raid/GuildRaidManager.h"
#include "scenes/GuildRaidScene.h"
#include "templates/ChoiceTemplates.h"
#include "templates/CombatTemplates.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/ShowMessagePanel.h"

using namespace OrvaneTeam;
using nlohmann::json;

namespace {

// Serves both backend clients. It ends in a slash, so the expected report addresses append their
// path without one.
constexpr const char* kRoot = "https://game.example/";

// The reset time lies far ahead, so the raid period is open in these tests. Character 100 is found
// in the catalogue as Crocodile, while 55 is not found and drives the failure case.
json Boss(int characterName, float health, float maxHp) {
  return {{"level", 2},
          {"resetTime", "2099-01-01T00:00:00Z"},
          {"bossConfig",
           {{"characterName", characterName}, {"health", health}, {"maxHp", maxHp}, {"attack", 1.0},
            {"defense", 0.0}, {"spellDefense", 0.0}, {"attackSpeed", 1.0}}}};
}

struct RaidFight : ::testing::Test {
  engine::testing::Harness h;
  // Installed while the fixture is constructed, so it is in place before SetUp creates the clients
  // that send through it.
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();
  int homeLoads = 0;

  void SetUp() override {
    RegisterUiShellTemplates();
    RegisterChoiceTemplates();
    RegisterCombatTemplates();
    RegisterGuildRaidScene();
    // Returning to "Home" is the last step of a raid, so this counter tells whether, and how
    // often, the scene was left.
    engine::SceneManager::Register("Home", [this](engine::Scene&) { ++homeLoads; });
    auto table = ApiConfigs::LoadFromContent();
    table->SetApiRoot(kRoot);
    engine::GameObject* backend = engine::GameObject::Create("Backend");
    backend->AddComponent<BackendApiService>(table);
    // Entering the raid loads another scene. Without this the backend object would go away with
    // the current one and the scene could not fetch the guild.
    engine::DontDestroyOnLoad(backend);
    DBHandler::API_ADDRESS = kRoot;
    engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
    // With an empty squad nobody attacks the boss, so the damage total holds just what a test
    // deals by hand.
    PlayerData::storageData = combat_test::SquadState({});
    h.RunFrames(1);
  }

  // Taken from the loaded path table, so the prepared reply matches the address the client really
  // requests.
  std::string UserGuildPath() {
    return ApiExt::Service()->_apiConfigs->Find(ApiTypes::GuildGetUserGuild)->apiPath;
  }

  // Queues the guild reply and the report reply before the scene loads, since the scene asks for
  // the guild as it starts. The default report reply is an accepted one.
  void Enter(const json& guildData, const char* reportReply = R"({"code":20000,"message":"","data":true})") {
    fake->Respond(UserGuildPath(), 200, json{{"code", 20000}, {"data", guildData}}.dump());
    fake->Respond("attack-bot", 200, reportReply);
    engine::SceneManager::LoadScene("GuildRaid");
    h.RunFrames(3);
  }
  // Enters with a valid guild and waits until the fight is ready. A failed ASSERT in a helper
  // leaves just the helper, not the calling test, so a test that depends on the manager may check
  // it again.
  void EnterWithBoss(const json& boss) {
    Enter({{"guild", {{"id", "g1"}, {"name", "Owls"}, {"guildBoss", boss}}},
           {"members", json::array()},
           {"memberData", {{"userId", "me"}, {"guildId", "g1"}}}});
    // Set up: the boss spawned, its statistics taken and the display filled.
    ASSERT_TRUE(h.RunUntil([&] { return Manager() && Manager()->bossActor && Display() &&
                                        !Display()->txtBossName->text().empty(); }, 5.0));
    h.RunFrames(2);
  }

  // Picks out the damage reports by address, so the guild request made on entry does not count.
  std::vector<std::string> Reports() const {
    std::vector<std::string> urls;
    for (const auto& request : fake->requests())
      if (request.url().find("attack-bot") != std::string::npos) urls.push_back(request.url());
    return urls;
  }
  // Both lookups can give null before the scene is up or after it has closed, so code that polls
  // across frames tests them first.
  GuildRaidManager* Manager() { return GuildRaidManager::GetInstance(); }
  GuildRaidMainPanel* Display() { return GuildRaidMainPanel::GetInstance(); }
};

// Whole-number statistics drop the fraction toward zero, while the chances, multipliers and speeds
// stay floats.
TEST(GuildRaidBossStats, WholePartsOfTheConfigurationOverADefaultRecord) {
  BossConfig config;
  config.hasRage = true;
  config.attack = 12.9f;
  config.physicalDamage = 3.5f;
  config.spellDamage = 7.99f;
  // A negative value tells cutting off from rounding down: -3.7 becomes -3, where rounding down
  // would give -4.
  config.defense = -3.7f;
  config.spellDefense = 4.2f;
  config.critChance = 0.25f;
  config.critDamage = 2.5f;
  config.maxHp = 1000.9f;
  config.health = 640.5f;
  config.hpRegen = 1.5f;
  config.healingAmplification = 0.2f;
  config.cooldownReduction = 0.1f;
  config.attackSpeed = 1.3f;
  const Stats stats = GuildRaidManager::BossStats(config);
  EXPECT_TRUE(stats.hasRage);
  EXPECT_EQ(stats.attack, 12);
  EXPECT_EQ(stats.physicDamage, 3);
  EXPECT_EQ(stats.spellDamage, 7);
  EXPECT_EQ(stats.defense, -3);
  EXPECT_EQ(stats.spellDefense, 4);
  EXPECT_EQ(stats.maxHp, 1000);
  EXPECT_EQ(stats.health, 640);
  EXPECT_FLOAT_EQ(stats.critChance, 0.25f);
  EXPECT_FLOAT_EQ(stats.critMultipleDamage, 2.5f);
  EXPECT_FLOAT_EQ(stats.hpRegen, 1.5f);
  EXPECT_FLOAT_EQ(stats.healingAmplification, 0.2f);
  EXPECT_FLOAT_EQ(stats.cooldownReduction, 0.1f);
  EXPECT_FLOAT_EQ(stats.attackSpeed, 1.3f);
  // What the configuration does not name keeps a new record's value.
  const Stats fresh;
  EXPECT_EQ(stats.ragePerHit, fresh.ragePerHit);
  EXPECT_FLOAT_EQ(stats.attackRange, fresh.attackRange);
}

// Minutes are not padded and seconds take two digits: 125 seconds is 2 minutes and 5 seconds,
// shown as 2:05.
TEST(GuildRaidFormatTime, MinutesAndTwoDigitSeconds) {
  const std::pair<int, const char*> cases[] = {{60, "1:00"}, {59, "0:59"}, {10, "0:10"}, {1, "0:01"}, {0, "0:00"},
                                               {125, "2:05"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(GuildRaidMainPanel::FormatTime(seconds), text) << seconds;
}

TEST_F(RaidFight, AnEmptySquadFightsNothingAndReportsZeroAfterSixtySeconds) {
  EnterWithBoss(Boss(100, 1000, 1000));
  ASSERT_NE(Manager(), nullptr);
  ASSERT_TRUE(Manager()->bossActor);
  EXPECT_EQ(Display()->txtBossName->text(), "Crocodile");
  EXPECT_EQ(Display()->txtBossHp->text(), "1000/1000(100%)");
  EXPECT_FLOAT_EQ(Display()->sliderBossHp->value(), 1.0f);
  std::vector<std::string> shown;
  // Runs once per polling step and keeps a text only when it differs from the last one. It records
  // before it looks at the ending, so the final 0:00 is caught in the step that ends the fight.
  auto watch = [&] {
    const std::string text = Display() ? Display()->txtCountdown->text() : "";
    if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
    return Manager() == nullptr || Manager()->ending() != GuildRaidManager::Ending::None;
  };
  // The limit of 90 seconds leaves room beyond the 60 second countdown.
  ASSERT_TRUE(h.RunUntil(watch, 90.0));
  EXPECT_EQ(Manager()->ending(), GuildRaidManager::Ending::TimeUp);
  // Counting from 60 down to 0 with both ends included gives 61 texts. Entry n shows 60 - n
  // seconds, so entry 59 is 0:01.
  ASSERT_EQ(shown.size(), 61u);
  EXPECT_EQ(shown.front(), "1:00");
  EXPECT_EQ(shown[1], "0:59");
  EXPECT_EQ(shown[59], "0:01");
  EXPECT_EQ(shown.back(), "0:00");
  ASSERT_TRUE(h.RunUntil([&] { return homeLoads > 0; }, 10.0));
  // A raid without damage is still reported, once, with a zero.
  EXPECT_EQ(Reports(), std::vector<std::string>{std::string(kRoot) + "api/pallowin/guild/attack-bot?damages=0"});
  // The damage travels in the address, and the POST body is an empty JSON object.
  EXPECT_EQ(fake->requests().back().body(), "{}");
}

TEST_F(RaidFight, ABossKilledWithTwoSecondsLeftReportsOnceWithTheOverkill) {
  EnterWithBoss(Boss(100, 1000, 1000));
  // Killing the boss this late puts two endings close together: the clock would run out soon after
  // the defeat.
  ASSERT_TRUE(h.RunUntil([&] { return Display()->countdownSeconds == 2; }, 90.0));
  ActorController* boss = Manager()->bossActor.get();
  ASSERT_NE(boss, nullptr);
  // The boss has no defence, so 300 damage takes exactly 300 health and leaves 700 of 1000, or
  // 70%.
  boss->TakeDamage(300, DamageTypes::PHYSICAL, nullptr);
  EXPECT_EQ(Display()->txtBossHp->text(), "700/1000(70%)");
  boss->TakeDamage(5000, DamageTypes::PHYSICAL, nullptr);
  // The total counts damage dealt, not health removed: 300 + 5000 = 5300, although the second hit
  // found just 700 health.
  EXPECT_EQ(Manager()->totalDamage, 5300);
  ASSERT_TRUE(h.RunUntil([&] { return Manager()->ending() != GuildRaidManager::Ending::None; }, 5.0));
  EXPECT_EQ(Manager()->ending(), GuildRaidManager::Ending::BossDefeated);
  // Well past the two seconds that were left, so a second ending by the clock would show up as
  // another report or another load of "Home".
  h.RunFor(8.0);
  EXPECT_EQ(Reports(), std::vector<std::string>{std::string(kRoot) + "api/pallowin/guild/attack-bot?damages=5300"});
  EXPECT_EQ(homeLoads, 1);
}

// The two cases are a player without a guild and a guild whose boss number is not in the
// catalogue. Neither starts a fight, so neither may send a report.
TEST_F(RaidFight, NoGuildOrNoCatalogueBossShowsTheMessageAndLeavesWithoutAReport) {
  for (const json& data : {json(nullptr), json{{"guild", {{"id", "g1"}, {"guildBoss", Boss(55, 10, 10)}}},
                                               {"members", json::array()}, {"memberData", {{"userId", "me"}}}}}) {
    // Both cases share one fixture, so the counter and the recorded requests are cleared before
    // each.
    homeLoads = 0;
    fake->ClearRequests();
    Enter(data);
    h.RunFor(0.5);
    ShowMessagePanel* box = ShowMessagePanel::Instance.get();
    // The popup object can remain from the previous pass, so being non-null is not enough and it
    // must also be active.
    ASSERT_TRUE(box != nullptr && box->gameObject().activeSelf()) << data.dump();
    // The scene waits for the player: "Home" loads after the message is closed, not when it
    // appears.
    EXPECT_EQ(homeLoads, 0);
    engine::testing::Pointer::Click(box->_closeBtn->gameObject());
    ASSERT_TRUE(h.RunUntil([&] { return homeLoads == 1; }, 5.0)) << data.dump();
    EXPECT_TRUE(Reports().empty());
  }
}

TEST_F(RaidFight, ARefusedReportIsToldInANoticeAndTheSceneStillCloses) {
  // Uses Enter directly because this test needs its own report reply: status 200 with a refusing
  // code in the body.
  Enter({{"guild", {{"id", "g1"}, {"guildBoss", Boss(100, 1000, 1000)}}},
         {"members", json::array()},
         {"memberData", {{"userId", "me"}}}},
        R"({"code":40000,"message":"No guild raids left today","data":false})");
  // Ends the fight as if time had run out, which spares the 60 second countdown.
  Manager()->GuildRaidEndTime();
  ASSERT_TRUE(h.RunUntil([&] { return !Reports().empty(); }, 5.0));
  h.RunFrames(3);
  EXPECT_TRUE(h.HasLog("Attack fail!!!!"));
  // The notice is found by the name an instantiated template gets, its own name followed by
  // "(Clone)".
  engine::GameObject* toast = engine::GameObject::Find("NotifLock(Clone)");
  ASSERT_NE(toast, nullptr);
  ASSERT_TRUE(h.RunUntil([&] { return homeLoads == 1; }, 5.0));
  // A refused report is not sent again.
  EXPECT_EQ(Reports().size(), 1u);
}

// The journey level is read at each click, so raising it from 3 to 4 unlocks the button without
// reopening the scene.
TEST_F(RaidFight, SpeedToggleIsLockedBelowJourneyFourThenAlternates) {
  EnterWithBoss(Boss(100, 1000, 1000));
  engine::Button* speed = Display()->btnSpeed.get();
  PlayerData::storageData->JourneyLevel = 3;
  engine::testing::Pointer::Click(speed->gameObject());
  // The locked click leaves the toggle where it was and shows a notice instead.
  EXPECT_EQ(Display()->SpeedCount, 0);
  EXPECT_NE(engine::GameObject::Find("NotifLock(Clone)"), nullptr);
  PlayerData::storageData->JourneyLevel = 4;
  engine::testing::Pointer::Click(speed->gameObject());
  // The label is relative to a normal fight speed of 1.2, so x2 means a time scale of 2.4 and x1
  // goes back to 1.2, not to 1.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.4f);
  EXPECT_EQ(Display()->txtSpeedText->text(), "x2");
  engine::testing::Pointer::Click(speed->gameObject());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.2f);
  EXPECT_EQ(Display()->txtSpeedText->text(), "x1");
}

}  // namespace
