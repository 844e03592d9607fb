// The raid lobby: boss figures, raids today, the period countdown, start and the boss-reward claim.
#include <memory>
#include <string>

#include "engine/net/FakeTransport.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "guild/Raid/GuildRaidInfo.h"
#include "guild/guild_fixture.h"
#include "items/Rewards/ShopRewardInfoUI.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "templates/CombatTemplates.h"
#include "templates/GuildRaidTemplates.h"
#include "templates/HubTemplates.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/ShowMessagePanel.h"

using namespace OrvaneTeam;

namespace {

// The screens read the clock a few frames after it is set: the reset times below are half a second later.
const engine::DateTime kNow = *engine::DateTime::Parse("2026-03-10T12:00:00Z");

// Opens the raid lobby on a member's guild data with a fixed wall clock and a fake transport. Raid
// builds the data, Open shows it, and the tests compare the texts and the state of the start
// button.
struct RaidLobby : guildtest::GuildScene {
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();

  void SetUp() override {
    GuildScene::SetUp();
    RegisterHubTemplates();
    RegisterGuildRaidTemplates();
    RegisterCombatTemplates();
    // Set before a lobby opens, since the countdown and the start button depend on the time left
    // until the reset.
    h.SetWallClock(kNow);
    InstallClient("https://game.example/");
  }

  // The defaults describe a boss the catalogue knows, at three quarters of its health. A test
  // names just the values it is about.
  static std::shared_ptr<UserGuilData> Raid(int raidsToday, std::string resetTime, float health = 750,
                                            float maxHp = 1000, int characterName = 100) {
    auto data = Guild(GuildRoleEnum::Member);
    GuildBoss& boss = data->guild->guildBoss;
    boss.level = 3;
    boss.resetTime = std::move(resetTime);
    boss.bossConfig.characterName = characterName;
    boss.bossConfig.health = health;
    boss.bossConfig.maxHp = maxHp;
    data->memberData->attackBossTimeInDay = raidsToday;
    return data;
  }

  GuildRaidInfo* Open(const std::shared_ptr<UserGuilData>& data) {
    GuildRaidInfo* lobby = GuildRaidInfo::Open(data);
    h.RunFrames(1);
    return lobby;
  }
};

// The reset is 1 day, 2 hours, 3 minutes and 4.5 seconds after the clock. The half second absorbs
// the frames that pass before the text is written, and the fraction is dropped.
TEST_F(RaidLobby, FillsBossFiguresRaidsAndCountdown) {
  GuildRaidInfo* lobby = Open(Raid(1, "2026-03-11T14:03:04.5Z"));
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->txtBossName->text(), "Crocodile");
  EXPECT_EQ(lobby->txtBossTier->text(), "Tier 3");
  // 750 of 1000 gives 75% in the text and 0.75 on the slider, which runs from 0 to 1.
  EXPECT_EQ(lobby->txtRaidProgress->text(), "750/1000(75%)");
  EXPECT_FLOAT_EQ(lobby->sliderRaidProgress->value(), 0.75f);
  EXPECT_EQ(lobby->txtChallengeTimeToday->text(), "Daily Raids: 1/2");
  EXPECT_EQ(lobby->txtResetCountdown->text(), "Reset Countdown: 1 day(s) 02:03:04");
  EXPECT_TRUE(lobby->btnStart->interactable());
  // The boss model stands at the anchor.
  ASSERT_TRUE(lobby->guildBossModel);
  EXPECT_EQ(lobby->guildBossModel->transform().parent(), lobby->guildBossPos.get());
  Tap(lobby->btnBack);
  // Going back destroys the boss model, and the lobby's handle to it then tests false.
  EXPECT_FALSE(lobby->guildBossModel);
}

TEST_F(RaidLobby, StartIsClosedWhenRaidsAreSpentOrThePeriodIsOver) {
  // Each row closes the start button for a different reason: no raids left, a reset one second in
  // the past, and a reset time that cannot be parsed. The first row also has 3 raids on record
  // against a limit of 2, and the text stops at 2/2.
  struct Case {
    int raids;
    const char* reset;
    const char* today;
    const char* countdown;
  } cases[] = {
      {3, "2026-03-11T00:00:00.5Z", "Daily Raids: 2/2", "Reset Countdown: 0 day(s) 12:00:00"},
      {0, "2026-03-10T11:59:59Z", "Daily Raids: 0/2", "Guild raid ended."},
      {0, "not a time", "Daily Raids: 0/2", "Invalid time"},
  };
  for (const auto& c : cases) {
    GuildRaidInfo* lobby = Open(Raid(c.raids, c.reset));
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->txtChallengeTimeToday->text(), c.today) << c.reset;
    EXPECT_EQ(lobby->txtResetCountdown->text(), c.countdown) << c.reset;
    EXPECT_FALSE(lobby->btnStart->interactable()) << c.reset;
  }
}

TEST_F(RaidLobby, APeriodEndingWhileOpenClosesStart) {
  // The reset is two seconds ahead, so the lobby opens with start enabled.
  GuildRaidInfo* lobby = Open(Raid(0, "2026-03-10T12:00:02Z"));
  ASSERT_TRUE(lobby->btnStart->interactable());
  // Moves the clock to 12:00:03, one second past the reset. The frames run next give the open
  // lobby time to notice, without it being opened again.
  h.AdvanceWallClock(engine::TimeSpan::FromSeconds(3));
  h.RunFor(1.5);
  EXPECT_EQ(lobby->txtResetCountdown->text(), "Guild raid ended.");
  EXPECT_FALSE(lobby->btnStart->interactable());
}

// A maximum of 0 would make the health share a division by zero. The share is taken as 0 instead,
// while the text still shows the raw figures, 10/0.
TEST_F(RaidLobby, NoBossNameAndNoMaximumHealthNeverDivide) {
  GuildRaidInfo* lobby = Open(Raid(0, "2026-03-11T00:00:00Z", 10, 0, 0));
  EXPECT_EQ(lobby->txtBossName->text(), "N/A");
  EXPECT_EQ(lobby->txtRaidProgress->text(), "10/0(0%)");
  EXPECT_FLOAT_EQ(lobby->sliderRaidProgress->value(), 0.0f);
  EXPECT_FALSE(lobby->guildBossModel);
}

TEST_F(RaidLobby, AClaimShowsGemsAndPointsAndCreditsTheGems) {
  SetGems(7);
  GuildRaidInfo* lobby = Open(Raid(0, "2026-03-11T00:00:00Z"));
  // The reply is delayed, so the second tap below falls while the first claim is still waiting.
  fake->Respond("", 200, R"({"code":20000,"data":{"contributePoint":30,"gem":50}})", 3);
  Tap(lobby->btnClaimReward);
  Tap(lobby->btnClaimReward);  // a double tap sends one claim
  h.RunFor(2.0);
  // The in-flight claim blocks the second tap, so the reward cannot be credited twice by a double
  // tap.
  ASSERT_EQ(fake->requests().size(), 1u);
  EXPECT_EQ(fake->last().method(), "POST");
  auto* popup = hud->GetActivePanel<ShopRewardPanel>();
  ASSERT_NE(popup, nullptr);
  std::vector<std::string> tiles;
  for (ShopRewardInfoUI* tile : popup->gameObject().GetComponentsInChildren<ShopRewardInfoUI>(false))
    tiles.push_back(tile->_amountTxt->text());
  // The gems come first and the contribution points second, whatever their order in the reply.
  EXPECT_EQ(tiles, (std::vector<std::string>{"x50", "x30"}));
  // Unlike a guild shop purchase, the claim adds its gems to the local wallet: 7 + 50 = 57.
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::gem), 57);
}

TEST_F(RaidLobby, ARefusedClaimShowsTheServersMessageAndNoReward) {
  GuildRaidInfo* lobby = Open(Raid(0, "2026-03-11T00:00:00Z"));
  // A refusal arrives with status 200 and is recognised by its code, with null in place of the
  // reward.
  fake->Respond("", 200, R"({"code":40003,"message":"No reward","data":null})");
  Tap(lobby->btnClaimReward);
  h.RunFor(1.0);
  EXPECT_EQ(hud->GetActivePanel<ShopRewardPanel>(), nullptr);
  auto* box = ShowMessagePanel::Instance.get();
  ASSERT_TRUE(box != nullptr && box->gameObject().activeSelf());
  EXPECT_EQ(box->txtMessage->text(), "No reward");
  EXPECT_TRUE(h.HasLog("Claim reward failed!"));
  // The in-flight flag is cleared after a refusal too. If it stayed set, the button would ignore
  // later taps.
  EXPECT_FALSE(lobby->claimInFlight());
}

}  // namespace
