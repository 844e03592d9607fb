/*
 * Builds the flip-card and slot-machine games: their day events, their full-screen panels and the
 * single card. The panel builders create the object tree from the outside in and store the parts
 * in the panel's fields, while the event templates are just a component stamped with its kind.
 * Thin wrappers over TemplateParts keep the sizes and positions readable. Creation order matters
 * throughout, because later siblings are drawn over earlier ones and take the touches first.
 */
#include "templates/MiniGameTemplates.h"
#include "templates/TemplateParts.h"

#include <string>

#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "journey/MiniGames/FlipCardCoinIcon.h"
#include "journey/MiniGames/FlipCardEvent.h"
#include "journey/MiniGames/FlipCardPanel.h"
#include "journey/MiniGames/GoblinCard.h"
#include "journey/MiniGames/CoinRollPiece.h"
#include "journey/MiniGames/CoinRollSlot.h"
#include "journey/MiniGames/SlotMachineEvent.h"
#include "journey/MiniGames/SlotMachinePanel.h"

namespace OrvaneTeam {
namespace {

using engine::GameObject;
using engine::Vector2;

GameObject* Child(GameObject& parent, const std::string& name, Vector2 size, Vector2 at = {0, 0}) {
  return &TemplateParts::Node(parent, name, size, at);
}

engine::Text* TextChild(GameObject& parent, const std::string& name, Vector2 size, Vector2 at = {0, 0}) {
  return TemplateParts::Label(parent, name, size, at);
}

// Has no default position, unlike the other helpers, so a caller must say where the button goes.
engine::Button* ButtonChild(GameObject& parent, const std::string& name, Vector2 at) {
  return TemplateParts::PlainButton(parent, name, {300, 100}, at);
}

template <class P>
P* FullScreenPanel(GameObject& root) {
  return TemplateParts::FullScreen<P>(root, false);
}

// The glow is created first and so lies behind both faces; at 260 by 330 against 180 by 250 it
// shows 40 beyond each edge when centred. The back is created last and covers the front.
void BuildGoblinCard(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({180, 250});
  root.AddComponent<engine::Image>();
  auto* card = root.AddComponent<GoblinCard>();
  card->light = Child(root, "Light", {260, 330})->AddComponent<engine::Image>();
  card->frontImage = Child(root, "Front", {180, 250})->AddComponent<engine::Image>();
  card->backImage = Child(root, "Back", {180, 250})->AddComponent<engine::Image>();
  // The card itself takes the tap; its faces and glow only show.
  for (engine::Image* face : {card->light.get(), card->frontImage.get(), card->backImage.get()})
    face->SetRaycastTarget(false);
  // Sprites are pushed without a test, so the list keeps four entries in the order Small, Medium,
  // Big, Double even if one cannot be read. Reordering the keys changes which face an index stands
  // for.
  for (const char* face : {"FlipCard_Small", "FlipCard_Medium", "FlipCard_Big", "FlipCard_Double"})
    card->frontSprites.push_back(engine::ContentStore::ReadSprite(face));
  card->light->gameObject().SetActive(false);
}

void BuildFlipCardPanel(GameObject& root) {
  auto* panel = FullScreenPanel<FlipCardPanel>(root);
  GameObject* body = Child(root, "Popup", {1000, 1500});
  panel->popup = &body->transform();
  panel->cardContainer = &Child(*body, "Cards", {800, 800}, {0, -150})->transform();
  panel->btnOpenTreasure = ButtonChild(*body, "OpenTreasure", {0, -650});
  // One row of the score board: its name, its height and the addresses of the panel fields that
  // the loop fills. The three kinds thus share one piece of layout code, and a mixed-up address
  // would send one kind's parts to another's fields.
  struct Row {
    const char* name;
    float y;
    std::vector<engine::Ref<FlipCardCoinIcon>>* pips;
    engine::Ref<engine::Transform>* bar;
    engine::Ref<engine::GameObject>* win;
    engine::Ref<engine::Transform>* holder;
    engine::Ref<engine::Text>* value;
    engine::Ref<engine::Text>* amount;
  };
  const Row rows[] = {
      {"Small", 600, &panel->smallCardCoinIcons, &panel->smallCardMilestoneContainer, &panel->smallCardBarWin,
       &panel->textSmallContainer, &panel->textSmallValue, &panel->textSmallAmount},
      {"Medium", 500, &panel->mediumCardCoinIcons, &panel->mediumCardMilestoneContainer, &panel->mediumCardBarWin,
       &panel->textMediumContainer, &panel->textMediumValue, &panel->textMediumAmount},
      {"Big", 400, &panel->bigCardCoinIcons, &panel->bigCardMilestoneContainer, &panel->bigCardBarWin,
       &panel->textBigContainer, &panel->textBigValue, &panel->textBigAmount},
  };
  for (const Row& row : rows) {
    GameObject* bar = Child(*body, std::string(row.name) + "Bar", {500, 80}, {-150, row.y});
    *row.bar = &bar->transform();
    // Pips run from left to right at x -120, 0 and 120 within the bar. They are appended in that
    // order, so index 0 in the panel's list is the leftmost.
    for (int i = 0; i < 3; ++i) {
      GameObject* pip = Child(*bar, "Pip" + std::to_string(i), {60, 60}, {-120.0f + 120.0f * i, 0});
      auto* icon = pip->AddComponent<FlipCardCoinIcon>();
      icon->coinIcon = pip->AddComponent<engine::Image>();
      row.pips->emplace_back(icon);
    }
    // Covers the whole bar and is created after the pips, so it hides them once switched on. It
    // starts inactive.
    GameObject* win = Child(*bar, "Win", {500, 80});
    win->AddComponent<engine::Image>();
    win->SetActive(false);
    *row.win = win;
    GameObject* holder = Child(*body, std::string(row.name) + "Value", {200, 80}, {250, row.y});
    *row.holder = &holder->transform();
    *row.value = TextChild(*holder, "Text", {200, 80});
    *row.amount = TextChild(*body, std::string(row.name) + "Amount", {100, 80}, {400, row.y});
  }
  // The double card has an amount but no bar or pips, so it stays out of the table. Its y of 300
  // continues the rows' step of 100.
  panel->textDoubleAmount = TextChild(*body, "DoubleAmount", {100, 80}, {400, 300});
}

// The index counts from 0 but the name from 1: index 2 gives "Slot3" at x 220. With reels 200
// wide, the step of 220 leaves 20 between them.
CoinRollSlot* BuildReel(GameObject& machine, int index) {
  GameObject* reel = Child(machine, "Slot" + std::to_string(index + 1), {200, 200}, {-220.0f + 220.0f * index, 0});
  auto* slot = reel->AddComponent<CoinRollSlot>();
  for (auto [type, key] : {std::pair{CoinRollTypes::Small, "SlotCoin_Small"}, {CoinRollTypes::Medium, "SlotCoin_Medium"},
                           {CoinRollTypes::Big, "SlotCoin_Big"}})
    slot->eventIconsList.push_back({type, engine::ContentStore::ReadSprite(key)});
  // Both pieces start at the same spot in the reel, and nothing here sets them apart.
  for (int piece = 0; piece < 2; ++piece) {
    GameObject* go = Child(*reel, "CoinPiece" + std::to_string(piece + 1), {200, 200});
    auto* coin = go->AddComponent<CoinRollPiece>();
    coin->coinImage = go->AddComponent<engine::Image>();
    (piece == 0 ? slot->coinRollPiece1 : slot->coinRollPiece2) = coin;
  }
  // The machine must already have its RectTransform here, which is why the panel builder creates
  // it before the reels.
  slot->machine = machine.GetComponent<engine::RectTransform>();
  return slot;
}

void BuildSlotMachinePanel(GameObject& root) {
  auto* panel = FullScreenPanel<SlotMachinePanel>(root);
  GameObject* background = Child(root, "Background", {1080, 1920});
  background->AddComponent<engine::Image>();
  panel->background = background;
  GameObject* machine = Child(root, "Machine", {800, 500});
  machine->AddComponent<engine::Image>();
  panel->Machine = &machine->transform();
  panel->slot1 = BuildReel(*machine, 0);
  panel->slot2 = BuildReel(*machine, 1);
  panel->slot3 = BuildReel(*machine, 2);
  GameObject* penta = Child(*machine, "PentaIcon", {300, 120}, {0, 300});
  penta->AddComponent<engine::Image>();
  panel->pentaIcon = &penta->transform();
  panel->coinSumText = TextChild(*machine, "CoinSum", {300, 80}, {0, -300});
  panel->spinBtn = ButtonChild(root, "SpinBtn", {0, -600});
  // Takes the same spot as the spin button and is created after it, so while both are active this
  // one gets the taps.
  panel->openTreasureBtn = ButtonChild(root, "OpenTreasureBtn", {0, -600});
}

}  // namespace

void RegisterMiniGameTemplates() {
  engine::Templates::Register("SlotMachinePanel", BuildSlotMachinePanel);
  engine::Templates::Register("SlotMachineEvent", [](GameObject& root) {
    root.AddComponent<SlotMachineEvent>()->eventTypes = EventTypes::SlotMachineEvent;
  });
  engine::Templates::Register("GoblinCard", BuildGoblinCard);
  engine::Templates::Register("FlipCardPanel", BuildFlipCardPanel);
  engine::Templates::Register("FlipCard", [](GameObject& root) {
    root.AddComponent<FlipCardEvent>()->eventTypes = EventTypes::FlipCard;
  });
}

}  // namespace OrvaneTeam
