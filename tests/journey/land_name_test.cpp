// The cleared land's name on the victory popup: tutorial runs, the land of each journey level with its cycle
// numeral, and a land the landscape table lacks.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "journey/EndGame/WinningPopup.h"
#include "journey/Rooms/EnvironmentConfig.h"

using namespace OrvaneTeam;

namespace {

struct LandName : ::testing::Test {
  engine::testing::Harness h;
  WinningPopup* popup = nullptr;
  // Read while the fixture is being built, before a test body can change the static id, so
  // TearDown puts the former value back.
  const std::string journeyId = GameData::currentJourneyId;

  void SetUp() override {
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    // Inactive: the popup's own start (reports, banking) stays out of a table of names.
    engine::GameObject* root = engine::GameObject::Create("WinningPopup");
    // Comes before AddComponent, so the popup is not added to an active object.
    root->SetActive(false);
    popup = root->AddComponent<WinningPopup>();
    popup->txtLandNameCleared = engine::GameObject::Create("Land", &root->transform())->AddComponent<engine::Text>();
  }
  void TearDown() override {
    GameData::currentJourneyId = journeyId;
    PlayerData::storageData = nullptr;
  }
  // Just the listed lands become entries, which matters twice: a land left out is missing, and the
  // number of entries sets the cycle length.
  static std::shared_ptr<EnvironmentConfig> Lands(std::initializer_list<std::pair<EnvironmentType, const char*>> rows) {
    auto config = std::make_shared<EnvironmentConfig>();
    for (auto [type, name] : rows) config->Data[type].EnvironmentName = name;
    return config;
  }
  std::string NameAt(int level) {
    PlayerData::storageData->JourneyLevel = level;
    popup->ClearedLandNameText();
    return popup->txtLandNameCleared->text();
  }
};

// Four lands make a cycle of four. Level 14 gives (14 - 1) % 4 = 1, the second land, and (14 - 1)
// / 4 = 3 full cycles before it, hence "Harbour IV". The first cycle has no numeral, and level 0
// reads like level 1.
TEST_F(LandName, EachLevelNamesItsLandWithTheCycleNumeral) {
  GameData::currentJourneyId = "journey-7";
  popup->environmentConfig = Lands({{EnvironmentType::Village, "Greenfield"},
                                    {EnvironmentType::Port, "Harbour"},
                                    {EnvironmentType::Desert, "Dunes"},
                                    {EnvironmentType::Lake, "Mirror Lake"}});
  const std::pair<int, std::string> table[] = {
      {1, "Greenfield"}, {2, "Harbour"},         {3, "Dunes"},           {4, "Mirror Lake"},     {5, "Greenfield II"},
      {8, "Mirror Lake II"}, {9, "Greenfield III"}, {14, "Harbour IV"}, {0, "Greenfield"},
  };
  for (const auto& [level, name] : table) EXPECT_EQ(NameAt(level), name) << "level " << level;
}

// The tutorial ids win over the table: level 3 would be Desert, which is absent here, yet the name
// is "Tutorial".
TEST_F(LandName, TutorialRunsAndMissingLandsHaveTheirOwnWords) {
  popup->environmentConfig = Lands({{EnvironmentType::Village, "Greenfield"}, {EnvironmentType::Port, "Harbour"}});
  GameData::currentJourneyId = GameData::journeyTutorial1Id;
  EXPECT_EQ(NameAt(3), "Tutorial");
  GameData::currentJourneyId = GameData::journeyTutorial2Id;
  EXPECT_EQ(NameAt(1), "Tutorial");
  // An ordinary id again, or the tutorial name would hide the table's answers below.
  GameData::currentJourneyId = "journey-7";
  EXPECT_EQ(NameAt(3), "Finished") << "no Desert in the table";
  // The cycle counts the table's entries: with two lands, level 6 (Port again) is in its third cycle.
  EXPECT_EQ(NameAt(6), "Harbour III");
  // With no entries the cycle length would be zero, so the missing land has to be answered before
  // a numeral is worked out.
  popup->environmentConfig = std::make_shared<EnvironmentConfig>();
  EXPECT_EQ(NameAt(1), "Finished") << "an empty table";
  popup->environmentConfig = nullptr;
  EXPECT_EQ(NameAt(1), "Finished");
}

}  // namespace
