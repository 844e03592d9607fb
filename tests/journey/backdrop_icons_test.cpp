// The scrolling road and the reward-icon service.
#include "engine/core/Find.h"
#include "items/ServerItem.h"
#include "journey/RewardSystem/RewardIconDataStory.h"
#include "journey/RewardSystem/RewardIconManager.h"
#include "journey/Rooms/RoomsManager.h"
#include "journey_fixture.h"

using namespace OrvaneTeam;
using namespace journeytest;

namespace {

// Compares positions before, during and after a stop instead of checking exact coordinates,
// because the distance covered depends on how the harness splits time into frames. The second copy
// starts 41.975 units to the right, one tile further along.
TEST_F(JourneyFixture, TheRoadTilesAndStopsWhereItIs) {
  PlayerData::storageData->JourneyLevel = 6;
  StartRun({});
  RoomsManager& rooms = *RoomsManager::GetInstance();
  ASSERT_TRUE(rooms.currentRoom && rooms.nextRoom);
  EXPECT_EQ(rooms.currentRoom->name(), "Room_Port(Clone)");
  EXPECT_NEAR(rooms.nextRoom->transform().localPosition().x, 41.975f, 1e-4);
  EXPECT_FLOAT_EQ(rooms.speed, 4.0f);

  rooms.isMove = true;
  h.RunFor(1.0);
  const float x = rooms.currentRoom->transform().position().x;
  // At 4 units a second and speed 1.2, one second covers about 4.8 units, so the limit of -3
  // leaves slack.
  EXPECT_LT(x, -3.0f);  // 4 units a second of game time at speed 1.2
  rooms.isMove = false;
  h.RunFor(1.0);
  EXPECT_FLOAT_EQ(rooms.currentRoom->transform().position().x, x);
  // The road moves left, so a position greater than the saved x can only come from the jump back.
  // A whole tile of 41.975 units at about 4.8 a second takes some 8.7 s, well inside the 15 s
  // limit.
  rooms.isMove = true;
  // Once the second copy reaches the first one's start both jump back.
  ASSERT_TRUE(h.RunUntil([&] { return rooms.currentRoom->transform().position().x > x; }, 15.0));
  // The gap must not grow in the jump, or a hole would show between the two copies.
  EXPECT_LT(rooms.nextRoom->transform().position().x - rooms.currentRoom->transform().position().x, 42.0f);
}

TEST_F(JourneyFixture, RewardIconsArriveAfterTheirLoad) {
  StartRun({});
  auto* icons = RewardIconManager::GetInstance();
  ASSERT_NE(icons, nullptr);
  // The preload ran on the service's first frame; the sprites of content are in.
  ASSERT_TRUE(icons->GetRewardSprite(RewardType::Gold));
  EXPECT_EQ(icons->GetRewardSprite(RewardType::Gold)->name, "Gold");
  EXPECT_EQ(icons->GetEventRewardSprite(RewardType::Gem)->name, "EventIcon_Gem");
  // Gem has an event picture of its own, while Gold has none and gets the same icon as the plain
  // lookup.
  EXPECT_EQ(icons->GetEventRewardSprite(RewardType::Gold)->name, "Gold");
  // The id is matched without regard to case. An unknown id gives an empty sprite and an error in
  // the log.
  EXPECT_EQ(icons->GetStoneIcon("BLUE_STONE")->name, "blue_stone");
  EXPECT_FALSE(icons->GetStoneIcon("green_stone"));
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Can't find stoneID green_stone"));

  // The list is replaced so that the answers below depend on these two entries alone.
  icons->currencyIcons = {{"Coin", 1, 1}, {"gem", 1, 1}};
  ServerItem gem;
  gem.type = ServerItemType::currency;
  gem.configId = "Gem";  // not a member name: read as coin
  EXPECT_EQ(icons->GetServerItemIcon(gem)->name, "Coin");
  gem.configId = "gem";
  EXPECT_EQ(icons->GetServerItemIcon(gem)->name, "gem");
  ServerItem energy;
  energy.type = ServerItemType::energy;
  EXPECT_EQ(icons->GetServerItemIcon(energy)->name, "Energy");
  // An empty id gives an empty sprite quietly, without the log line that a missing item would
  // leave.
  EXPECT_FALSE(icons->GetItemIcon(""));
  EXPECT_FALSE(h.HasLog("Can't find item "));
}

TEST(RewardIconTables, TheFirstEntryOfAKindWins) {
  engine::testing::Harness h;
  RewardIconData data;
  data.rewardIcons = {{RewardEndGameType::Gem, {"first", 1, 1}}, {RewardEndGameType::Gem, {"second", 1, 1}}};
  EXPECT_EQ(data.GetIcon(RewardEndGameType::Gem)->name, "first");
  // The lookup by RewardType reaches the same end-game table, so Gem finds the same first entry.
  EXPECT_EQ(data.GetIcon(RewardType::Gem)->name, "first");
  EXPECT_FALSE(data.GetIcon(RewardType::Atk));
  RewardIconDataStory story;
  story.rewardStoryLine = {{RewardType::Hp, {"hp1", 1, 1}}, {RewardType::Hp, {"hp2", 1, 1}}};
  EXPECT_EQ(story.GetIconForStoryline(RewardType::Hp)->name, "hp1");
  // Emptying the source list after the first lookup changes nothing, so entries have to be in
  // place before anyone asks for an icon.
  story.rewardStoryLine.clear();
  EXPECT_EQ(story.GetIconForStoryline(RewardType::Hp)->name, "hp1") << "built once, on first use";
}

TEST(RewardIconLoads, ALookupBeforeTheLoadFindsNothing) {
  engine::testing::Harness h;
  DataLoader::Init();
  // The manager is created by hand so the test can ask between its Start and the end of its loads.
  // The early lookup returns an empty sprite and is not remembered: the same question succeeds
  // three frames later.
  auto* icons = engine::GameObject::Create("Icons")->AddComponent<RewardIconManager>();
  h.RunFrames(1);  // Start: the loads are under way
  EXPECT_FALSE(icons->GetRewardSprite(RewardType::Meat));
  h.RunFrames(3);
  EXPECT_TRUE(icons->GetRewardSprite(RewardType::Meat));
}

}  // namespace
