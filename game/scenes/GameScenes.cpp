#include "scenes/GameScenes.h"

#include "backend/Analystic/AnalyticsManager.h"
#include "backend/Analystic/PlatformServices.h"
#include "backend/Api/ApiConfigs.h"
#include "backend/Api/BackendApiService.h"
#include "backend/DB/DBHandler.h"
#include "backend/Startup/InitManager.h"
#include "combat/Stats/CharacterStatsManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Common/DebugPanel.h"
#include "foundation/Common/Settings.h"
#include "foundation/Contexts/AuthContext.h"
#include "foundation/Contexts/GameContext.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Energy/EnergyManager.h"
#include "foundation/GameMode/GameModeContext.h"
#include "foundation/GameMode/ItemsContext.h"
#include "foundation/GameMode/SlotContext.h"
#include "foundation/Pool/ObjectPool.h"
#include "foundation/SceneManager/LoadingPanel.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "foundation/SceneManager/SceneNames.h"
#include "foundation/SceneManager/ScenesManagement.h"
#include "foundation/Talent/TalentTreeManager.h"
#include "foundation/UpdateTime/UpdateTimeManager.h"
#include "home/Idle/IdleSystem.h"
#include "home/HeroSlot/HeroSlotSystem.h"
#include "items/ItemSystem.h"
#include "scenes/GameSetup.h"
#include "templates/AccountTemplates.h"
#include "templates/HubTemplates.h"
#include "templates/TalentTemplates.h"
#include "templates/TemplateParts.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/Sound/SoundManager.h"

#if __has_include("backend/UserData/UserDataLoader.h")
#include "backend/UserData/UserDataLoader.h"
#define PALLOWIN_HAS_USER_DATA_LOADER 1
#endif

namespace OrvaneTeam {
namespace {

using engine::GameObject;

// Above the persistent loading screen's canvas (order 0).
constexpr int kServicesHudSortingOrder = 10;

GameObject* Child(GameObject& parent, const char* name) { return GameObject::Create(name, &parent.transform()); }

engine::Button* ButtonChild(GameObject& parent, const char* name) {
  GameObject* go = Child(parent, name);
  go->AddComponent<engine::RectTransform>();
  go->AddComponent<engine::Image>();
  return go->AddComponent<engine::Button>();
}

// The bootstrap: the starter and the persistent scene switcher with its loading panel.
void BuildInit(engine::Scene&) {
  GameObject::Create("InitManager")->AddComponent<InitManager>();

  GameObject* root = GameObject::Create("ScenesManagement");
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>();
  auto* scenes = root->AddComponent<ScenesManagement>();

  GameObject* group = Child(*root, "LoginAndRegisterGroup");
  group->SetActive(false);
  scenes->LoginAndRegisterGroup = group;

  GameObject* panelObject = Child(*root, "LoadingPanel");
  panelObject->AddComponent<engine::RectTransform>();
  auto* panel = panelObject->AddComponent<LoadingPanel>();
  GameObject* fill = Child(*panelObject, "Fill");
  fill->AddComponent<engine::RectTransform>();
  auto* fillImage = fill->AddComponent<engine::Image>();
  fillImage->SetType(engine::Image::Type::Filled);
  panel->imgFill = fillImage;
  GameObject* text = Child(*panelObject, "LoadingText");
  text->AddComponent<engine::RectTransform>();
  panel->loadingTxt = text->AddComponent<engine::Text>();
  for (auto [field, name] : {std::pair{&panel->loginPanel, "LoginPanel"}, std::pair{&panel->registerPanel, "RegisterPanel"},
                             std::pair{&panel->loadingPanel, "SignInProgress"}}) {
    GameObject* go = Child(*panelObject, name);
    go->SetActive(false);
    *field = go;
  }
  AttachSignInForms(*panel->loginPanel, *panel->registerPanel);
  panel->btnLoginFast = ButtonChild(*panelObject, "LoginFast");
  panel->btnLoginGPGS = ButtonChild(*panelObject, "LoginGPGS");
  panel->openLoginPanel = ButtonChild(*panelObject, "OpenLogin");
  panel->openRegisterPanel = ButtonChild(*panelObject, "OpenRegister");
  scenes->loadingPanel = panel;
}

// A scene's HUD with the UI shell's panels and the loading popup: every panel the scene's code may show.
HUDSystem* CreateSceneHud() {
  HUDSystem* hud = CreateHud();
  hud->AddPanelSource("PopupLoading");
  return hud;
}

// The start-up object with its contexts (the script order is the order below: the sign-in provider and the main
// context before the game context), and the managers that live for the whole run.
void BuildServices(engine::Scene&) {
  const LaunchOptions& options = GameSetup::Options();

  // The start-up's prompts (an available update, a failed platform sign-in, an expired login) open over the
  // loading screen, which stays on screen here and is its own cover.
  HUDSystem* hud = CreateSceneHud();
  hud->openAnim = nullptr;
  hud->closeAnim = nullptr;
  if (auto* canvas = hud->GetComponent<engine::Canvas>()) canvas->SetSortingOrder(kServicesHudSortingOrder);

  GameObject* startUp = GameObject::Create("StartUp");
  startUp->AddComponent<AuthContext>();
  auto* main = startUp->AddComponent<MainContext>();
  startUp->AddComponent<ObjectPool>();
  startUp->AddComponent<GameModeContext>();
  startUp->AddComponent<ItemsContext>();
  startUp->AddComponent<SlotContext>();
  startUp->AddComponent<ItemSystem>();
  startUp->AddComponent<HeroSlotSystem>();
  // The terms consent, shown by the sign-in provider the first time.
  if (GameObject* policy = engine::Instantiate(engine::Templates::Get("ShowPolicyPanel"), &startUp->transform())) {
    policy->SetActive(false);
    main->policyPanel = policy;
  }
  if (ScenesManagement* scenes = ScenesManagement::GetInstance()) {
    if (LoadingPanel* panel = scenes->GetLoadingPanel()) main->loadingPanel = &panel->gameObject();
  }
  // Subscribed to the data-loaded notice when created, so they are here before it is raised; they ride along
  // with the persistent start-up object.
  Child(*startUp, "EnergyManager")->AddComponent<EnergyManager>();
  Child(*startUp, "TalentTreeManager")->AddComponent<TalentTreeManager>();
  startUp->AddComponent<GameContext>();

  GameObject::Create("Settings")->AddComponent<Settings>();
  GameObject::Create("UpdateTimeManager")->AddComponent<UpdateTimeManager>();
  GameObject::Create("CharacterStatsManager")->AddComponent<CharacterStatsManager>();
  GameObject::Create("SoundManager")->AddComponent<SoundManager>();
  GameObject::Create("AnalyticsManager")->AddComponent<Tessmor::AnalyticsManager>();
  GameObject::Create("PlatformServices")->AddComponent<Tessmor::PlatformServices>();
  if (!options.serverBase.empty()) DBHandler::API_ADDRESS = options.serverBase;
  GameObject::Create("DBHandler")->AddComponent<DBHandler>();
  auto configs = ApiConfigs::LoadFromContent();
  if (!options.apiRoot.empty()) configs->SetApiRoot(options.apiRoot);
  GameObject* api = GameObject::Create("BackendApiService");
  api->AddComponent<BackendApiService>(configs);
  engine::DontDestroyOnLoad(api);
#ifdef PALLOWIN_HAS_USER_DATA_LOADER
  GameObject::Create("UserDataLoader")->AddComponent<Tessmor::UserDataLoader>();
#endif
}

// The development build's cheat panel, off screen to the left until its toggle is pressed.
void BuildDebugPanel(engine::Transform& parent) {
  GameObject* go = GameObject::Create("DebugPanel", &parent);
  go->AddComponent<engine::RectTransform>()->SetAnchoredPosition({static_cast<float>(-((engine::Screen::width() + 100) / 2)), 0});
  auto* panel = go->AddComponent<DebugPanel>();
  engine::Ref<DebugPanel> ref(panel);
  auto wire = [&](const char* name, void (DebugPanel::*handler)()) {
    ButtonChild(*go, name)->onClick().AddListener([ref, handler] {
      if (DebugPanel* p = ref.get()) (p->*handler)();
    });
  };
  wire("Toggle", &DebugPanel::OnCLick);
  wire("AddEnergy", &DebugPanel::OnAddEnergyClick);
  wire("AddGold", &DebugPanel::OnAddGoldBtnClick);
  wire("AddGem", &DebugPanel::OnAddGemBtnClick);
}

// The hub: the HUD with the common panels, the tab bar over the home screens, the map and the currency bar.
void BuildHome(engine::Scene&) {
  HUDSystem* hud = CreateSceneHud();
  AddAccountPanelSources(*hud);
  BuildHomeHub(*hud);
  AddTalentPanelSources(*hud);
  IdleSystem::CreateInScene();
  if (engine::Application::isDevelopmentBuild()) BuildDebugPanel(hud->transform());
}

// A light dim over the whole screen that takes every tap while a request is out, with the spinner at its centre.
void BuildPopupLoading(GameObject& root) {
  auto* panel = TemplateParts::FullScreen<PopupLoading>(root, false);
  panel->colorPanel = engine::Color{0, 0, 0, 0.4f};
  if (auto* dim = root.GetComponent<engine::Image>()) dim->SetColor(panel->colorPanel);
  TemplateParts::Picture(root, "Spinner", {100, 100}, {}, false);
}

}  // namespace

void RegisterGameScenes() {
  engine::Templates::Register("PopupLoading", BuildPopupLoading);
  engine::SceneManager::Register(SceneNames::Init, BuildInit);
  engine::SceneManager::Register(SceneNames::Services, BuildServices);
  engine::SceneManager::Register(SceneNames::Home, BuildHome);
}

}  // namespace OrvaneTeam
