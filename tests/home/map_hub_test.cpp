// The home map: the squad figures on the markers (with their pool), the hero preview card, the room backdrop and
// the rising sprites.
#include <gtest/gtest.h>

#include "combat/Actor/ActorController.h"
#include "combat/Animation/ActorAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/Map/CharacterInventory.h"
#include "home/Map/CollectionUI.h"
#include "home/Map/FlyPooling.h"
#include "home/Map/FlyUI.h"
#include "home/Map/HomeRoomManager.h"
#include "templates/CombatTemplates.h"
#include "templates/HubTemplates.h"

using namespace OrvaneTeam;

namespace {

// Gives each test a harness, fresh player data and the templates. Slots must be filled before
// Build, since the squad is placed when the map starts; a later change of slots needs
// InstantiateTeam.
struct HomeMap : ::testing::Test {
  engine::testing::Harness h;
  CharacterInventory* inventory = nullptr;

  void SetUp() override {
    RegisterCombatTemplates();
    RegisterHubTemplates();
    // The storage is static, so it is replaced for every test to keep slots and owned heroes from
    // carrying over. One Rabbit is owned, under the id that a slot can name.
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    auto& owned = PlayerData::storageData->ownedCharacters;
    owned.push_back({});
    owned.back().id = "char-rabbit";
    owned.back().characterName = CharacterName::Rabbit;
  }

  // A null userCharacterId leaves the slot's present value alone, so calling this again for the
  // same slot changes the hero and place but does not clear an owned id.
  void Slot(FormationSlots id, CharacterName hero, int place, const char* userCharacterId = nullptr) {
    auto& slot = PlayerData::storageData->listPlayerHeroSlots[id];
    slot.characterName = hero;
    slot.placeInMap = place;
    if (userCharacterId) slot.userCharacterId = userCharacterId;
  }

  CharacterInventory* Build() {
    auto* map = engine::GameObject::Create("HomeMap");
    // The object is inactive while the component is added and the markers are filled in, so that
    // the inventory starts with its complete marker list. Activating it earlier would let it start
    // with no places to stand on.
    map->SetActive(false);
    inventory = map->AddComponent<CharacterInventory>();
    for (int i = 0; i < 6; ++i) {
      auto* marker = engine::GameObject::Create("Place" + std::to_string(i), &map->transform());
      // Marker i stands at x = 2i, so place 3 is at x = 6; the position checks rely on this.
      marker->transform().SetPosition({static_cast<float>(i) * 2.0f, 0, 1});
      inventory->placeInMap.emplace_back(&marker->transform());
    }
    map->SetActive(true);
    h.RunFrames(1);
    return inventory;
  }

  // Keeps the pool's order and leaves out hidden figures, so an index here is a position among the
  // visible figures and not in the pool.
  std::vector<engine::GameObject*> Active() {
    std::vector<engine::GameObject*> out;
    for (auto& figure : inventory->mapObjectPool)
      if (figure && figure->activeSelf()) out.push_back(figure.get());
    return out;
  }
  static CharacterName Hero(engine::GameObject* figure) { return figure->GetComponent<ActorController>()->characterName; }
};

TEST_F(HomeMap, SquadStandsOnItsMarkersAndFiguresAreReused) {
  Slot(FormationSlots::Slot01, CharacterName::Rabbit, 0, "char-rabbit");
  Slot(FormationSlots::Slot02, CharacterName::Shiba, -1);  // not on the map
  Slot(FormationSlots::Slot03, CharacterName::Shiba, 6);   // beyond the six markers
  Slot(FormationSlots::Slot04, CharacterName::Rabbit, 3);  // the same hero again: a second figure
  Build();
  auto figures = Active();
  // Four slots give two figures, because places -1 and 6 fall outside the valid range 0 to 5. A
  // repeated hero is no reason to skip a slot.
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(Hero(figures[0]), CharacterName::Rabbit);
  EXPECT_EQ(Hero(figures[1]), CharacterName::Rabbit);
  EXPECT_EQ(figures[0]->transform().position(), (engine::Vector3{0, 0, 1}));
  EXPECT_EQ(figures[1]->transform().position(), (engine::Vector3{6, 0, 1}));
  EXPECT_NEAR(figures[0]->transform().eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(figures[0]->transform().localScale(), engine::Vector3::one() * 1.2f);
  auto* actor = figures[0]->GetComponent<ActorController>();
  ASSERT_NE(actor->GetPlayerCharacter(), nullptr);
  EXPECT_EQ(actor->GetPlayerCharacter()->id, "char-rabbit");
  EXPECT_EQ(figures[1]->GetComponent<ActorController>()->GetPlayerCharacter(), nullptr);  // no owned hero named
  EXPECT_TRUE(actor->Animator->GetBool(CharacterInventory::kRunInHome));

  // Rebuilt: the hidden figures are reused by name.
  inventory->InstantiateTeam();
  // The pool does not grow when the same squad is built again: both Rabbits are found in it and
  // shown once more.
  EXPECT_EQ(inventory->mapObjectPool.size(), 2u);
  EXPECT_EQ(Active().size(), 2u);
  // No Hamster is in the pool yet, so a third figure is made. The second Rabbit stays in the pool
  // but hidden, which gives three pooled figures and two active ones.
  Slot(FormationSlots::Slot04, CharacterName::Hamster, 3);
  inventory->InstantiateTeam();
  EXPECT_EQ(inventory->mapObjectPool.size(), 3u);
  figures = Active();
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(Hero(figures[1]), CharacterName::Hamster);
  // A reused figure keeps the owned hero it was made for.
  EXPECT_EQ(figures[0]->GetComponent<ActorController>()->GetPlayerCharacter()->id, "char-rabbit");
}

TEST_F(HomeMap, TheFirstGameGivesTheCatOnce) {
  // The map is built twice with the same game count. The second build must notice that the cat is
  // already owned, or the player would collect one at each visit.
  PlayerData::storageData->numberPlayGame = 1;
  Build();
  Build();
  int cats = 0;
  for (const auto& hero : PlayerData::storageData->ownedCharacters) cats += hero.characterName == CharacterName::Cat;
  EXPECT_EQ(cats, 1);
}

TEST_F(HomeMap, HeroCardShowsTheCatalogueRating) {
  auto* card = engine::GameObject::Create("Card")->AddComponent<CollectionUI>();
  ASSERT_TRUE(card->database);
  // The catalogue rating is set to 3 while the hero record below has star 5, so the row of stars
  // shows which of the two the card reads.
  for (auto& entry : card->database->objectsData)
    if (entry.characterIcon.chamName == CharacterName::Rabbit) entry.characterIcon.starRating = 3;
  card->stars = {{"Star_On", 1, 1}, {"Star_Off", 1, 1}};
  for (int i = 0; i < 5; ++i) card->starChamp.emplace_back(engine::GameObject::Create("Star")->AddComponent<engine::Image>());
  card->nameChamp = engine::GameObject::Create("Name")->AddComponent<engine::Text>();
  card->charcterPos = &engine::GameObject::Create("Stand")->transform();
  PlayerCharacter rabbit;
  rabbit.characterName = CharacterName::Rabbit;
  rabbit.star = 5;
  card->HeroSellected(rabbit);
  std::string row;
  // Turns the five images into text, one character each: three lit and two unlit stars read
  // "***..".
  for (auto& star : card->starChamp) row += star->spriteName() == "Star_On" ? '*' : '.';
  EXPECT_EQ(row, "***..");
  EXPECT_FALSE(card->nameChamp->text().empty());
  // The missing stats are logged as an error, yet the name, stars and model are still filled in.
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Missing character in statManager Rabbit"));
  engine::GameObject* model = card->_playerModel.get();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->transform().parent(), card->charcterPos.get());
  card->HeroSellected(rabbit);  // the same hero: nothing changes
  // The same pointer proves that the model was not destroyed and built again for a hero already on
  // show.
  EXPECT_EQ(card->_playerModel.get(), model);

  PlayerCharacter unknown;
  unknown.characterName = CharacterName::None;
  card->HeroSellected(unknown);  // not in the catalogue: no fault, the card stays
  EXPECT_EQ(card->_playerModel.get(), model);
}

TEST_F(HomeMap, RoomsLeapfrogAndAnEmptyListIsNoFault) {
  auto* camera = engine::GameObject::Create("Camera");
  auto* holder = engine::GameObject::Create("Rooms");
  auto* one = holder->AddComponent<HomeRoomManager>();
  // With one name in the list, the current and the next room must both come from it, as two
  // separate objects. The names are compared by prefix, so anything added to an instance's name
  // does not matter.
  one->roomsList = {"HomeRoom_02"};
  one->roomsHolder = &holder->transform();
  one->camera = camera;
  h.RunFrames(1);
  ASSERT_TRUE(one->currentRoom && one->nextRoom);
  EXPECT_NE(one->currentRoom.get(), one->nextRoom.get());
  EXPECT_EQ(one->currentRoom->name().rfind("HomeRoom_02", 0), 0u);
  EXPECT_EQ(one->nextRoom->name().rfind("HomeRoom_02", 0), 0u);
  EXPECT_EQ(one->currentLevel, 1);
  EXPECT_EQ(one->nextRoom->transform().position(), (engine::Vector3{20, 1.06f, 0}));
  EXPECT_EQ(one->nextRoom->transform().localScale(), engine::Vector3::one() * 0.8f);
  engine::GameObject* first = one->currentRoom.get();
  // Moving the camera to x = 10 is enough for the swap. The former current room is moved and not
  // rebuilt: it goes to x = 40, which is 20 past the room waiting at x = 20.
  camera->transform().SetPosition({10, 0, 0});
  h.RunFrames(1);
  EXPECT_NE(one->currentRoom.get(), first);
  EXPECT_EQ(first->transform().position().x, 40.0f);

  // This manager has neither room names nor a holder. It must get through its frames and leave the
  // current room empty.
  auto* empty = engine::GameObject::Create("Empty")->AddComponent<HomeRoomManager>();
  empty->camera = camera;
  h.RunFrames(2);
  EXPECT_FALSE(empty->currentRoom);
}

TEST_F(HomeMap, RisingSpritesCycleThroughThePool) {
  auto* root = engine::GameObject::Create("Decor");
  // Kept inactive until the prefab name is set, because the pool is filled on activation: the ten
  // sprites are there right after it, before any frame has run.
  root->SetActive(false);
  auto* pooling = root->AddComponent<FlyPooling>();
  pooling->flyUIPrefab = "FlyUI";
  root->SetActive(true);
  ASSERT_EQ(pooling->pool.size(), 10u);
  FlyUI* fly = pooling->GetFlyUI();
  ASSERT_NE(fly, nullptr);
  auto* rect = fly->GetComponent<engine::RectTransform>();
  EXPECT_EQ(rect->anchoredPosition().y, -400.0f);
  // Speed and scale are checked as a set and a range, since they may differ from one sprite to the
  // next; only the starting height is fixed.
  EXPECT_TRUE(fly->speed == 2.0f || fly->speed == 3.0f);
  EXPECT_GE(fly->transform().localScale().x, 0.5f);
  EXPECT_LE(fly->transform().localScale().x, 1.5f);
  // Waits for the sprite to hide itself at the end of its flight. It must then be back in the pool
  // and gone from the active list.
  ASSERT_TRUE(h.RunUntil([&] { return !fly->gameObject().activeSelf(); }, 500.0, 10.0));
  EXPECT_EQ(pooling->pool.size(), 10u);
  EXPECT_TRUE(pooling->activeFlyUIs.empty());

  // Switched off and on while sprites fly: those are hidden and go back to the pool, so repeating it never
  // makes more sprites than the pool holds.
  for (int round = 0; round < 3; ++round) {
    // Two sprites are in flight when the root is switched off. Only the first is inspected
    // directly, but the pool count of ten covers the second as well.
    FlyUI* flying = pooling->GetFlyUI();
    pooling->GetFlyUI();
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_FALSE(flying->gameObject().activeSelf());
    EXPECT_EQ(pooling->pool.size(), 10u);
    EXPECT_TRUE(pooling->activeFlyUIs.empty());
  }
  // Counts the objects themselves. Had a switch lost its flying sprites or refilled the pool,
  // three rounds would have left more than ten children.
  EXPECT_EQ(root->transform().childCount(), 10);
}

}  // namespace
