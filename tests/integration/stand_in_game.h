#pragma once
// The program as a player starts it, against the stand-in server in this process over real HTTP: bootstrap,
// "Services", sign-in and the download, then "Home".
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "devserver/DevServer.h"
#include "engine/core/Scene.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "foundation/Contexts/MainContext.h"
#include "scenes/GameSetup.h"

namespace pallowin::testing {

// The client's HTTP transport, polled briefly so the virtual clock is not held up by the network.
inline void UseLoopbackTransport() {
  engine::CurlTransport::Options options;
  options.pollWaitMs = 2;
  engine::WebRequest::SetTransport(std::make_shared<engine::CurlTransport>(options));
}

class StandInGame : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Start(0);
    StartProgram();
  }
  void TearDown() override {
    engine::WebRequest::SetTransport(nullptr);
    server.Stop();
  }

  // What a fresh start of the program sets up; the data folder and the server stay.
  void StartProgram() {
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

  static bool InScene(std::string_view name) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene != nullptr && scene->name() == name;
  }
  static bool AtHome() { return InScene("Home") && OrvaneTeam::MainContext::loadedData(); }

  engine::testing::Harness h;
  pallowin::devserver::DevServer server;
};

}  // namespace pallowin::testing
