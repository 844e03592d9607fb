#pragma once
// The program as a player starts it, against the stand-in server in this process over real HTTP: bootstrap,
// "Services", sign-in and the download, then "Home".
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "devserver/DevServer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Button.h"
#include "foundation/Contexts/MainContext.h"
#include "home/Account/Login7DaysPanel.h"
#include "home/Account/TestNetPanel.h"
#include "ui_shell/HUDSystem.h"
#include "scenes/GameSetup.h"

namespace pallowin::testing {

// The client's HTTP transport, polled briefly so the virtual clock is not held up by the network.
inline void UseLoopbackTransport() {
  engine::CurlTransport::Options options;
  options.pollWaitMs = 2;
  engine::WebRequest::SetTransport(std::make_shared<engine::CurlTransport>(options));
}

// The notices the home entry opens over the home screen (the once-a-day test-net notice, then the seven-day
// login it leads to), closed as a player closes them before tapping the screen below.
inline void CloseHomeEntryNotices(engine::testing::Harness& h) {
  h.RunFor(2.0);  // past the panel manager's cover, which takes the touches while it plays
  OrvaneTeam::HUDSystem* hud = OrvaneTeam::HUDSystem::Instance();
  if (hud == nullptr) return;
  for (int i = 0; i < 2; ++i) {
    hud->Hide<OrvaneTeam::TestNetPanel>();
    hud->Hide<OrvaneTeam::Login7DaysPanel>();
    h.RunFrames(1);
  }
}

// The button a player taps first on a day that waits for a choice: a card, the first option, the spin, the
// hut's rest, the event reward popup's Back; nullptr while none is shown and ready.
inline engine::GameObject* ReadyChoiceButton() {
  for (const char* name : {"SkillCard1", "OptionBtnOne", "SpinBtn", "RestBtn", "BtnClose"}) {
    engine::GameObject* go = engine::GameObject::Find(name);
    if (go == nullptr || !go->activeInHierarchy()) continue;
    auto* button = go->GetComponent<engine::Button>();
    if (button != nullptr && button->interactable()) return go;
  }
  return nullptr;
}

// A fresh start of the program against `server`, the terms agreed, its save in the harness's data folder: the
// start-up scene loads on the next frame.
inline void StartProgramAgainst(engine::testing::Harness& h, const pallowin::devserver::DevServer& server) {
  OrvaneTeam::GameSetup::RegisterAll();
  UseLoopbackTransport();
  engine::Storage::SetPersistentDataPath(h.dataPath());
  OrvaneTeam::LaunchOptions launch;
  launch.serverBase = server.BaseUrl();
  launch.apiRoot = server.ApiRoot();
  OrvaneTeam::GameSetup::SetOptions(launch);
  engine::Prefs::SetString("TOSAgreed", "True");
  engine::SceneManager::LoadScene("Init");
}

class StandInGame : public ::testing::Test {
 protected:
  StandInGame() = default;
  // A stand-in with other content (a journey of chosen days).
  explicit StandInGame(pallowin::devserver::DevServerOptions options) : server(std::move(options)) {}

  void SetUp() override {
    server.Start(0);
    StartProgram();
  }
  void TearDown() override {
    engine::WebRequest::SetTransport(nullptr);
    server.Stop();
  }

  // What a fresh start of the program sets up; the data folder and the server stay.
  void StartProgram() { StartProgramAgainst(h, server); }

  static bool InScene(std::string_view name) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene != nullptr && scene->name() == name;
  }
  static bool AtHome() { return InScene("Home") && OrvaneTeam::MainContext::loadedData(); }

  engine::testing::Harness h;
  pallowin::devserver::DevServer server;
};

}  // namespace pallowin::testing
