/*
 * Builds the journey's object tree in code and wires its parts together. AddJourneyObjects first
 * makes sure of the event system and the panel manager, then creates the battle canvas with its
 * popup layers, then the world managers, and finally the story log and battle HUD. References are
 * assigned as soon as both ends exist, so the creation order follows the dependencies: the raid
 * needs the health layer, rooms and events, and the HUD needs events and raid. The helpers above
 * it create the interface pieces and return the component the caller has to wire.
 */
#include "journey/JourneyScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/core/Templates.h"
#include "journey/Battle/DamageNumberDisplay.h"
#include "journey/Battle/FTUEBattleUI.h"
#include "journey/Battle/MainPanel.h"
#include "journey/Events/CustomEventSystem.h"
#include "journey/Events/EventsManager.h"
#include "journey/Events/RaidManager.h"
#include "journey/LevelSystem/LevelManager.h"
#include "journey/RewardSystem/CollectedResourceManager.h"
#include "journey/RewardSystem/RewardIconManager.h"
#include "journey/RewardSystem/RewardManager.h"
#include "journey/Rooms/RoomsManager.h"
#include "journey/StoryGameUI/StorylineUI.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

// The battle's own screen lies beneath the scene's HUD, whose panels (choices, wheels, rewards) open over it.
constexpr int kBattleCanvasSortingOrder = -1;

using engine::GameObject;

// Reuses a RectTransform the object already has and adds one otherwise, so it can be called before
// or after other components are added. The returned reference lets callers keep the rect for later
// wiring.
engine::RectTransform& Rect(GameObject& go, engine::Vector2 size, engine::Vector2 at = {0, 0}) {
  auto* rt = go.GetComponent<engine::RectTransform>();
  if (rt == nullptr) rt = go.AddComponent<engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return *rt;
}

engine::Text* Label(GameObject& parent, const char* name, engine::Vector2 size, engine::Vector2 at = {0, 0}) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  Rect(*go, size, at);
  auto* text = go->AddComponent<engine::Text>();
  // Labels let clicks through; otherwise the text lying on the Next button could take the press
  // meant for the button.
  text->SetRaycastTarget(false);
  return text;
}

// The scroll view nests as view, viewport and content: the viewport is the window, and the content
// is the part that moves inside it. New story boxes are named by the StoryBox prefab key.
StorylineUI* BuildStoryLog(GameObject& canvas) {
  GameObject* root = GameObject::Create("StorylineUI", &canvas.transform());
  Rect(*root, {960, 700}, {0, -500});
  auto* story = root->AddComponent<StorylineUI>();
  story->storyBoxPrefab = "StoryBox";
  GameObject* view = GameObject::Create("ScrollView", &root->transform());
  Rect(*view, {960, 700});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  GameObject* viewport = GameObject::Create("Viewport", &view->transform());
  auto& viewportRect = Rect(*viewport, {960, 700});
  GameObject* content = GameObject::Create("Content", &viewport->transform());
  // The content starts with no height because the log has no entries yet.
  auto& contentRect = Rect(*content, {960, 0});
  content->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(10);
  scroll->SetViewport(&viewportRect);
  scroll->SetContent(&contentRect);
  scroll->SetHorizontal(false);
  story->scrollRect = scroll;
  return story;
}

// Creates the panel with its Next button, level bar and coin counter, but leaves the eventsManager
// and raidManager fields to the caller, which has those objects.
MainPanel* BuildBattleHud(GameObject& canvas) {
  GameObject* root = GameObject::Create("MainPanel", &canvas.transform());
  Rect(*root, {1080, 1920});
  auto* hud = root->AddComponent<MainPanel>();
  GameObject* next = GameObject::Create("NextBtn", &root->transform());
  Rect(*next, {360, 140}, {0, -860});
  next->AddComponent<engine::Image>();
  hud->NextBtn = next->AddComponent<engine::Button>();
  hud->nextBtnTxt = Label(*next, "Text", {340, 120});
  hud->levelTxt = Label(*root, "LevelTxt", {200, 60}, {-400, 880});
  GameObject* fill = GameObject::Create("FillLevel", &root->transform());
  Rect(*fill, {400, 30}, {-150, 880});
  auto* fillImage = fill->AddComponent<engine::Image>();
  // The fill amount matters for an image of the Filled type, so the type is set before the bar is
  // emptied.
  fillImage->SetType(engine::Image::Type::Filled);
  fillImage->SetFillAmount(0);
  hud->fillLevel = fillImage;
  hud->coinText = Label(*root, "CoinText", {200, 60}, {400, 880});
  return hud;
}

}  // namespace

void AddJourneyObjects(engine::Scene&) {
  CustomEventSystem::Ensure();

  // A panel manager already in the scene is reused, so its panels and the journey's share one
  // stack instead of competing in two.
  HUDSystem* panels = HUDSystem::Existing();
  if (panels == nullptr) panels = CreateHud();
  panels->AddPanelSource("ArcaneTowerPanel");
  // FlipCardEvent asks this same panel manager to show FlipCardPanel, so the mini-games are
  // registered here before a day can start one.
  for (const char* miniGame : {"FlipCardPanel", "SlotMachinePanel"}) panels->AddPanelSource(miniGame);

  GameObject* canvas = GameObject::Create("BattleCanvas");
  Rect(*canvas, {1080, 1920});
  auto* battleCanvas = canvas->AddComponent<engine::Canvas>();
  battleCanvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  battleCanvas->SetSortingOrder(kBattleCanvasSortingOrder);
  canvas->AddComponent<engine::CanvasScaler>();
  // The raycaster is what lets the Next button on this canvas receive clicks.
  canvas->AddComponent<engine::GraphicRaycaster>();
  // Siblings on a canvas draw in creation order, so this layer has to be created before the damage
  // numbers.
  GameObject* healthLayer = GameObject::Create("HealthPopup", &canvas->transform());
  auto& healthRect = Rect(*healthLayer, {1080, 1920});
  // Above the bars, so a number is never hidden under the bar it belongs to.
  GameObject* numbersLayer = GameObject::Create("DamageNumbers", &canvas->transform());
  auto& numbersRect = Rect(*numbersLayer, {1080, 1920});
  auto* numbers = numbersLayer->AddComponent<DamageNumberDisplay>();
  numbers->layer = &numbersRect;

  GameObject* world = GameObject::Create("Journey");
  auto* rooms = GameObject::Create("RoomsManager", &world->transform())->AddComponent<RoomsManager>();
  rooms->roomsList = {"Room_Village", "Room_Port", "Room_Desert", "Room_Lake"};
  rooms->roomsHolder = GameObject::Create("RoomsHolder", &world->transform());

  auto* events = GameObject::Create("EventsManager", &world->transform())->AddComponent<EventsManager>();
  events->roomManager = rooms;
  events->environmentConfig = EnvironmentConfig::LoadFromContent();
  // Rooms and events point at each other, so the second link has to wait until both exist.
  rooms->eventsManager = events;
  events->ultimateTextDamageManager = numbers;

  auto* raid = GameObject::Create("RaidManager", &world->transform())->AddComponent<RaidManager>();
  raid->healbarCanvas = &healthRect;
  raid->roomsManager = rooms;
  raid->eventsManager = events;

  auto* managers = GameObject::Create("RunManagers", &world->transform());
  // The run's managers share one object, and the reward manager gets its raid here, after the raid
  // has been created.
  managers->AddComponent<RewardManager>()->raidManager = raid;
  managers->AddComponent<CollectedResourceManager>();
  managers->AddComponent<LevelManager>();
  managers->AddComponent<RewardIconManager>();

  BuildStoryLog(*canvas);
  // The log and the HUD are added to the canvas after the popup layers, so they draw over health
  // bars and damage numbers where they overlap.
  MainPanel* hud = BuildBattleHud(*canvas);
  hud->eventsManager = events;
  hud->raidManager = raid;

  // The first game's hints; outside it they stay hidden.
  if (engine::Templates::Has(FTUEBattleUI::kTemplateKey))
    engine::Instantiate(engine::Templates::Get(FTUEBattleUI::kTemplateKey), nullptr);
}

}  // namespace OrvaneTeam
