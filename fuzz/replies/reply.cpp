// A server reply family (fuzz/replies/ReplyFamilies.def): the input is the body of every reply the client gets.
// The family's name comes from the build (PALLOWIN_FUZZ_REPLY_FAMILY), so each family is a target of its own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "backend/Api/ApiExt.h"
#include "backend/DB/DBHandler.h"
#include "backend/Endpoints/EventBackendApi.h"
#include "backend/Records/HeroSlotRecords.h"
#include "items/Dungeon/EnterDungeonUI.h"
#include "items/Forge/ForgeHelper.h"
#include "items/Forge/ForgePanelForge.h"
#include "backend/Endpoints/JourneyBackendApi.h"
#include "backend/Endpoints/WalletBackendApi.h"
#include "home/Account/WalletInfoPanel.h"
#include "home/Heroes/Gear/HeroDetailTabGear.h"
#include "home/Heroes/Gear/ItemUpgradeGroup.h"
#include "home/Heroes/Stars/HeroDetailTabStarUp.h"
#include "home/Heroes/Stars/StarDownPanel.h"
#include "items/Equipment/EquipmentOption.h"
#include "engine/ui/Button.h"
#include "guild/GuildBackendApi.h"
#include "engine/core/GameObject.h"
#include "foundation/Energy/EnergyManager.h"
#include "foundation/Config/EventRunningData.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataExts.h"
#include "replies/ReplyScene.h"
#include "support/FuzzCheck.h"

namespace pallowin::fuzz {
namespace {

struct ReplyFamily {
  std::string_view name;
  std::function<void(ReplyScene&)> run;
};

// Each entry of the list becomes one row: the target's name turned into text, and its body pasted
// in as a lambda over `scene`. The body is taken as variadic arguments, so commas in it do not
// split it.
const ReplyFamily kFamilies[] = {
#define REPLY_FAMILY(target, seeds, ...) {#target, [](ReplyScene& scene) __VA_ARGS__},
#include "replies/ReplyFamilies.def"
#undef REPLY_FAMILY
};

// The search runs on the first call only; the kept address stays valid because the table is
// static. Fail never returns, so an unknown name aborts instead of yielding a null pointer.
const ReplyFamily& Family() {
  static const ReplyFamily* family = [] {
    for (const auto& f : kFamilies) {
      if (f.name == PALLOWIN_FUZZ_REPLY_FAMILY) return &f;
    }
    Fail("reply", "no reply family named " PALLOWIN_FUZZ_REPLY_FAMILY);
  }();
  return *family;
}

}  // namespace
}  // namespace pallowin::fuzz

// One run on a fixed reply before any input, so an unknown family name aborts at start-up.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace pallowin::fuzz;
  // A family that sends nothing would fuzz nothing.
  ReplyScene scene(R"({"code":20000,"data":null})");
  Family().run(scene);
  if (scene.RequestsSent() == 0) Fail(Family().name, "the family sent no request");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pallowin::fuzz;
  // The size is passed because the input has no terminator and may hold zero bytes; an empty input
  // becomes an empty body.
  ReplyScene scene(std::string(reinterpret_cast<const char*>(data), size));
  Family().run(scene);
  // A string_view need not end in a zero byte, so the name is copied; the copy lives until the
  // call returns.
  scene.CheckState(std::string(Family().name).c_str());
  return 0;
}
