/*
 * Sets up a signed-in player, both backend clients and the HUD, so that account screens can be
 * opened and tapped without a network. SetUp stores the player first, then creates the clients on
 * the fake transport, registers the templates and finally builds the HUD that draws on them. A
 * test then queues a reply, opens a panel, taps it and looks at the requests or the message popup.
 * Time passes just when frames are run, and Open and Tap run a few themselves, which matters for
 * delayed replies.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/Api/ApiConfigs.h"
#include "backend/Api/BackendApiService.h"
#include "backend/DB/DBHandler.h"
#include "engine/core/GameObject.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerRecords.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/HeroSlot/HeroSlotSystem.h"
#include "templates/AccountTemplates.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"
#include "engine/ui/Text.h"

namespace accounttest {

// The two clients take their address differently: this one ends in a slash and the other does not.
constexpr const char* kServer = "https://game.example/";
constexpr const char* kRoot = "https://game.example";

// Both backend clients on a fake transport, the hero catalogue, and a HUD holding the UI shell's and the account
// screens, with a player who owns Rabbit, FennecFox and Hamster.
struct AccountScene : ::testing::Test {
  engine::testing::Harness h;
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();
  OrvaneTeam::HUDSystem* hud = nullptr;
  DBHandler* db = nullptr;
  // The server's addresses: the path-table client's base and the typed client's root.
  std::string serverBase = kServer;
  // SetUp reads both addresses, so a derived fixture that wants others has to assign them before
  // it calls AccountScene::SetUp.
  std::string apiRoot = kRoot;

  void SetUp() override {
    using namespace OrvaneTeam;
    auto state = std::make_shared<PlayerStorageDataEntity>();
    state->profile = std::make_shared<PlayerProfile>();
    state->profile->displayName = "Momo";
    state->profile->avatarId = "Rabbit";
    state->power = 1234;
    for (CharacterName name : {CharacterName::Rabbit, CharacterName::FennecFox, CharacterName::Hamster}) {
      PlayerCharacter hero;
      hero.characterName = name;
      state->ownedCharacters.push_back(hero);
    }
    PlayerData::storageData = state;
    DBHandler::API_ADDRESS = serverBase;
    db = engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
    auto table = ApiConfigs::LoadFromContent();
    table->SetApiRoot(apiRoot);
    // Zero leaves no waiting time between two POST requests, so tests can send them back to back.
    table->preventPostRequestTime = 0;
    engine::GameObject::Create("Backend")->AddComponent<BackendApiService>(table);
    engine::GameObject::Create("HeroSlotSystem")->AddComponent<HeroSlotSystem>();
    RegisterUiShellTemplates();
    RegisterAccountTemplates();
    hud = CreateHud();
    AddAccountPanelSources(*hud);
    h.RunFor(1.2);  // past the opening cover
  }

  template <class P>
  P* Open() {
    // Two frames follow, which already count toward the delay of a reply the panel asks for on
    // opening.
    P* panel = hud->Show<P>(OrvaneTeam::ShowType::KeepCurrent, true);
    h.RunFrames(2);
    return panel;
  }

  // Takes a handle to a button and clicks its object through the pointer, then runs one frame so
  // that the click takes effect.
  template <class B>
  void Tap(B& button) {
    engine::testing::Pointer::Click(button->gameObject());
    h.RunFrames(1);
  }

  std::size_t Sent(const std::string& pathPart) const {
    std::size_t n = 0;
    // Each comparison adds 1 or 0, so a request counts once even if its address contains the text
    // twice.
    for (const auto& r : fake->requests()) n += r.url().find(pathPart) != std::string::npos;
    return n;
  }

  // The message popup's text when it is open, else empty.
  std::string Message() const {
    auto* box = hud->GetActivePanel<OrvaneTeam::ShowMessagePanel>();
    return box != nullptr && box->gameObject().activeSelf() && box->txtMessage ? box->txtMessage->text() : "";
  }

  // The argument is inserted as raw JSON: Ok("null") gives a null data field, and a text value
  // must bring its own quotes.
  static std::string Ok(const std::string& data) { return R"({"code":20000,"message":"","data":)" + data + "}"; }
};

}  // namespace accounttest
