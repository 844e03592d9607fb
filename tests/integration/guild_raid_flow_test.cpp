// The guild raid against the in-process stand-in server, on the virtual clock: from the hub through the lobby
// into the raid scene, a fight that outlives its 60 seconds, one damage report, and back to "Home".
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>

#include "autoplay/AutoPlayer.h"
#include "backend/DB/DBHandler.h"
#include "combat/Actor/ActorController.h"
#include "combat/combat_fight_support.h"
#include "devserver/DevServer.h"
#include "engine/core/Scene.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "guild/GuildBackendApi.h"
#include "guild/GuildEntry.h"
#include "guild/MenuGuildPanel.h"
#include "guild/Raid/GuildRaidInfo.h"
#include "guild/Raid/GuildRaidManager.h"
#include "guild/guild_fixture.h"
#include "journey/SkillChoice/ChooseSkillPanel.h"
#include "scenes/GuildRaidScene.h"
#include "fixture_copy.h"
#include "stand_in_game.h"
#include "templates/ChoiceTemplates.h"
#include "templates/CombatTemplates.h"
#include "ui_shell/ButtonBase.h"

using namespace OrvaneTeam;
using nlohmann::json;

namespace {

// Puts the guild scene's harness in front of an in-process server: requests leave through the
// loopback transport, and the test steps the harness until the answers are in.
struct GuildRaidFlow : guildtest::GuildScene {
  // The steady clock's tick count in the name keeps runs from sharing a directory. TearDown
  // deletes it.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("guild_raid_flow_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::unique_ptr<pallowin::devserver::DevServer> server;
  // Stays 0 through SetUp, which registers "Home" but does not load it, so the first load seen is
  // the return from the raid.
  int homeLoads = 0;

  void SetUp() override {
    GuildScene::SetUp();
    RegisterChoiceTemplates();
    RegisterCombatTemplates();
    RegisterGuildRaidScene();
    // "Home" as far as the raid needs it: a panel manager with the guild screens.
    engine::SceneManager::Register("Home", [this](engine::Scene&) {
      ++homeLoads;
      AddGuildPanelSources(*CreateHud());
    });
    pallowin::testing::UseLoopbackTransport();
    pallowin::devserver::DevServerOptions options;
    options.fixturesDir = pallowin::testing::CopyFixtures(dir, [](json&) {});
    server = std::make_unique<pallowin::devserver::DevServer>(options);
    server->Start(0);
    InstallClient(server->ApiRoot());
    // The raid is a scene of its own, so the backend object has to survive the change of scene or
    // the damage report would have no client.
    engine::DontDestroyOnLoad(engine::GameObject::Find("Backend"));
    // One token serves both clients, ApiExt and DBHandler, so the server sees the same player
    // behind each.
    const std::string token = server->IssueTokens().accessToken;
    ApiExt::SetUserToken(token);
    DBHandler::API_ADDRESS = server->BaseUrl();
    engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>()->authorizationToken = token;
    PlayerData::storageData = combat_test::SquadState({CharacterName::Rabbit, CharacterName::Hamster});
    PlayerData::storageData->JourneyLevel = 5;
  }
  void TearDown() override {
    // The client loses its transport before the server stops, and the fixtures go last because the
    // server was started on them.
    engine::WebRequest::SetTransport(nullptr);
    server->Stop();
    std::filesystem::remove_all(dir);
  }

  // Takes the task by value, so it lives for the whole wait, and steps the harness until it
  // completes or 30 seconds have passed.
  template <class T>
  T Await(engine::Task<T> task) {
    task.Start();
    EXPECT_TRUE(h.RunUntil([&] { return task.IsCompleted(); }, 30.0));
    return task.Result();
  }
  // Goes the player's way: guild entry, hub, raid button. Returns null when the hub did not come
  // up, so callers assert on the result. The test calls it before and after the raid.
  GuildRaidInfo* OpenLobby() {
    auto open = GuildEntry::OpenGuild();
    open.Start();
    EXPECT_TRUE(h.RunUntil([&] { return open.IsCompleted(); }, 30.0));
    HUDSystem* shown = HUDSystem::Existing();
    auto* hub = shown ? shown->GetActivePanel<MenuGuildPanel>() : nullptr;
    if (hub == nullptr) return nullptr;
    Tap(hub->guildRaidButton);
    return shown->GetActivePanel<GuildRaidInfo>();
  }
};

TEST_F(GuildRaidFlow, ARaidPlaysOutReportsTheBossLossOnceAndTheLobbyCountsIt) {
  ASSERT_TRUE(Await(GuildBackendApi::JoinGuild("guild-sunny")).first);
  GuildRaidInfo* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->txtChallengeTimeToday->text(), "Daily Raids: 0/2");
  ASSERT_TRUE(lobby->btnStart->interactable());
  Tap(lobby->btnStart);

  // If the boss is never seen, both stay -1 and would still compare equal. The check that the loss
  // is above 0 rules that out.
  int lost = -1;
  int total = -1;
  int heroes = 0;
  std::vector<const void*> dealt;  // each hero's hand, by its first card
  // The condition also plays the game: each time it is evaluated it picks a card, samples the raid
  // and says whether "Home" has loaded.
  const bool home = h.RunUntil(
      [&] {
        if (homeLoads > 0) return true;
        // The first card for each hero, as a player would tap it.
        HUDSystem* shown = HUDSystem::Existing();
        if (auto* choice = shown ? shown->GetActivePanel<ChooseSkillPanel>() : nullptr) {
          // A new entry is added only when the first card differs from the last one noted, so a
          // panel that stays open over several steps counts once.
          if (!choice->hand.empty() && (dealt.empty() || dealt.back() != choice->hand.front().get()))
            dealt.push_back(choice->hand.front().get());
          if (engine::Button* card = AutoPlayer::FirstButtonUnder(choice->gameObject()))
            engine::testing::Pointer::Click(card->gameObject());
        }
        // Read until the first non-zero count and then kept.
        if (GuildRaidManager* raid = GuildRaidManager::GetInstance(); raid && heroes == 0)
          heroes = static_cast<int>(raid->playerCharacter().size());
        // Sampled on each step because the raid's objects are not available once "Home" is back.
        // The last sample stands: 50000 at most and 48800 left gives 1200 lost.
        if (GuildRaidManager* raid = GuildRaidManager::GetInstance(); raid && raid->bossActor) {
          const ActorController& boss = *raid->bossActor;
          lost = boss.FinalStats().maxHp - boss.FinalStats().health;
          total = raid->totalDamage;
        }
        return false;
      },
      180.0);
  ASSERT_TRUE(home);
  EXPECT_EQ(homeLoads, 1);
  EXPECT_GT(heroes, 0);
  EXPECT_EQ(static_cast<int>(dealt.size()), heroes) << "each hero is dealt its active skill cards";
  EXPECT_GT(lost, 0);
  EXPECT_EQ(total, lost);
  const auto reports = server->RequestsTo("api/pallowin/guild/attack-bot");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].query, "damages=" + std::to_string(lost));

  GuildRaidInfo* again = OpenLobby();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->txtChallengeTimeToday->text(), "Daily Raids: 1/2");
  const int maxHp = 50000;
  // Searching backwards from position 0 makes this a "starts with" check. With 1200 lost the text
  // must begin "48800/50000"; whatever follows is ignored.
  EXPECT_EQ(again->txtRaidProgress->text().rfind(std::to_string(maxHp - lost) + "/" + std::to_string(maxHp), 0), 0u)
      << again->txtRaidProgress->text();
}

}  // namespace
