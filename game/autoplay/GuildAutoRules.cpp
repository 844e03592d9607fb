#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/TourScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataExts.h"
#include "guild/GuildCreate.h"
#include "guild/GuildInfoPanel.h"
#include "guild/ListGuildPanel.h"
#include "guild/MenuGuildPanel.h"
#include "guild/Raid/GuildRaidInfo.h"
#include "guild/Requests/GuildRequestListPanel.h"
#include "guild/Requests/GuildUserRequestItemUI.h"
#include "guild/Shop/GuildPackUI.h"
#include "guild/Shop/ShopGuildPacks.h"
#include "items/CurrencyExt.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

// The name the scripted player founds its guild with.
constexpr const char* kGuildName = "Autoplay Squad";

template <class X>
X* Open() {
  HUDSystem* hud = HUDSystem::Existing();
  X* screen = hud != nullptr ? hud->GetActivePanel<X>() : nullptr;
  return screen != nullptr && screen->gameObject().activeInHierarchy() ? screen : nullptr;
}

TourStep Tapped(AutoPlayer& player, engine::Selectable* control) {
  return player.Tap(control) ? TourStep::Acted : TourStep::Waiting;
}

// The named button of screen X once X is up; waits while X or the button is missing or covered.
template <class X>
TourAction TapIn(std::string step, const char* button) {
  return {std::move(step), [button](AutoPlayer& player) {
            X* screen = Open<X>();
            return screen != nullptr ? Tapped(player, AutoPlayer::FindButtonUnder(screen->gameObject(), button))
                                     : TourStep::Waiting;
          }};
}

// Whether this visit went into a raid (from the home scene of that handle): the lobby is then opened again on
// the way back.
struct Visit {
  bool inGuild = false;
  bool raided = false;
  int fromScene = 0;
};

int ActiveSceneHandle() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene != nullptr ? scene->handle() : 0;
}

// In no guild, the guild list opens: a player with the founding price founds one (and leads it), else joins an
// open guild. With a guild the hub opens instead and there is nothing to do.
std::vector<TourAction> JoinSteps() {
  return {
      TourScript::TapNamed("guild: open", "ClanBtn"),
      {"guild: found or join",
       [](AutoPlayer& player) {
         if (Open<MenuGuildPanel>() != nullptr) return TourStep::Done;
         if (Open<ListGuildPanel>() == nullptr) return TourStep::Waiting;
         const bool found = CurrencyExt::IsEnough(CurrencyId::gem, GuildCreate::kPrice, false);
         return Tapped(player, AutoPlayer::FindButton(found ? "BtnCreate" : "BtnAutoJoin"));
       }},
      {"guild: type the name",
       [](AutoPlayer& player) {
         ListGuildPanel* list = Open<ListGuildPanel>();
         GuildCreate* form = list != nullptr ? list->guildCreatePanel.get() : nullptr;
         if (form == nullptr || !form->gameObject().activeInHierarchy() || !form->inputField) return TourStep::Done;
         engine::InputField& field = *form->inputField;
         if (!field.isFocused()) {
           // Focused by the tap; the typing comes on a later turn.
           player.Tap(&field);
           return TourStep::Waiting;
         }
         // The keyboard: what a finger types into the focused field.
         field.Type(kGuildName);
         return TourStep::Acted;
       }},
      {"guild: found it",
       [](AutoPlayer& player) {
         ListGuildPanel* list = Open<ListGuildPanel>();
         GuildCreate* form = list != nullptr ? list->guildCreatePanel.get() : nullptr;
         if (form == nullptr || !form->gameObject().activeInHierarchy()) return TourStep::Done;
         return Tapped(player, form->btnConfirmRename.get());
       }},
  };
}

// The lobby: a raid while raids are left today (the fight plays out in its own scene and comes back home),
// then the lobby again for the reward.
std::vector<TourAction> RaidSteps(const std::shared_ptr<Visit>& visit) {
  auto start = TourScript::TapWhenEnabled("raid: start", "BtnStart");
  return {
      TapIn<MenuGuildPanel>("raid: lobby", "BtnRaid"),
      {start.name,
       [visit, act = start.act](AutoPlayer& player) {
         // The fight comes back through a fresh home scene, which shows the day's login reward again while it
         // is unclaimed: the player claims it first, at its first showing.
         if (PlayerDataExts::HaveLogin7DaysRewardAvailable(PlayerData::storageData.get())) return TourStep::Done;
         const TourStep step = act(player);
         if (step == TourStep::Acted) {
           visit->raided = true;
           visit->fromScene = ActiveSceneHandle();
         }
         return step;
       }},
      // The tour goes on only on a home scene loaded after the fight.
      {"raid: played out",
       [visit](AutoPlayer&) {
         if (!visit->raided) return TourStep::Done;
         return ActiveSceneHandle() == visit->fromScene ? TourStep::Waiting : TourStep::Acted;
       }},
      {"raid: guild again",
       [visit](AutoPlayer& player) {
         if (!visit->raided || Open<MenuGuildPanel>() != nullptr) return TourStep::Done;
         return Tapped(player, AutoPlayer::FindButton("ClanBtn"));
       }},
      {"raid: lobby again",
       [](AutoPlayer& player) {
         if (Open<GuildRaidInfo>() != nullptr) return TourStep::Done;
         MenuGuildPanel* hub = Open<MenuGuildPanel>();
         return hub != nullptr ? Tapped(player, hub->guildRaidButton.get()) : TourStep::Waiting;
       }},
      // The fight's reward is queued for the claim; without a fight this visit there is nothing to claim.
      {"raid: claim",
       [visit](AutoPlayer& player) {
         if (!visit->raided) return TourStep::Done;
         GuildRaidInfo* lobby = Open<GuildRaidInfo>();
         return lobby != nullptr ? Tapped(player, lobby->btnClaimReward.get()) : TourStep::Waiting;
       }},
      {"raid: back to the hub",
       [](AutoPlayer& player) {
         GuildRaidInfo* lobby = Open<GuildRaidInfo>();
         if (lobby == nullptr) return TourStep::Done;
         // The claim's reward popup is settled first; the back button is under it meanwhile.
         if (lobby->claimInFlight()) return TourStep::Waiting;
         return Tapped(player, lobby->btnBack.get());
       }},
  };
}

// The hall: the day's free donation (its points pay for the shop), as a leader the first join request
// approved, and back to the hub.
std::vector<TourAction> HallSteps() {
  return {
      TapIn<MenuGuildPanel>("hall: open", "BtnHall"),
      {"hall: free donation",
       [](AutoPlayer& player) {
         GuildInfoPanel* hall = Open<GuildInfoPanel>();
         if (hall == nullptr || !hall->_guildData || !hall->_guildData->memberData) return TourStep::Waiting;
         if (hall->_guildData->memberData->timeDonatedInDay > 0) return TourStep::Done;
         return Tapped(player, hall->btnDonate.get());
       }},
      {"hall: confirm the donation",
       [](AutoPlayer& player) {
         GuildInfoPanel* hall = Open<GuildInfoPanel>();
         if (hall == nullptr || !hall->donatePanel || !hall->donatePanel->activeInHierarchy()) return TourStep::Done;
         if (hall->_guildData->memberData->timeDonatedInDay > 0) return TourStep::Done;
         return Tapped(player, hall->btnConfirmDonate.get());
       }},
      {"hall: close the donation",
       [](AutoPlayer& player) {
         GuildInfoPanel* hall = Open<GuildInfoPanel>();
         if (hall == nullptr || !hall->donatePanel || !hall->donatePanel->activeInHierarchy()) return TourStep::Done;
         if (hall->IsDonating()) return TourStep::Waiting;
         return Tapped(player, hall->btnCloseDonate.get());
       }},
      {"hall: manage",
       [](AutoPlayer& player) {
         GuildInfoPanel* hall = Open<GuildInfoPanel>();
         if (hall == nullptr) return TourStep::Done;
         if (hall->IsDonating()) return TourStep::Waiting;
         const auto& own = hall->_guildData ? hall->_guildData->memberData : nullptr;
         if (!own || own->role > GuildRoleEnum::ViceMaster) return TourStep::Done;
         return Tapped(player, hall->btnManageGuild.get());
       }},
      {"hall: join requests",
       [](AutoPlayer& player) {
         GuildInfoPanel* hall = Open<GuildInfoPanel>();
         if (hall == nullptr || !hall->coverManager || !hall->coverManager->activeInHierarchy()) return TourStep::Done;
         return Tapped(player, hall->btnJoinRequest.get());
       }},
      {"requests: approve the first",
       [](AutoPlayer& player) {
         GuildInfoPanel* hall = Open<GuildInfoPanel>();
         GuildRequestListPanel* list = hall != nullptr ? hall->guildRequestListPanel.get() : nullptr;
         if (list == nullptr || !list->gameObject().activeInHierarchy()) return TourStep::Done;
         if (hall->_guildData->memberData->role != GuildRoleEnum::Master) return TourStep::Done;
         const auto rows = list->Rows();
         if (rows.empty()) return TourStep::Waiting;
         return Tapped(player, rows.front()->btnApprove.get());
       }},
      {"requests: close",
       [](AutoPlayer& player) {
         GuildInfoPanel* hall = Open<GuildInfoPanel>();
         GuildRequestListPanel* list = hall != nullptr ? hall->guildRequestListPanel.get() : nullptr;
         if (list == nullptr || !list->gameObject().activeInHierarchy()) return TourStep::Done;
         for (GuildUserRequestItemUI* row : list->Rows())
           if (row->InFlight()) return TourStep::Waiting;
         return Tapped(player, list->btnClose.get());
       }},
      {"hall: back to the hub",
       [](AutoPlayer& player) {
         GuildInfoPanel* hall = Open<GuildInfoPanel>();
         if (hall == nullptr) return TourStep::Done;
         if (hall->IsDonating()) return TourStep::Waiting;
         return Tapped(player, hall->btnBack.get());
       }},
  };
}

// The first tile of either list that the points pay and the limit allows; Done once the lists are filled and
// none is, Waiting while they load.
TourStep BuyFirstAffordableOffer(AutoPlayer& player) {
  bool shown = false;
  // The lists live in the shop screen: looked for under the panels shown, not in every scene.
  HUDSystem* hud = HUDSystem::Existing();
  std::vector<ShopGuildPacks*> lists;
  if (hud != nullptr)
    for (const auto& panel : hud->panels)
      if (panel && panel->gameObject().activeInHierarchy())
        for (ShopGuildPacks* list : panel->gameObject().GetComponentsInChildren<ShopGuildPacks>(false)) lists.push_back(list);
  for (ShopGuildPacks* list : lists) {
    if (!list->gameObject().activeInHierarchy() || !list->_clanData || !list->_clanData->memberData) continue;
    shown = true;
    const int points = list->_clanData->memberData->contributionPoint;
    for (const auto& tile : list->dailyPackUIs) {
      if (!tile || !tile->gameObject().activeInHierarchy() || tile->ConfigId().empty()) continue;
      if (tile->LeftToBuy() <= 0 || points < 0 || static_cast<uint32_t>(points) < tile->guildShopItemConfig.price) continue;
      return Tapped(player, tile->buyButton.get());
    }
  }
  return shown ? TourStep::Done : TourStep::Waiting;
}

// The hub's shop opens on the Guild navigation; one purchase, then home through the tab bar.
std::vector<TourAction> ShopSteps() {
  return {
      TapIn<MenuGuildPanel>("shop: guild offers", "BtnShop"),
      {"shop: buy the first affordable offer", BuyFirstAffordableOffer},
      TourScript::TapWhenEnabled("home screen", "AdventureBtn"),
  };
}

}  // namespace

void RegisterGuildAutoRules() {
  AutoPlayer& player = AutoPlayer::Instance();
  // The tour opens and closes the guild screens itself.
  for (std::type_index screen : {std::type_index(typeid(ListGuildPanel)), std::type_index(typeid(MenuGuildPanel)),
                                 std::type_index(typeid(GuildInfoPanel)), std::type_index(typeid(GuildRaidInfo))})
    player.LeaveOpen(screen);
  auto visit = std::make_shared<Visit>();
  std::vector<TourAction> steps = JoinSteps();
  steps.push_back({"guild: hub", [visit](AutoPlayer&) {
                     visit->inGuild = Open<MenuGuildPanel>() != nullptr;
                     return visit->inGuild ? TourStep::Acted : TourStep::Waiting;
                   }});
  // Without a guild (the join was refused) the rest of the visit has nothing to open.
  for (std::vector<TourAction> more : {RaidSteps(visit), HallSteps(), ShopSteps()}) {
    for (TourAction& step : more) {
      step.act = [visit, act = std::move(step.act)](AutoPlayer& player) {
        return visit->inGuild ? act(player) : TourStep::Done;
      };
      steps.push_back(std::move(step));
    }
  }
  // After the heroes, before the inventory tour (which may leave home for a tower).
  AutoTour tour = TourScript::Make("guild", 35, std::move(steps));
  tour.restart = [visit, restart = std::move(tour.restart)] {
    *visit = Visit{};
    if (restart) restart();
  };
  player.AddTour(std::move(tour));
}

}  // namespace OrvaneTeam
