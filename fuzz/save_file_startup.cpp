// The save file through the start-up: the file is read by the local-save loader, the start-up completes the
// state and opens Home, and a pause saves it again; the saved file must read back as a player state.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Config/ConfigEventDataLoader.h"
#include "foundation/Config/EncoutersDataLoader.h"
#include "foundation/Config/GameData.h"
#include "foundation/Contexts/AuthContext.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Loaders/DataLoader.h"
#include "foundation/Pool/ObjectPool.h"
#include "foundation/SceneManager/LoadingPanel.h"
#include "foundation/SceneManager/ScenesManagement.h"
#include "support/FuzzCheck.h"

namespace {

using namespace OrvaneTeam;

bool AtHome() { return engine::SceneManager::GetActiveScene()->name() == "Home" && MainContext::loadedData(); }

// Frames until `done`; the save writes run on a worker thread, so each wait lets them finish.
bool RunUntil(engine::testing::Harness& h, bool (*done)()) {
  for (int i = 0; i < 200; ++i) {
    if (done()) return true;
    PlayerDataStorage::WaitForWrites();
    h.RunFrames(5, 10.0);
  }
  return done();
}

// The content tables that the start-up's loaders parse and that no save changes (events, encounters, the
// dungeons' journeys): half of an input's time when parsed again for each. They are parsed once, kept, and put
// back after every reset, and the start-up reads them from a content folder without those files, so its
// loaders find nothing to add.
struct ContentTables {
  decltype(GameData::DictNormalEvent) normal, lucky, bad, trade;
  decltype(GameData::DictEncounters) encounters;
  decltype(GameData::DictEncountersDifficult) difficult;
  decltype(GameData::DictDungeonBattleEncounters) dungeonBattles;
  decltype(GameData::DictDungeonJourneyConfig) dungeonJourneys;

  void Capture() {
    normal = GameData::DictNormalEvent;
    lucky = GameData::DictLuckyEvent;
    bad = GameData::DictBadEvent;
    trade = GameData::DictTradeEvent;
    encounters = GameData::DictEncounters;
    difficult = GameData::DictEncountersDifficult;
    dungeonBattles = GameData::DictDungeonBattleEncounters;
    dungeonJourneys = GameData::DictDungeonJourneyConfig;
  }
  void Restore() const {
    GameData::DictNormalEvent = normal;
    GameData::DictLuckyEvent = lucky;
    GameData::DictBadEvent = bad;
    GameData::DictTradeEvent = trade;
    GameData::DictEncounters = encounters;
    GameData::DictEncountersDifficult = difficult;
    GameData::DictDungeonBattleEncounters = dungeonBattles;
    GameData::DictDungeonJourneyConfig = dungeonJourneys;
  }
};

bool KeptTable(const std::string& key) {
  static const std::set<std::string> kept = {"NormalJsonEvent", "LuckyJsonEvent", "BadJsonEvent", "TradeJsonEvents",
                                             "Encouters"};
  return kept.count(key) != 0 || key.rfind("Dungeon", 0) == 0;
}

// The content folder less the kept tables: links to everything else, in the data folder's temporary space.
std::filesystem::path ContentWithoutKeptTables(const std::filesystem::path& content) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("pallowin-fuzz-content-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "text");
  for (const auto& entry : fs::directory_iterator(content)) {
    if (entry.path().filename() != "text") fs::create_symlink(entry.path(), root / entry.path().filename());
  }
  for (const auto& entry : fs::directory_iterator(content / "text")) {
    if (!KeptTable(entry.path().stem().string())) fs::create_symlink(entry.path(), root / "text" / entry.path().filename());
  }
  return root;
}

template <class Loader>
void RunLoader(engine::testing::Harness& h) {
  Loader loader;
  engine::Task<void> task = loader.LoadData();
  task.Start();
  h.RunUntil([&] { return task.IsCompleted(); });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The data folder in memory: each input writes, syncs and removes a save, and a disk makes those waits the
  // larger part of an input.
  std::error_code error;
  if (std::filesystem::is_directory("/dev/shm", error)) ::setenv("TMPDIR", "/dev/shm", /*overwrite=*/0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One harness for the run, reset to a fresh one's state (statics, runtime, clocks, an empty data folder) at
  // every input, so that a finding replays from its input alone.
  static engine::testing::Harness& h = *new engine::testing::Harness();
  static const ContentTables& tables = *[] {
    auto* kept = new ContentTables();
    h.Reset();
    engine::Debug::SetEnabled(false);
    DataLoader::Init();
    RunLoader<ConfigEventDataLoader>(h);
    RunLoader<EncoutersDataLoader>(h);
    kept->Capture();
    return kept;
  }();
  static const struct LinkedContent {
    std::filesystem::path root = ContentWithoutKeptTables(engine::ContentStore::Root());
    ~LinkedContent() {
      std::error_code error;
      std::filesystem::remove_all(root, error);
    }
  } content;
  h.Reset();
  engine::Debug::SetEnabled(false);
  engine::ContentStore::SetRoot(content.root);
  tables.Restore();
  {
    std::ofstream file(PlayerData::PlayerStorageDataPath(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::SceneManager::Register("Home", [](engine::Scene&) {});
  auto* switcher = engine::GameObject::Create("ScenesManagement");
  switcher->AddComponent<ScenesManagement>();
  auto* panelObject = engine::GameObject::Create("LoadingPanel", &switcher->transform());
  auto* panel = panelObject->AddComponent<LoadingPanel>();
  panel->imgFill = engine::GameObject::Create("Fill", &panelObject->transform())->AddComponent<engine::Image>();
  panel->loadingTxt = engine::GameObject::Create("Text", &panelObject->transform())->AddComponent<engine::Text>();
  switcher->GetComponent<ScenesManagement>()->loadingPanel = panel;

  auto* root = engine::GameObject::Create("StartUp");
  root->AddComponent<AuthContext>()->authProviderType = Tessmor::AuthProviderType::None;
  auto* main = root->AddComponent<MainContext>();
  root->AddComponent<ObjectPool>();
  main->InitContext();
  main->StartGame();
  if (!RunUntil(h, AtHome)) pallowin::fuzz::Fail("save start-up", "the start-up never reached Home");

  engine::Runtime::Instance().SetApplicationPause(true);
  PlayerDataStorage::WaitForWrites();
  engine::Runtime::Instance().SetApplicationPause(false);
  const auto saved = engine::Storage::ReadText(PlayerData::PlayerStorageDataPath());
  if (!saved.text) pallowin::fuzz::Fail("save start-up", "no save after the pause: " + saved.error);
  if (!pallowin::fuzz::IsWellFormedUtf8(*saved.text)) {
    pallowin::fuzz::Fail("save start-up", "the saved file is not well-formed UTF-8:\n" + *saved.text);
  }
  PlayerStorageDataEntity state;
  std::string error;
  if (!engine::json::TryParse(*saved.text, state, error)) {
    pallowin::fuzz::Fail("save start-up", "the saved file does not read back: " + error + "\n" + *saved.text);
  }
  PlayerDataStorage::WaitForWrites();
  return 0;
}
