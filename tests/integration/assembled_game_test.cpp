// The pieces the real scenes wire, each proven once in the program as a player starts it against the stand-in:
// music and effects, the restart after an expired login, the analytics sinks, the toast and the home screens.
#include <gtest/gtest.h>

#include <string>

#include "backend/Api/ApiExt.h"
#include "engine/audio/AudioLog.h"
#include "engine/services/GameServices.h"
#include "engine/storage/Storage.h"
#include "engine/time/DateTime.h"
#include "engine/time/Runtime.h"
#include "foundation/Parsers/JsonParser.h"
#include "home/Map/CollectionUI.h"
#include "home/Squad/SetupTeamPanel.h"
#include "engine/ui/Text.h"
#include "home/Adventure/AdventurePanel.h"
#include "journey/Battle/MainPanel.h"
#include "journey/Events/EventsManager.h"
#include "engine/time/Time.h"
#include "ui_shell/ArrowFloating.h"
#include "ui_shell/ShowNotifUI.h"
#include "engine/services/Analytics.h"
#include "engine/core/Scene.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "backend/Records/ShopRecords.h"
#include "scenes/GameSetup.h"
#include "ui_shell/DisconectPanel.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Pointer.h"
#include "stand_in_game.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace {

using engine::AudioEvent;
using engine::AudioLog;

// Starts the whole program through the StandInGame fixture and drives it as a player would. The
// tests share one pattern: step the harness until the home screen is up, click a button found by
// name or through its panel, run some time, then look at the effect. Effects are read from what
// the engine and the server record, such as the audio and analytics logs and the request list, or
// from live panels and saved files. The free helpers hold the counting, tapping and save-building
// that the tests need.
class AssembledGame : public pallowin::testing::StandInGame {};

TEST_F(AssembledGame, TheHomeScenePlaysItsMusicAndATapPlaysItsEffect) {
  ASSERT_TRUE(h.RunUntil([&] { return AtHome(); }, 30.0));
  // The music has its own wait because reaching home does not mean that the clip has already
  // started.
  ASSERT_TRUE(h.RunUntil([] { return AudioLog::Count("HomeMusic", AudioEvent::Kind::Play) > 0; }, 5.0));
  const auto music = AudioLog::ForClip("HomeMusic");
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music.back().source, "MusicSource");
  EXPECT_EQ(music.back().group, "Master/Music");
  EXPECT_TRUE(music.back().loop);

  pallowin::testing::CloseHomeEntryNotices(h);
  OrvaneTeam::HUDSystem* hud = OrvaneTeam::HUDSystem::Instance();
  ASSERT_NE(hud, nullptr);
  auto* box = hud->Show<OrvaneTeam::ShowMessagePanel>(OrvaneTeam::ShowType::KeepCurrent, true);
  ASSERT_NE(box, nullptr);
  box->Show("Reward received!", nullptr);
  h.RunFrames(2);
  // The count is taken just before the click and compared as a difference, since closing the
  // notices may already have played the same clip.
  const int taps = AudioLog::Count("sfx_button_tap", AudioEvent::Kind::OneShot);
  ASSERT_TRUE(box->_closeBtn);
  engine::testing::Pointer::Click(box->_closeBtn->gameObject());
  h.RunFor(0.5);
  EXPECT_EQ(AudioLog::Count("sfx_button_tap", AudioEvent::Kind::OneShot), taps + 1);
  EXPECT_EQ(AudioLog::ForClip("sfx_button_tap").back().source, "EffectSource");
}

// Compares the whole path, so a request to a longer path with the same beginning is not counted.
int Count(const pallowin::devserver::DevServer& server, std::string_view path) {
  int n = 0;
  for (const auto& r : server.Requests()) n += r.path == path ? 1 : 0;
  return n;
}

TEST_F(AssembledGame, AnExpiredLoginsCloseReloadsTheFirstSceneAndSignsInAgainKeepingTheSave) {
  // In place before the disconnect box is closed, because that close is what has to restart the
  // game.
  OrvaneTeam::GameSetup::InstallRestartHandler();
  ASSERT_TRUE(h.RunUntil([&] { return AtHome(); }, 30.0));
  pallowin::testing::CloseHomeEntryNotices(h);
  ASSERT_EQ(Count(server, "/api/pallowin/auth/google"), 1);
  // Something only this device knows: the save's own counter, which the server never sends.
  OrvaneTeam::PlayerData::storageData->versionSave = 500;

  // The client still holds its old token at this point, so the shop request that follows is
  // refused, and the refusal arrives as code 40012.
  server.RevokeAllTokens();
  using namespace OrvaneTeam;
  auto shop = ApiExt::SendRequest<GetInfoShopData>(ApiExt::CreateApiRequest(ApiTypes::ShopGetInfo, std::nullopt, ""));
  shop.Start();
  // The request advances as the harness steps, so its result is read only once it reports
  // completion.
  ASSERT_TRUE(h.RunUntil([&] { return shop.IsCompleted(); }, 30.0));
  ASSERT_EQ(shop.Result().code, 40012);
  h.RunFrames(2);
  auto* box = HUDSystem::Instance()->GetActivePanel<DisconectPanel>();
  ASSERT_NE(box, nullptr) << "the expired login shows the disconnect box";
  ASSERT_TRUE(box->_closeBtn);

  std::vector<std::string> scenes;
  // Subscribed after home was first reached, so the list holds only the scenes that the restart
  // loads.
  engine::SceneManager::sceneLoaded() += [&](engine::Scene& scene, engine::LoadSceneMode) { scenes.push_back(scene.name()); };
  engine::testing::Pointer::Click(box->_closeBtn->gameObject());
  ASSERT_TRUE(h.RunUntil([&] { return !scenes.empty(); }, 5.0));
  EXPECT_EQ(scenes.front(), "Init");
  // Being at home would not prove a new sign-in, so the second auth request is awaited together
  // with it.
  ASSERT_TRUE(h.RunUntil([&] { return AtHome() && Count(server, "/api/pallowin/auth/google") == 2; }, 30.0));
  EXPECT_EQ(Count(server, "/api/pallowin/auth/google"), 2) << "signed in again";
  EXPECT_EQ(scenes, (std::vector<std::string>{"Init", "Services", "Home"}));
  ASSERT_TRUE(PlayerData::storageData);
  // Strictly above the planted 500: the counter survived the restart and has been raised since.
  EXPECT_GT(PlayerData::storageData->versionSave, 500) << "the save was kept";
  // The new start-up works: a typed request with the new token is accepted.
  auto again = ApiExt::SendRequest<GetInfoShopData>(ApiExt::CreateApiRequest(ApiTypes::ShopGetInfo, std::nullopt, ""));
  again.Start();
  ASSERT_TRUE(h.RunUntil([&] { return again.IsCompleted(); }, 30.0));
  EXPECT_EQ(again.Result().code, 20000);
  // A context left over from before the restart would make this two.
  EXPECT_EQ(engine::FindObjectsOfType<OrvaneTeam::MainContext>().size(), 1u);
}

// The home screen's buttons a player taps, each closed again as a player closes what it opened.
void TapHomeButton(engine::testing::Harness& h, const char* name) {
  engine::GameObject* button = engine::GameObject::Find(name);
  // A failed assertion here returns from this helper only; the calling test carries on with the
  // failure recorded.
  ASSERT_NE(button, nullptr) << name;
  engine::testing::Pointer::Click(*button);
  h.RunFor(0.5);
  // Closing is repeated with a frame in between, so a panel that appears after one pass is closed
  // by the next. The HUD is looked up anew each time because there may be none.
  for (int i = 0; i < 3; ++i) {
    if (OrvaneTeam::HUDSystem* hud = OrvaneTeam::HUDSystem::Instance()) hud->HideAllPanelExclude<OrvaneTeam::Panel>();
    h.RunFrames(1);
  }
}

bool HasParameter(const engine::RecordedAnalyticsEvent& e, const std::string& name, const std::string& value) {
  // The type is tested before the value is read, because std::get throws when the variant holds
  // another type. A number under the same name therefore counts as no match.
  for (const auto& p : e.parameters)
    if (p.name == name && std::holds_alternative<std::string>(p.value) && std::get<std::string>(p.value) == value) return true;
  return false;
}

TEST_F(AssembledGame, ATapReachesTheMobileAnalyticsAndABatchReachesTheCollector) {
  ASSERT_TRUE(h.RunUntil([&] { return AtHome(); }, 30.0));
  pallowin::testing::CloseHomeEntryNotices(h);
  // Both records are emptied after the notices are closed, so what they hold later comes from the
  // taps below.
  engine::AnalyticsLog::Clear();
  server.ClearRequests();
  TapHomeButton(h, "LeaderBoardBtn");
  bool seen = false;
  for (const auto& e : engine::AnalyticsLog::events())
    if (e.name == "button_click" && HasParameter(e, "source", "main_menu") && HasParameter(e, "subSource", "leaderboard"))
      seen = true;
  EXPECT_TRUE(seen) << "the tap reached the mobile analytics";

  // These taps produce further events before the collector's post is awaited.
  for (const char* name : {"QuestBtn", "InventoryBtn", "EventBtn", "TravelBtn"}) TapHomeButton(h, name);
  ASSERT_TRUE(h.RunUntil([&] { return Count(server, "/api/event/Event/post-events") > 0; }, 10.0));
  std::string batch;
  // Each matching request overwrites the one before, so the checks below read the newest batch
  // received so far.
  for (const auto& r : server.Requests())
    if (r.path == "/api/event/Event/post-events") batch = r.body;
  EXPECT_NE(batch.find("resources_spend"), std::string::npos) << batch;
  EXPECT_NE(batch.find("leaderboard"), std::string::npos) << batch;
  EXPECT_NE(batch.find("Pallowin"), std::string::npos) << batch;
}

TEST_F(AssembledGame, SpeedBelowJourneyFourShowsTheLockedToastInTheBattleHud) {
  ASSERT_TRUE(h.RunUntil([&] { return AtHome(); }, 30.0));
  using namespace OrvaneTeam;
  pallowin::testing::CloseHomeEntryNotices(h);
  EXPECT_NE(ArrowFloating::GetInstance(), nullptr) << "the home HUD carries the pointer arrow";
  auto* home = engine::FindObjectOfType<AdventurePanel>();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(home->StartBtn && home->StartBtn->interactable());
  // This tap is aimed at a point on the screen, the middle of the button, whereas the clicks
  // elsewhere in these tests are given the object itself.
  engine::testing::Pointer::Tap(engine::testing::Pointer::CenterOf(home->StartBtn->gameObject()));
  ASSERT_TRUE(h.RunUntil([] { return EventsManager::GetInstance() && MainPanel::GetInstance(); }, 20.0));
  h.RunFrames(2);
  // The level is changed only once the battle HUD exists, and is in force when the speed button is
  // clicked.
  PlayerData::storageData->JourneyLevel = 2;
  MainPanel* hud = MainPanel::GetInstance();
  ASSERT_TRUE(hud->xSpeedBtn);
  ASSERT_NE(ShowNotifUI::GetInstance(), nullptr);
  // The current speed is remembered instead of assuming 1, so the later comparison shows that the
  // locked button changed nothing.
  const float speed = engine::Time::timeScale();
  engine::testing::Pointer::Click(hud->xSpeedBtn->gameObject());
  h.RunFrames(1);
  int shown = 0;
  // The toast is found by its wording, and only where it is active in the hierarchy, so a hidden
  // text with the same words does not count.
  for (engine::Text* text : engine::FindObjectsOfType<engine::Text>())
    if (text->text() == "Need to pass Journey 3 to unlock it." && text->gameObject().activeInHierarchy()) ++shown;
  EXPECT_EQ(shown, 1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), speed);
  // One and a half seconds leave half a second of margin over the toast's one.
  h.RunFor(1.5);
  shown = 0;
  for (engine::Text* text : engine::FindObjectsOfType<engine::Text>())
    if (text->text() == "Need to pass Journey 3 to unlock it." && text->gameObject().activeInHierarchy()) ++shown;
  EXPECT_EQ(shown, 0) << "the toast goes after a second";
}

// Gives the panels showing at this moment. Calls before and after a tap are compared to find what
// the tap opened.
std::vector<OrvaneTeam::Panel*> ActivePanels() {
  std::vector<OrvaneTeam::Panel*> active;
  for (OrvaneTeam::Panel* panel : engine::FindObjectsOfType<OrvaneTeam::Panel>())
    if (panel->gameObject().activeInHierarchy()) active.push_back(panel);
  return active;
}

TEST_F(AssembledGame, EveryHomeButtonOpensItsScreen) {
  ASSERT_TRUE(h.RunUntil([&] { return AtHome(); }, 30.0));
  using namespace OrvaneTeam;
  pallowin::testing::CloseHomeEntryNotices(h);
  for (const char* name : {"SquadBtn", "SettingBtn", "AvatarButton", "ClearBtn", "MileStoneBtn", "EventBtn", "MarketBtn",
                           "MintBtn", "QuestBtn", "ClanBtn", "LeaderBoardBtn", "TravelBtn", "InventoryBtn",
                           "Event7DayBtn", "WalletBtn"}) {
    engine::GameObject* button = engine::GameObject::Find(name);
    ASSERT_NE(button, nullptr) << name;
    // Taken afresh for each button. A panel that was already showing does not count as opened:
    // with A before and A and B after, B is the one that passes the check.
    const auto before = ActivePanels();
    engine::testing::Pointer::Click(*button);
    h.RunFor(1.0);
    bool opened = false;
    for (Panel* panel : ActivePanels())
      if (std::find(before.begin(), before.end(), panel) == before.end()) opened = true;
    EXPECT_TRUE(opened) << name << " opened no screen";
    // Everything but the home panel is closed, so the next button starts from the same state.
    HUDSystem::Instance()->HideAllPanelExclude<AdventurePanel>();
    h.RunFor(0.5);
  }
  // The log of the whole run is searched after the loop, so a panel that could not be found is
  // caught even if its button opened something else.
  for (const auto& line : h.logs())
    EXPECT_EQ(line.message.find("Can't find UI Panel"), std::string::npos) << line.message;
}

TEST_F(AssembledGame, TheSquadScreensCollectionTabShowsTheTappedHero) {
  ASSERT_TRUE(h.RunUntil([&] { return AtHome(); }, 30.0));
  using namespace OrvaneTeam;
  pallowin::testing::CloseHomeEntryNotices(h);
  engine::testing::Pointer::Click(*engine::GameObject::Find("SquadBtn"));
  h.RunFor(1.0);
  auto* squad = HUDSystem::Instance()->GetActivePanel<SetupTeamPanel>();
  ASSERT_NE(squad, nullptr);
  ASSERT_TRUE(squad->CollectBtn);
  // No hero is tapped after this; the view has to choose one by itself when the tab opens.
  engine::testing::Pointer::Click(squad->CollectBtn->gameObject());
  h.RunFor(0.5);
  auto* view = engine::FindObjectOfType<CollectionUI>();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->nameChamp);
  // An owned hero is a precondition of the two checks below.
  ASSERT_TRUE(PlayerData::storageData && !PlayerData::storageData->ownedCharacters.empty());
  EXPECT_TRUE(view->_playerCharacter.has_value());
  EXPECT_FALSE(view->nameChamp->text().empty()) << "the first owned hero is shown";
}

// Builds a save in which only the version, the counter and the last online time are set; the other
// fields keep their defaults. The version is the same in each save made here, which leaves the
// counter to tell the copies apart. A failed serialization is recorded, but the text is still
// returned.
std::string SaveText(int versionSave, engine::DateTime lastOnline) {
  OrvaneTeam::PlayerStorageDataEntity state;
  state.version = "1.0";
  state.versionSave = versionSave;
  state.lastOnlineTime = lastOnline;
  OrvaneTeam::JsonParser parser;
  std::string json;
  EXPECT_TRUE(parser.TrySerialize(state, json));
  return json;
}

TEST_F(AssembledGame, TheStartUpReadsTheCloudSlotThroughItsConflictRuleAndAPauseWritesIt) {
  using namespace OrvaneTeam;
  // One reading of the clock serves all three saves, so their ages stay exactly two days, one day
  // and one hour.
  const engine::DateTime now = engine::DateTime::UtcNow();
  // This device's save is older than what the cloud holds; the slot meets a second copy on the way in.
  ASSERT_TRUE(engine::Storage::WriteTextAtomic(PlayerData::PlayerStorageDataPath(),
                                              SaveText(10, now - engine::TimeSpan::FromDays(2))).ok);
  const std::string slot = engine::LocalGameServices::SlotPath("Tessmor");
  // The counters are 10 on the device, 100 in the slot and 200 in the staged copy, so the value
  // the game ends up with shows which save it chose.
  ASSERT_TRUE(engine::Storage::WriteTextAtomic(slot, SaveText(100, now - engine::TimeSpan::FromDays(1))).ok);
  auto* services = dynamic_cast<engine::LocalGameServices*>(&engine::GameServices::Get());
  ASSERT_NE(services, nullptr);
  const std::string other = SaveText(200, now - engine::TimeSpan::FromHours(1));
  // Staged before the program is stepped to home, so the conflict is waiting when the start-up
  // opens the slot.
  services->StageConflict("Tessmor", engine::SavedGameBytes(other.begin(), other.end()));

  ASSERT_TRUE(h.RunUntil([&] { return AtHome(); }, 30.0));
  // Equal versions: the copy with the greater versionSave won the conflict, and, newer than the local save,
  // it is the state the game plays on.
  ASSERT_TRUE(PlayerData::storageData);
  // At least 200, not exactly, because saving during the start-up may raise the counter; 10 or 100
  // would mean that another copy was taken.
  EXPECT_GE(PlayerData::storageData->versionSave, 200);

  // Leaving the application writes the state to the slot too.
  engine::Runtime::Instance().SetApplicationPause(true);
  // A few frames let the write to the slot finish before the file is read back.
  h.RunFrames(5);
  auto written = engine::Storage::ReadText(slot);
  ASSERT_TRUE(written.text);
  PlayerStorageDataEntity cloud;
  std::string error;
  ASSERT_TRUE(engine::json::TryParse(*written.text, cloud, error)) << error;
  // Compared with the state in memory, not with a fixed number, because the counter may have moved
  // on since the start.
  EXPECT_EQ(cloud.versionSave, PlayerData::storageData->versionSave);
}

}  // namespace
