/*
 * Builds a fresh HUD scene for each guild test and supplies the record the screens display. SetUp
 * prepares the player's storage, registers both template sets, and only then creates the HUD. The
 * API client is left to InstallClient, which a derived fixture calls after this SetUp with its own
 * root. Guild makes a record without touching the scene; the caller hands it to a panel and,
 * through the shared pointer, can check later edits to it.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/Api/ApiExt.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "guild/GuildRecords.h"
#include "items/CurrencyExt.h"
#include "templates/GuildTemplates.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"

namespace guildtest {

// A scene with the typed client, a HUD holding the UI shell's and the guild's screens, and a player whose gem
// balance the test sets.
struct GuildScene : ::testing::Test {
  engine::testing::Harness h;
  OrvaneTeam::HUDSystem* hud = nullptr;

  void SetUp() override {
    // Replaced before SetGems, which writes through this static pointer; a new object also keeps
    // balances from leaking between tests.
    OrvaneTeam::PlayerData::storageData = std::make_shared<OrvaneTeam::PlayerStorageDataEntity>();
    SetGems(0);
    OrvaneTeam::RegisterUiShellTemplates();
    OrvaneTeam::RegisterGuildTemplates();
    hud = OrvaneTeam::CreateHud();
    OrvaneTeam::AddGuildPanelSources(*hud);
    h.RunFor(1.2);  // past the opening cover
  }

  void InstallClient(const std::string& root) {
    auto table = OrvaneTeam::ApiConfigs::LoadFromContent();
    table->SetApiRoot(root);
    engine::GameObject::Create("Backend")->AddComponent<OrvaneTeam::BackendApiService>(table);
    h.RunFrames(1);
  }

  // Rebuilds the whole list, so a second call replaces the balances instead of adding entries:
  // SetGems(25) leaves gem at 25 and the other three at 0.
  void SetGems(int gems) {
    auto& currencies = OrvaneTeam::PlayerData::storageData->currencies;
    currencies.clear();
    for (auto id : {OrvaneTeam::CurrencyId::coin, OrvaneTeam::CurrencyId::gem, OrvaneTeam::CurrencyId::meat,
                    OrvaneTeam::CurrencyId::hammer}) {
      currencies.push_back({id, OrvaneTeam::Currency(id == OrvaneTeam::CurrencyId::gem ? gems : 0)});
    }
  }

  // Runs one frame after the click, so two taps in a row land one frame apart.
  template <class B>
  void Tap(B& button) {
    engine::testing::Pointer::Click(button->gameObject());
    h.RunFrames(1);
  }

  // A guild record as the server sends it, with the player `me` in the given role.
  static std::shared_ptr<OrvaneTeam::UserGuilData> Guild(OrvaneTeam::GuildRoleEnum myRole, int donatedToday = 0) {
    using namespace OrvaneTeam;
    auto data = std::make_shared<UserGuilData>();
    GuildJsonData guild;
    guild.id = "g1";
    guild.name = "<b>Owls</b>";
    guild.level = 2;
    guild.exp = 100;
    guild.expRequire = 1000;
    guild.power = 3000;
    guild.maxMember = "30";
    data->guild = guild;
    auto add = [&](const char* id, GuildRoleEnum role, int power) {
      auto m = std::make_shared<ClanMemberData>();
      m->userId = id;
      m->name = id;
      m->role = role;
      m->power = power;
      data->members.push_back(m);
    };
    // The five powers, 1000 + 800 + 600 + 400 + 200, add up to the guild's 3000. Tests rely on
    // that sum and on this order, where "me" is index 4.
    add("master", GuildRoleEnum::Master, 1000);
    add("vice", GuildRoleEnum::ViceMaster, 800);
    add("officer", GuildRoleEnum::Officer, 600);
    add("member", GuildRoleEnum::Member, 400);
    add("me", myRole, 200);
    data->memberData = std::make_shared<PlayerGuildData>();
    data->memberData->userId = "me";
    // The player's role is stored here and in the member list, and the two must agree.
    data->memberData->role = myRole;
    data->memberData->timeDonatedInDay = donatedToday;
    return data;
  }
};

}  // namespace guildtest
