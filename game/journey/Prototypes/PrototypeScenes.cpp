/*
 * Builds two sample scenes in code: a card deck with its UI nodes and loot data, and a placement
 * grid with ground, markers and enemies. Both Build methods create the objects, wire them into the
 * components that use them and return pointers to those components. Cards and hero pieces are
 * registered as templates, which the deck and the catalogue refer to by key. Keys that already
 * have a template are left alone, so building again does not replace them.
 */
#include "journey/Prototypes/PrototypeScenes.h"

#include "combat/CardBattle/BaseSkillCard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "journey/Events/CustomEventSystem.h"
#include "journey/Prototypes/CardsManager.h"
#include "journey/Prototypes/DraggableObject.h"
#include "journey/Prototypes/InputGrid.h"
#include "journey/Prototypes/Inventory.h"
#include "journey/Prototypes/PlacementSystem.h"

namespace OrvaneTeam {
namespace {

using engine::GameObject;

// Indexed by card number. BuildCard casts the same number to CardsList, so this order has to
// follow that enum's values for a card's label to match its cardID.
constexpr const char* kCardNames[] = {"NORMAL_PUNCH", "THROW_STONE", "THROW_BOMB", "DASH_LANCE",
                                      "CAKE_HEAL", "BIGGER_CAKE_HEAL", "BIGGEST_CAKE_HEAL"};
// Must not exceed the number of names above, since the loops index kCardNames up to this value
// minus one.
constexpr int kCardKinds = 7;

// A null parent makes a root node, as for the canvas.
GameObject& Node(GameObject* parent, const std::string& name, engine::Vector2 size, engine::Vector2 at = {}) {
  GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return *go;
}

// A card: its face (the root's image, tinted by grade), cover and details, and its button.
void BuildCard(GameObject& root, int card) {
  auto* rt = root.AddComponent<engine::RectTransform>();
  rt->SetSizeDelta({200, 300});
  root.AddComponent<engine::Image>();
  auto* skill = root.AddComponent<BaseSkillCard>();
  skill->cardID = static_cast<CardsList>(card);
  // Cards 4 to 6, the three cakes, are rare; cards 0 to 3 are normal.
  skill->cardsGrades = card >= 4 ? CardsGrades::RARE : CardsGrades::NORMAL;
  skill->skillButton = root.AddComponent<engine::Button>();
  GameObject& cover = Node(&root, "Cover", {200, 300});
  // The cover and the text lie over the root, so neither is a raycast target; the pointer can then
  // reach the root's image and its button.
  cover.AddComponent<engine::Image>()->SetRaycastTarget(false);
  skill->cardCover = &cover;
  GameObject& details = Node(&root, "Details", {200, 120}, {0, -90});
  auto* text = details.AddComponent<engine::Text>();
  text->SetRaycastTarget(false);
  text->SetText(kCardNames[card]);
  skill->details = &details;
}

void RegisterCards() {
  for (int card = 0; card < kCardKinds; ++card) {
    const std::string key = CardDeckPrototypeScene::CardKey(card);
    // The builder captures card by value because it can run after the loop has ended.
    if (!engine::Templates::Has(key)) engine::Templates::Register(key, [card](GameObject& root) { BuildCard(root, card); });
  }
}

// A hero of the catalogue on the grid: its template when the game has one, else a marker of its footprint.
void EnsurePiece(const ObjectData& entry) {
  if (entry.Prefab.empty() || engine::Templates::Has(entry.Prefab)) return;
  // The footprint is copied into the builder, which may run when entry no longer exists.
  engine::Templates::Register(entry.Prefab, [w = entry.Size.x, h = entry.Size.y](GameObject& root) {
    // The footprint's h runs along world z, so a 2 by 3 entry gets a box 2 wide, 1 high and 3
    // deep.
    root.AddComponent<engine::BoxCollider>()->SetSize({static_cast<float>(w), 1, static_cast<float>(h)});
  });
}

}  // namespace

std::string CardDeckPrototypeScene::CardKey(int card) { return std::string("PrototypeCard_") + kCardNames[card]; }

CardDeckPrototypeScene CardDeckPrototypeScene::Build() {
  // Registered before the deck is set up, because cardsLibrary holds only keys and these need
  // templates behind them once the deck uses them.
  RegisterCards();
  CustomEventSystem::Ensure();
  GameObject& canvas = Node(nullptr, "CardDeckCanvas", {1080, 1920});
  GameObject& holder = Node(&canvas, "CardsHolder", {1080, 1920});
  GameObject& pile = Node(&canvas, "DrawPile", {200, 300}, {-400, -700});
  GameObject& graveyard = Node(&canvas, "Graveyard", {200, 300}, {400, -700});
  GameObject& deckPos = Node(&canvas, "DeckPos", {120, 120}, {-450, 850});
  GameObject& indicator = Node(&deckPos, "NewCard", {60, 60}, {50, 50});
  GameObject& inventory = Node(&canvas, "InventoryUI", {400, 120}, {300, 850});
  GameObject& editor = Node(&canvas, "DeckEditor", {1080, 1500});
  GameObject& deckColumn = Node(&editor, "DeckColumn", {500, 1400}, {-270, 0});
  GameObject& reserveColumn = Node(&editor, "ReserveColumn", {500, 1400}, {270, 0});

  auto* deck = canvas.AddComponent<CardsManager>();
  // Filled in card order, so a key's position in the library equals its card number: index 2 holds
  // PrototypeCard_THROW_BOMB.
  for (int card = 0; card < kCardKinds; ++card) deck->cardsLibrary.push_back(CardKey(card));
  // Twelve cards: the deck editor's full deck, with two of each attack card and the small cakes.
  deck->startDeck = {CardsList::NORMAL_PUNCH, CardsList::NORMAL_PUNCH, CardsList::NORMAL_PUNCH, CardsList::THROW_STONE,
                     CardsList::THROW_STONE, CardsList::THROW_BOMB,   CardsList::THROW_BOMB,   CardsList::DASH_LANCE,
                     CardsList::DASH_LANCE,  CardsList::CAKE_HEAL,    CardsList::CAKE_HEAL,    CardsList::BIGGER_CAKE_HEAL};
  deck->cardsHolder = &holder.transform();
  deck->cardsDeckPos = &pile.transform();
  deck->cardsGraveyardPos = &graveyard.transform();
  deck->cardDeckPos = &deckPos.transform();
  deck->newCardIndicator = &indicator;
  deck->inventoryUIGroup = &inventory;
  deck->cardDeckCustomUI = &editor;
  deck->currentCardDeckHolder = &deckColumn.transform();
  deck->reseveredCardDeckHolder = &reserveColumn.transform();

  // An Inventory that already exists is reused, so a second Build adds no other. Its library is
  // overwritten below, while the loot it holds stays.
  Inventory* loot = Inventory::GetInstance();
  if (loot == nullptr) loot = GameObject::Create("Inventory")->AddComponent<Inventory>();
  // The first entry doubles as the fallback of GetLootDataByID, so an id missing from this library
  // shows as the Mana Crystal.
  loot->lootsDataLibrary = {{LootsID::MANA_CRYSTAL, "Mana Crystal", "A shard of raw mana.", std::nullopt},
                            {LootsID::PEAR_SLIME_JUICE, "Pear Slime Juice", "Sweet and sticky.", std::nullopt},
                            {LootsID::ANIMATED_BONE, "Animated Bone", "It still twitches.", std::nullopt}};
  return {deck, loot};
}

GridPrototypeScene GridPrototypeScene::Build() {
  GameObject* ground = GameObject::Create("Ground");
  // The collider gives InputGrid's ray a surface to hit.
  ground->AddComponent<engine::BoxCollider>()->SetSize({20, 0.1f, 20});
  GameObject* overlay = GameObject::Create("GridOverlay");

  auto* input = GameObject::Create("InputGrid")->AddComponent<InputGrid>();

  auto* heroes = GameObject::Create("HeroPlacement")->AddComponent<PlacementSystem>();
  heroes->type = ObjectType::Player;
  heroes->gridVisualization = overlay;
  // When no catalogue can be read, the default database stays in place.
  if (auto catalogue = ObjectsDatabaseOs::ReadFromContent()) heroes->database = std::move(*catalogue);
  // SpawnPlayer fetches a piece by its entry's Prefab key, so the templates have to exist before
  // the first hero is placed.
  for (const ObjectData& entry : heroes->database.objectsData) EnsurePiece(entry);

  auto* enemies = GameObject::Create("EnemyPlacement")->AddComponent<PlacementSystem>();
  enemies->type = ObjectType::Enemy;
  for (int i = 0; i < 6; ++i) {
    GameObject* marker = GameObject::Create("Marker" + std::to_string(i));
    // i % 3 is the column and i / 3 the row. Marker 4 lands at x = 1 * 2 + 0.5 = 2.5 and z = 1 * 3
    // + 0.5 = 3.5, the centre of cell (2, 3).
    marker->transform().SetPosition({static_cast<float>(i % 3) * 2.0f + 0.5f, 0, static_cast<float>(i / 3) * 3.0f + 0.5f});
    heroes->PlaceEnemy.emplace_back(&marker->transform());
    GameObject* spot = GameObject::Create("EnemyMarker" + std::to_string(i));
    // The same pattern 10 units further along x: spot 4 is at x 12.5. The hero markers end at x
    // 4.5, so the two sides do not mix.
    spot->transform().SetPosition({10.5f + static_cast<float>(i % 3) * 2.0f, 0, static_cast<float>(i / 3) * 3.0f + 0.5f});
    enemies->PlaceEnemy.emplace_back(&spot->transform());
  }
  // Four enemies share six spots, so SpawnEnemies has markers to spare. They stay inactive until
  // it places them.
  for (int i = 0; i < 4; ++i) {
    GameObject* enemy = GameObject::Create("Enemy" + std::to_string(i));
    enemy->SetActive(false);
    enemies->EnemyPrefab.emplace_back(enemy);
  }
  return {heroes, enemies, input};
}

}  // namespace OrvaneTeam
