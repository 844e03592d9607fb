// The icon and art tables of the content: every name the sample content asks them for has an entry.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "combat/Art/ArtTableAssets.h"
#include "combat/Art/ChampClassIcons.h"
#include "combat/Art/CharIconApply.h"
#include "combat/Stats/CharacterName.h"
#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "engine/testing/Harness.h"
#include "foundation/Config/JourneyConfigEntity.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/CurrencyId.h"
#include "items/EquipmentContainer.h"
#include "items/ItemEnums.h"
#include "journey/Battle/MainPanel.h"
#include "journey/Catalogue/CharacterRarities.h"
#include "journey/Hud/RageSkillConfig.h"
#include "journey/Progress/JourneyProgressBar.h"
#include "journey/RewardSystem/RewardIconManager.h"
#include "templates/IconTables.h"

using namespace OrvaneTeam;

namespace {

class IconTablesContent : public ::testing::Test {
 protected:
  void SetUp() override {
    // Warnings and errors raised while a table is filled or read are kept, so a test can fail on a
    // problem that the returned value does not show. The line is a view, so its text is copied
    // into the list.
    engine::Debug::AddListener([this](engine::LogLevel level, std::string_view line) {
      if (level != engine::LogLevel::Info) problems.emplace_back(line);
    });
  }
  engine::testing::Harness h;
  std::vector<std::string> problems;
};

// Built from the enum, so a newly added hero is demanded of the tables without any change here.
// Shard is added by hand because it needs an icon although it is not picked up by the IsHero
// filter.
std::vector<CharacterName> Heroes() {
  std::vector<CharacterName> heroes;
  for (CharacterName name : engine::EnumValues<CharacterName>())
    if (IsHero(name)) heroes.push_back(name);
  heroes.push_back(CharacterName::Shard);
  return heroes;
}

TEST_F(IconTablesContent, TheRewardIconListsHoldEveryHeroCurrencyGearChestAndTicket) {
  auto* icons = engine::GameObject::Create("Icons")->AddComponent<RewardIconManager>();
  // The manager stands alone on an empty object and is filled directly, so the lists are checked
  // without a scene.
  IconTables::FillRewardIcons(*icons);
  for (CharacterName hero : Heroes()) EXPECT_TRUE(icons->GetHeroIcon(hero)) << engine::EnumToString(hero);
  // This loop and the two after it walk whole enums. A new currency, chest or dungeon without an
  // icon fails here and the message names it.
  for (CurrencyId id : engine::EnumValues<CurrencyId>()) EXPECT_TRUE(icons->GetCurrencyIcon(id)) << engine::EnumToString(id);
  for (ChestID id : engine::EnumValues<ChestID>()) EXPECT_TRUE(icons->GetChestIcon(id)) << engine::EnumToString(id);
  for (DungeonType id : engine::EnumValues<DungeonType>()) EXPECT_TRUE(icons->GetTicketIcon(id)) << engine::EnumToString(id);
  auto gear = EquipmentContainer::ReadFromContent();
  ASSERT_TRUE(gear);
  // An empty list would let the loop below pass without checking a single icon.
  ASSERT_FALSE(gear->ListEquipmentConfigs.empty());
  for (const auto& entry : gear->ListEquipmentConfigs)
    EXPECT_TRUE(icons->GetItemIcon(entry.EquipmentData.Id)) << entry.EquipmentData.Id;
  EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
}

TEST_F(IconTablesContent, TheBattleHudHasFramesClassIconsNextSpritesDayIconsAndRageBanners) {
  engine::GameObject* root = engine::GameObject::Create("Hud");
  auto* hud = root->AddComponent<MainPanel>();
  // The panel is filled as a bare component, so the checks concern the tables and not the HUD's
  // layout.
  IconTables::FillBattleHud(*hud);
  for (CharacterRarities rarity : engine::EnumValues<CharacterRarities>())
    EXPECT_TRUE(hud->raritySprites.count(rarity)) << engine::EnumToString(rarity);
  ASSERT_TRUE(hud->chamClassIcon);
  for (ChampClass c : engine::EnumValues<ChampClass>()) {
    // None stands for no class, so it has no icon to ask for.
    if (c == ChampClass::None) continue;
    const std::string key = hud->chamClassIcon->GetClassIcon(c);
    // The table gives a key, not an image. Reading the sprite proves that the key leads to
    // something in the content.
    EXPECT_TRUE(engine::ContentStore::ReadSprite(key)) << engine::EnumToString(c);
  }
  EXPECT_FALSE(hud->btnNormalSprite.name.empty());
  EXPECT_FALSE(hud->btnFightingSprite.name.empty());
  // The two looks of the button must differ, or the player could not tell the states apart.
  EXPECT_NE(hud->btnNormalSprite, hud->btnFightingSprite);

  auto* strip = engine::GameObject::Create("Strip")->AddComponent<JourneyProgressBar>();
  IconTables::FillProgressStrip(*strip);
  for (EventTypes kind : engine::EnumValues<EventTypes>()) {
    // EMPTY is not a day that can be shown on the strip, so it needs no icon.
    if (kind == EventTypes::EMPTY) continue;
    EXPECT_TRUE(strip->eventIcons.count(kind)) << engine::EnumToString(kind);
  }

  // Every hero whose abilities carry a rage skill has its banner.
  auto rage = IconTables::RageSkills();
  ASSERT_TRUE(rage);
  // The abilities are searched as plain text and not parsed, so this part depends on how the
  // document is written.
  auto abilities = engine::ContentStore::ReadAssetText("ActorAbilities");
  ASSERT_TRUE(abilities);
  int withRage = 0;
  for (CharacterName hero : Heroes()) {
    const std::string name = engine::EnumToString(hero);
    // The quotes are part of the search, so a name that is the beginning of a longer one does not
    // match it.
    const auto at = abilities->find("\"" + name + "\"");
    if (at == std::string::npos) continue;
    // The hero's entry is taken to end at the first closing brace after its name. An object nested
    // in the entry before rageAbility would cut the search short and the hero would be passed
    // over.
    const auto end = abilities->find('}', at);
    if (abilities->substr(at, end - at).find("rageAbility") == std::string::npos) continue;
    ++withRage;
    // Uses find, so a hero without a banner is reported as missing. Indexing the map could add an
    // empty entry instead.
    auto it = rage->Data.find(hero);
    ASSERT_NE(it, rage->Data.end()) << name;
    EXPECT_FALSE(it->second.skillName.empty());
    EXPECT_FALSE(it->second.iconRageSkill.name.empty());
    EXPECT_FALSE(it->second.characterAvartar.name.empty());
  }
  // Guards the loop above: if the text search matched no hero, none of the banner checks would
  // have run and the test would still look good.
  EXPECT_GT(withRage, 0);
  EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
}

TEST_F(IconTablesContent, EveryHeroAvatarOfTheAvatarTableIsASprite) {
  auto table = ArtTableAssets::Get<CharIconApply>("CharIconApply");
  ASSERT_TRUE(table);
  for (CharacterName hero : Heroes()) {
    // Shard is in the list for the icon tables but is not a hero with an avatar of its own.
    if (hero == CharacterName::Shard) continue;
    // The avatar table is asked by the hero's enum name, so renaming an enumerator without
    // changing the table breaks the link. The failure message shows both the name and the key it
    // led to.
    const std::string key = table->getUserAvatar(engine::EnumToString(hero));
    EXPECT_TRUE(engine::ContentStore::ReadSprite(key)) << engine::EnumToString(hero) << " -> " << key;
  }
}

}  // namespace
