/*
 * Builds the journey's objects in code. RegisterJourneyTemplates pairs template keys with
 * builders, and a builder takes a root object and hangs components and children on it through
 * small helpers such as Rect, Label and PanelRoot. Builders store the new parts in the fields of
 * the panel or event, so that code can reach them without a search. Pictures are read from the
 * content store by key, and a missing one is skipped. Templates name one another by key string, so
 * a renamed key has to change wherever it is used.
 */
#include "templates/JourneyTemplates.h"
#include "templates/TemplateParts.h"

#include <memory>

#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "home/Adventure/AdventurePanel.h"
#include "home/Adventure/MarketPanel.h"
#include "home/Adventure/PlayerInfoUI.h"
#include "journey/Events/ArcaneTowerEvent.h"
#include "journey/Rooms/EnvironmentConfig.h"
#include "journey/Rooms/EnvironmentRendererTexture.h"
#include "journey/Events/ArcaneTowerPanel.h"
#include "journey/Events/EmptyEvent.h"
#include "journey/Events/NormalEvent.h"
#include "journey/RewardSystem/RewardIconDataStory.h"
#include "journey/StoryGameUI/StoryBoxUI.h"

namespace OrvaneTeam {
namespace {

using engine::GameObject;
using engine::Vector2;

// Reuses a RectTransform the object already has, so it works on a template root as well as on a
// new child. Size and position are both overwritten: a second call without a position moves the
// object back to {0, 0}.
engine::RectTransform& Rect(GameObject& go, Vector2 size, Vector2 at = {0, 0}) {
  auto* rt = go.GetComponent<engine::RectTransform>();
  if (rt == nullptr) rt = go.AddComponent<engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return *rt;
}

// Raycasts are off so that a label lying over a button does not swallow the taps meant for it.
engine::Text* Label(GameObject& parent, const char* name, Vector2 size, Vector2 at = {0, 0}) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  Rect(*go, size, at);
  auto* text = go->AddComponent<engine::Text>();
  text->SetRaycastTarget(false);
  return text;
}

engine::Button* ButtonChild(GameObject& parent, const char* name, Vector2 at = {0, 0}) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  Rect(*go, {300, 100}, at);
  go->AddComponent<engine::Image>();
  return go->AddComponent<engine::Button>();
}

std::optional<engine::Sprite> SpriteOf(const std::string& key) { return engine::ContentStore::ReadSprite(key); }

// The story log's icons: the reward kinds it lists, under their reward icon keys.
std::shared_ptr<RewardIconDataStory> StoryIcons() {
  // Held weakly: story boxes share one table while at least one of them keeps it, it is freed with
  // the last holder, and the next call reads the sprites again. A static shared_ptr would keep it
  // until the program ends.
  static std::weak_ptr<RewardIconDataStory> shared;
  if (auto existing = shared.lock()) return existing;
  auto icons = std::make_shared<RewardIconDataStory>();
  // A kind without a sprite is left out, so an entry's position says nothing about its kind and
  // the type is stored beside the sprite. Without a Gold sprite, MaxHP would come second instead
  // of third.
  for (RewardType type : {RewardType::Exp, RewardType::Gold, RewardType::MaxHP, RewardType::Atk, RewardType::Def,
                          RewardType::Hp})
    if (auto sprite = SpriteOf(engine::EnumToString(type))) icons->rewardStoryLine.push_back({type, *sprite});
  shared = icons;
  return icons;
}

// Stamps the kind while the template is built, so a new instance already carries its EventTypes
// value. E must have an eventTypes field.
template <class E>
E* EventRoot(GameObject& root, EventTypes type) {
  auto* event = root.AddComponent<E>();
  event->eventTypes = type;
  return event;
}

void BuildEmptyEvent(GameObject& root) {
  auto* event = EventRoot<EmptyEvent>(root, EventTypes::EMPTY);
  GameObject* box = GameObject::Create("EmptyText", &root.transform());
  Rect(*box, {600, 200});
  engine::Text* text = Label(*box, "Text", {560, 160});
  text->SetText("Nothing happened today...");
  event->emptyText = box;
  event->text = text;
}

void BuildStoryBox(GameObject& root) {
  Rect(root, {900, 220});
  auto* box = root.AddComponent<StoryBoxUI>();
  box->bg = root.AddComponent<engine::Image>();
  box->infoTxt = Label(root, "InfoTxt", {860, 120}, {0, 20});
  box->dayTxt = Label(root, "DayTxt", {300, 50}, {-280, 90});
  // An empty holder for the reward rows. They are named below by template key, which must match
  // the key BuildRewardStoryRow is registered under.
  GameObject* rows = GameObject::Create("PlaceSpawn", &root.transform());
  Rect(*rows, {860, 60}, {0, -80});
  box->placeSpawn = rows;
  box->RewardStoryUI = "RewardStoryRow";
  box->dataIcon = StoryIcons();
  for (auto [luck, key] : {std::pair{LuckyType::Normal, "StoryBg_Normal"}, std::pair{LuckyType::Lucky, "StoryBg_Lucky"},
                           std::pair{LuckyType::Bad, "StoryBg_Bad"}})
    if (auto sprite = SpriteOf(key)) box->luckyBg[luck] = *sprite;
}

void BuildRewardStoryRow(GameObject& root) {
  Rect(root, {200, 60});
  GameObject* icon = GameObject::Create("Icon", &root.transform());
  Rect(*icon, {50, 50});
  icon->AddComponent<engine::Image>();
  Label(root, "Text", {140, 50});
}

// The buttons come in two pairs, each under its own parent, so that a whole pair can be shown or
// hidden through one object.
void BuildArcaneTowerPanel(GameObject& root) {
  auto* panel = TemplateParts::FullScreen<ArcaneTowerPanel>(root, false);
  GameObject* body = GameObject::Create("Popup", &root.transform());
  Rect(*body, {800, 600});
  body->AddComponent<engine::Image>();
  panel->popup = &body->transform();
  GameObject* first = GameObject::Create("CalloutOrExplore", &body->transform());
  Rect(*first, {760, 200});
  // Side by side: one over the other, the later would take every touch meant for the first.
  panel->btnCallout = ButtonChild(*first, "Callout", {-200, 0});
  panel->btnExplore = ButtonChild(*first, "Explore", {200, 0});
  // Has the same size and place as the first group, so with both active one pair of buttons would
  // lie over the other.
  GameObject* second = GameObject::Create("LeaveOrExplore", &body->transform());
  Rect(*second, {760, 200});
  panel->btnExploreAfterCallout = ButtonChild(*second, "ExploreAfterCallout", {-200, 0});
  panel->btnLeave = ButtonChild(*second, "Leave", {200, 0});
  panel->calloutOrExplore = first;
  panel->leaveOrExplore = second;
}

// The popup body is optional: a width of 0 or less skips it and leaves panel->popup untouched, as
// the adventure panel does with {0, 0}. The height is not tested. P must have a popup field.
template <class P>
P* PanelRoot(GameObject& root, Vector2 popupSize) {
  auto* panel = TemplateParts::FullScreen<P>(root, true);
  if (popupSize.x > 0) {
    GameObject* body = GameObject::Create("Popup", &root.transform());
    Rect(*body, popupSize);
    body->AddComponent<engine::Image>();
    panel->popup = &body->transform();
  }
  return panel;
}

void BuildAdventurePanel(GameObject& root) {
  auto* panel = PanelRoot<AdventurePanel>(root, {0, 0});
  // Must come after PanelRoot, which would otherwise have the last word on the panel's setup. The
  // next step leans on it too, as it uses the root's Image without a null check.
  panel->tapToHide = false;
  // Not tap-to-hide: its backdrop lets taps through to the tab bar beneath it.
  root.GetComponent<engine::Image>()->SetRaycastTarget(false);
  // Created before the other children, so the name, buttons and counters are drawn in front of the
  // landscape.
  GameObject* bg = GameObject::Create("BgEnvironment", &root.transform());
  Rect(*bg, {1080, 1200});
  panel->bgEnvironment = bg->AddComponent<engine::Image>();
  panel->txtJourneyName = Label(root, "TxtJourneyName", {700, 80}, {0, 300});
  panel->StartBtn = ButtonChild(root, "StartBtn");
  panel->StartBtn->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -600});
  GameObject* arrow = GameObject::Create("ArrowSquad", &root.transform());
  Rect(*arrow, {80, 80});
  panel->arrowSquad = arrow;
  // Numbers the buttons for the grid: index % 3 gives the column and index / 3, an integer
  // division, the row. MileStoneBtn has index 4, so column 1 and row 1, which puts it at x 0, y
  // 580. TasksBtn, the last at 16, lands at x 0, y 100. Steps of 320 and 120 leave gaps of 20
  // between buttons of 300 by 100.
  int index = 0;
  // Pairs the address of a panel field with a child name, so the loop can store the new button
  // straight into the panel. The first pair fixes the type of the list, so an added field must
  // have the same type as SquadBtn. Inserting one in the middle shifts the buttons after it.
  for (auto [field, name] : {std::pair{&panel->SquadBtn, "SquadBtn"}, {&panel->settingBtn, "SettingBtn"},
                             {&panel->AvatarButton, "AvatarButton"}, {&panel->ClearBtn, "ClearBtn"},
                             {&panel->MileStoneBtn, "MileStoneBtn"}, {&panel->eventBtn, "EventBtn"},
                             {&panel->marketBtn, "MarketBtn"}, {&panel->mintBtn, "MintBtn"},
                             {&panel->questBtn, "QuestBtn"}, {&panel->clanBtn, "ClanBtn"},
                             {&panel->leaderBoardBtn, "LeaderBoardBtn"}, {&panel->travelBtn, "TravelBtn"},
                             {&panel->inventoryBtn, "InventoryBtn"}, {&panel->event7DayBtn, "Event7DayBtn"},
                             {&panel->walletBtn, "WalletBtn"}, {&panel->mailBtn, "MailBtn"},
                             {&panel->tasksBtn, "TasksBtn"}}) {
    // Feature buttons in a grid of three columns above the start button.
    *field = ButtonChild(root, name);
    (*field)->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {static_cast<float>((index % 3) - 1) * 320.0f, 700.0f - static_cast<float>(index / 3) * 120.0f});
    ++index;
  }
  panel->coinCountText = Label(root, "CoinCount", {200, 60});
  panel->gemCountText = Label(root, "GemCount", {200, 60});
  panel->energyTxt = Label(root, "EnergyTxt", {200, 60});
  panel->energyTxtBtn = Label(root, "EnergyTxtBtn", {200, 60});
  panel->timeCountDown = Label(root, "TimeCountDown", {200, 60});
  GameObject* info = GameObject::Create("PlayerInfoUI", &root.transform());
  Rect(*info, {400, 120});
  auto* infoUI = info->AddComponent<PlayerInfoUI>();
  infoUI->displayName = Label(*info, "DisplayName", {300, 50});
  infoUI->power = Label(*info, "Power", {300, 50});
  GameObject* avatar = GameObject::Create("UserAvatar", &info->transform());
  Rect(*avatar, {100, 100});
  infoUI->userAvatar = avatar->AddComponent<engine::Image>();
  panel->infoUI = infoUI;
  panel->environmentConfig = EnvironmentConfig::LoadFromContent();
}

// A backdrop piece: its ground shows the picture of the run's landscape ("Backdrop_<landscape>").
void BuildRoom(GameObject& root) {
  GameObject* ground = GameObject::Create("Ground", &root.transform());
  ground->AddComponent<engine::SpriteRenderer>();
  auto* picture = ground->AddComponent<EnvironmentRendererTexture>();
  // Landscapes without a sprite get no entry in the map, so a lookup can come back empty. The four
  // room keys share this builder, so the landscape and not the key decides the picture.
  for (EnvironmentType landscape : engine::EnumValues<EnvironmentType>())
    if (auto sprite = SpriteOf("Backdrop_" + engine::EnumToString(landscape)))
      picture->environmentObjects.emplace(landscape, *sprite);
}

}  // namespace

void RegisterJourneyTemplates() {
  engine::Templates::Register("EMPTY", BuildEmptyEvent);
  engine::Templates::Register("Normal", [](GameObject& root) { EventRoot<NormalEvent>(root, EventTypes::Normal); });
  engine::Templates::Register("BadEvents", [](GameObject& root) { EventRoot<BadEvents>(root, EventTypes::BadEvents); });
  engine::Templates::Register("ArcaneTower",
                              [](GameObject& root) { EventRoot<ArcaneTowerEvent>(root, EventTypes::ArcaneTower); });
  engine::Templates::Register("ArcaneTowerPanel", BuildArcaneTowerPanel);
  engine::Templates::Register("StoryBox", BuildStoryBox);
  engine::Templates::Register("RewardStoryRow", BuildRewardStoryRow);
  engine::Templates::Register("AdventurePanel", BuildAdventurePanel);
  // The button is a child of the root, created after the Popup: it lies in front of the popup but
  // does not follow when the popup's transform is moved or scaled.
  engine::Templates::Register("MarketPanel", [](GameObject& root) {
    PanelRoot<MarketPanel>(root, {700, 500})->btnGo = ButtonChild(root, "BtnGo");
  });
  engine::Templates::Register("ClearPanel", [](GameObject& root) {
    auto* panel = PanelRoot<ClearPanel>(root, {700, 500});
    panel->StartBtn = ButtonChild(root, "StartBtn");
    panel->IncreaseBtn = ButtonChild(root, "IncreaseBtn");
    panel->DecreaseBtn = ButtonChild(root, "DecreaseBtn");
  });
  engine::Templates::Register("MileStonePanel", [](GameObject& root) {
    PanelRoot<MileStonePanel>(root, {700, 500})->ClaimBtn = ButtonChild(root, "ClaimBtn");
  });
  for (const char* key : {"Room_Village", "Room_Port", "Room_Desert", "Room_Lake"})
    engine::Templates::Register(key, BuildRoom);
}

}  // namespace OrvaneTeam
