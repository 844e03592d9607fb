/*
 * Drives the level-up tab of the hero detail screen. UpdateUpgradeGroup copies the shown hero from
 * the active HeroDetailPanel and draws either the deploy view, for a hero without a slot, or the
 * statistics, the preview of the next level and its cost. UpgradeCharacter and DeployCharacter act
 * on that copy, so they do nothing until it has been made. Their answers go into the shared player
 * data first and only then is anything redrawn, while _upgrading and _deploying each hold back a
 * second request of the same kind.
 */
#include "home/Heroes/HeroDetailTabUpgrade.h"

#include <cmath>

#include "backend/DB/DBHandler.h"
#include "backend/Records/ServerRecords.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerResourceExts.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "foundation/Utils/GameUtils.h"
#include "foundation/Utils/NumberFormatter.h"
#include "home/HeroSlot/HeroSlotExt.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "home/Heroes/HeroSlotPanel.h"
#include "home/Heroes/HeroSlotRequests.h"
#include "home/Heroes/UpgradeDetailRow.h"
#include "home/Squad/HomeSquadSeam.h"
#include "templates/HeroesTemplates.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {
namespace {

constexpr engine::Color kCaptionOn{1, 1, 1, 1};
constexpr engine::Color kCaptionOff{0.5f, 0.5f, 0.5f, 1};

// Rounds up, so a positive fraction still counts as a whole point: 0.4 becomes 1, while 2.0 stays
// 2.
int32_t Up(float x) { return static_cast<int32_t>(std::ceil(x)); }

int64_t Owned(CurrencyId id) {
  if (!PlayerData::storageData) return 0;
  const Currency amount = PlayerResourceExts::GetCurrency(*PlayerData::storageData, id);
  // Currency can hold more than 64 bits. Clamping first keeps std::stoll from throwing on a number
  // out of range.
  if (amount > Currency(INT64_MAX)) return INT64_MAX;
  if (amount < Currency(0)) return 0;
  return std::stoll(amount.ToString());
}

// The lookup's result is ignored: a hero without a slot is told by the pointer still being null.
PlayerHeroSlotData* SlotOf(const PlayerCharacter& hero) {
  PlayerHeroSlotData* slot = nullptr;
  HeroSlotExt::GetHeroSlotData(hero.id, slot);
  return slot;
}

// Finds the map key by address, so the pointer must come from listPlayerHeroSlots itself; a copy
// of a slot gives -1.
int SlotNumberOf(const PlayerHeroSlotData* slot) {
  if (!PlayerData::storageData || slot == nullptr) return -1;
  for (const auto& [key, data] : PlayerData::storageData->listPlayerHeroSlots)
    if (&data == slot) return static_cast<int>(key);
  return -1;
}

void SetShown(engine::GameObject* go, bool on) {
  if (go != nullptr) go->SetActive(on);
}

// Overload for components, which are shown or hidden through their game object. A GameObject
// pointer picks the plain function above.
template <class C>
void SetShown(C* component, bool on) {
  if (component != nullptr) component->gameObject().SetActive(on);
}

}  // namespace

// Works out the three rows for the next level; odd levels raise the defensive statistics, even
// levels the offensive ones. The gains grow with g = (level + 1) / 5 and are rounded up. At level
// 9, g is 2: Defense +2, Spell Defense +1 (from 0.02), Max HP +10. At level 12, g is 2.6: Attack
// +3 and both damage rows +1.
std::array<HeroDetailTabUpgrade::PreviewRow, 3> HeroDetailTabUpgrade::Preview(int32_t level, const Stats& s) {
  const float g = static_cast<float>(level + 1) / 5.0f;
  auto plus = [](int32_t value, int32_t gain) { return static_cast<float>(value + gain); };
  if (level % 2 != 0) {
    return {{{"Defense", static_cast<float>(s.defense), plus(s.defense, Up(g))},
             {"Spell Defense", static_cast<float>(s.spellDefense), plus(s.spellDefense, Up(g * 0.01f))},
             {"Max HP", static_cast<float>(s.maxHp), plus(s.maxHp, Up(g * 5.0f))}}};
  }
  return {{{"Attack", static_cast<float>(s.attack), plus(s.attack, Up(g))},
           {"Physical Damage", static_cast<float>(s.physicDamage), plus(s.physicDamage, Up(g * 0.01f))},
           {"Spell Damage", static_cast<float>(s.spellDamage), plus(s.spellDamage, Up(g * 0.01f))}}};
}

HeroDetailTabUpgrade::Cost HeroDetailTabUpgrade::LevelCost(int32_t level) {
  // The price rises every five levels. Level 4 gives 5 / 5 = 1, so 500 coin and 50 meat; level 5
  // gives 1.2, rounded up to 2, so 1000 coin and 100 meat.
  const int32_t n = Up(static_cast<float>(level + 1) / 5.0f);
  return {500 * n, 50 * n};
}

std::string HeroDetailTabUpgrade::CostText(int64_t owned, int32_t needed) {
  // A need of -1 stands for no known cost; UpdateUpgradeGroup also treats it as not affordable.
  if (needed == -1) return "N/A";
  // Only the owned amount is coloured. Owning 300 of 500 shows a red 300, and owning exactly 500
  // is already green.
  const char* colour = owned < needed ? GameData::redCol : GameData::greenCol;
  return std::string("<color=") + colour + ">" + std::to_string(owned) + "</color>/" + std::to_string(needed);
}

void HeroDetailTabUpgrade::Start() {
  engine::Ref<HeroDetailTabUpgrade> self(this);
  if (btnUpgrade) btnUpgrade->onClick().AddListener([self] {
    if (auto* tab = self.get()) tab->UpgradeCharacter();
  });
  if (btnDeploy) btnDeploy->onClick().AddListener([self] {
    if (auto* tab = self.get()) tab->DeployCharacter();
  });
}

void HeroDetailTabUpgrade::OnEnable() {
  // Hides the effect left on by an earlier level-up, so it does not reappear with the tab.
  SetShown(particleLevelUp.get(), false);
  SetShown(detailContainer.get(), true);
}

void HeroDetailTabUpgrade::UpdateUpgradeGroup() {
  HUDSystem* hud = HUDSystem::Existing();
  HeroDetailPanel* panel = hud != nullptr ? hud->GetActivePanel<HeroDetailPanel>() : nullptr;
  // Without an active panel or a loaded hero the tab keeps what it last drew.
  if (panel == nullptr || panel->GetPlayerCharacter() == nullptr) return;
  playerCharacter = *panel->GetPlayerCharacter();
  isDeployed = panel->IsDeployedCharacter();
  playerModel = panel->PlayerModel();
  characterPos = panel->CharacterPos();

  PlayerHeroSlotData* slot = SlotOf(*playerCharacter);
  if (slot != nullptr && txtPowerCounter) txtPowerCounter->SetText(NumberFormatter::Format(slot->power));
  // A hero outside the squad has no slot and so no level or statistics. The deploy button replaces
  // the upgrade half, and the return skips everything that reads the slot.
  if (slot == nullptr) {
    SetShown(txtundeployed.get(), true);
    SetShown(btnDeploy.get(), true);
    SetShown(detailContainer.get(), false);
    SetShown(btnUpgrade.get(), false);
    SetShown(ingredientGrp.get(), false);
    if (txtbtnDeploy && btnDeploy) txtbtnDeploy->SetColor(btnDeploy->interactable() ? kCaptionOn : kCaptionOff);
    return;
  }

  Stats stats;
  // Zeroed by hand because the slot may carry no statistics; the texts then show 0 and the preview
  // counts up from 0.
  stats.attack = stats.maxHp = stats.defense = stats.spellDefense = stats.physicDamage = stats.spellDamage = 0;
  if (slot->stats) stats = *slot->stats;
  if (txtLv) txtLv->SetText("Lv." + std::to_string(slot->level));
  if (txtAtk) txtAtk->SetText(GameUtils::ToStatValue(stats.attack));
  if (txtHp) txtHp->SetText(GameUtils::ToStatValue(stats.maxHp));
  if (txtdef) txtdef->SetText(GameUtils::ToStatValue(stats.defense));

  if (engine::Transform* container = detailContainer.get()) {
    // The rows are rebuilt on each call, since the level's parity decides which statistics they
    // name.
    for (engine::Transform* child : container->children()) engine::Object::Destroy(&child->gameObject());
    if (upgradeDetailRow) {
      for (const PreviewRow& row : Preview(slot->level, stats)) {
        if (auto* made = engine::Instantiate(upgradeDetailRow.get(), container)) {
          made->gameObject().SetActive(true);
          made->Setup(row.name, row.oldValue, row.newValue);
        }
      }
    }
  }
  SetShown(txtundeployed.get(), false);
  SetShown(btnDeploy.get(), false);
  SetShown(btnUpgrade.get(), true);
  SetShown(ingredientGrp.get(), true);

  const Cost cost = LevelCost(slot->level);
  coinNeeded = cost.coin;
  meatNeeded = cost.meat;
  const int64_t coin = Owned(CurrencyId::coin);
  const int64_t meat = Owned(CurrencyId::meat);
  if (txtcoin) txtcoin->SetText(CostText(coin, coinNeeded));
  if (txtmeat) txtmeat->SetText(CostText(meat, meatNeeded));
  // Both currencies must cover the cost; having exactly enough is sufficient.
  const bool affordable = coinNeeded != -1 && meatNeeded != -1 && coin >= coinNeeded && meat >= meatNeeded;
  if (btnUpgrade) btnUpgrade->SetInteractable(affordable);
  if (txtbtnPromote) txtbtnPromote->SetColor(affordable ? kCaptionOn : kCaptionOff);
  if (txtbtnDeploy && btnDeploy) txtbtnDeploy->SetColor(btnDeploy->interactable() ? kCaptionOn : kCaptionOff);
}

void HeroDetailTabUpgrade::UpgradeCharacter() {
  if (_upgrading || !playerCharacter) return;
  // The server addresses the slot and not the hero, so the slot's number goes into the request
  // path. It is -1 for a hero who is not deployed.
  const int slotNumber = SlotNumberOf(SlotOf(*playerCharacter));
  DBHandler* db = DBHandler::GetInstance();
  if (slotNumber < 0 || db == nullptr) return;
  // Raised only after all the checks, so an early return cannot leave the tab blocked.
  _upgrading = true;
  engine::Ref<HeroDetailTabUpgrade> self(this);
  db->Post(
      DBHandler::ConfigAPI(DBHandler::API_UPGRADE_LEVEL, std::to_string(slotNumber), ""), std::string("{}"),
      [self](const std::string& text) {
        HeroDetailTabUpgrade* tab = self.get();
        // Cleared before the reply is examined, so each of the returns below leaves the button
        // usable again.
        if (tab != nullptr) tab->_upgrading = false;
        MessageUpgradeSlotCallback reply;
        std::string error;
        // Unreadable text, a code other than success and a reply without data all count as a
        // refusal.
        if (!engine::json::TryParse(text, reply, error) || reply.code != DBHandler::CODE_SUCCESS || !reply.data) {
          engine::Debug::LogError("Upgrade fail: " + text);
          ShowMessagePanel::ShowRefusal(text);
          return;
        }
        auto* loader = Tessmor::UserDataLoader::GetInstance();
        if (loader == nullptr) return;
        loader->AssignCurrencyData(reply.data->currencies);
        if (!HeroSlotRequests::ApplySlots(reply.data->heroSlot)) return;
        // The new currencies and slots belong to the player and are stored even if the tab is
        // gone; everything from here on needs the tab.
        if (tab == nullptr) return;
        if (engine::GameObject* particle = tab->particleLevelUp.get()) {
          particle->SetActive(true);
          if (auto* effect = particle->GetComponent<engine::ParticleSystem>()) effect->Play();
        }
        // Has to follow both updates above, because it reads the slot's new level and the new
        // balances.
        tab->UpdateUpgradeGroup();
        if (HUDSystem* hud = HUDSystem::Existing())
          if (auto* roster = hud->GetActivePanel<HeroSlotPanel>()) roster->Init(true);
      },
      [self](const std::string& text) {
        if (auto* tab = self.get()) tab->_upgrading = false;
        engine::Debug::LogError("Upgrade fail!!!!");
        ShowMessagePanel::ShowRefusal(text);
      });
}

void HeroDetailTabUpgrade::Close() {
  HUDSystem* hud = HUDSystem::Existing();
  if (hud == nullptr) return;
  // Goes through OnBack so that the model and its anchor are put away along with the screen.
  if (auto* detail = hud->GetActivePanel<HeroDetailPanel>()) detail->OnBack();
}

// Puts the shown hero into the first free squad slot, or hands over to the roster's formation
// screen when there is none. Each way out after the loading popup is raised has to take it down
// again.
void HeroDetailTabUpgrade::DeployCharacter() {
  if (_deploying || !playerCharacter || !PlayerData::storageData) return;
  HUDSystem* hud = HUDSystem::Existing();
  if (hud != nullptr) hud->Show<PopupLoading>(ShowType::KeepCurrent, true);
  // Looks the HUD up at the time of the call, because it also runs later from the request's
  // callbacks.
  auto hideLoading = [] {
    if (HUDSystem* h = HUDSystem::Existing()) h->Hide<PopupLoading>();
  };

  // The free slot holds no hero id, whatever its place; a held slot is never taken.
  std::optional<FormationSlots> free;
  // Tried in slot order, so with Slot01 held and Slot02 empty the hero goes to Slot02. A slot with
  // no entry in the map is not considered free.
  for (const auto key : {FormationSlots::Slot01, FormationSlots::Slot02, FormationSlots::Slot03, FormationSlots::Slot04}) {
    const PlayerHeroSlotData* slot = PlayerData::storageData->listPlayerHeroSlots.TryGet(key);
    if (slot != nullptr && !slot->HasHero()) {
      free = key;
      break;
    }
  }

  // A copy, so the steps after Close do not depend on the tab's own field.
  const PlayerCharacter hero = *playerCharacter;
  if (!free) {
    hideLoading();
    HeroSlotPanel* roster = hud != nullptr ? hud->GetActivePanel<HeroSlotPanel>() : nullptr;
    if (roster == nullptr && hud != nullptr) roster = ShowHeroesPanel<HeroSlotPanel>(*hud);
    // The roster is found or opened before the detail screen closes, and only then is it asked to
    // place the hero.
    Close();
    if (roster != nullptr) {
      roster->OnFormationButtonClick();
      roster->AutoChooseCharacterFormation(hero);
    }
    return;
  }

  auto pairs = HeroSlotRequests::SquadPairs();
  // The new pair is added to those from SquadPairs, so the request carries them together and not
  // the new hero alone.
  pairs.push_back({static_cast<int32_t>(*free), hero.id});
  engine::Ref<HeroDetailTabUpgrade> self(this);
  // Raised before posting, so that a callback clearing it cannot be overwritten afterwards.
  _deploying = true;
  const bool sent = HeroSlotRequests::PostSquad(
      pairs,
      [self, hideLoading](const std::vector<HeroSlotWrapper>& slots) {
        if (auto* tab = self.get()) tab->_deploying = false;
        hideLoading();
        // If the slots could not be applied, the screen stays open and the team is not rebuilt.
        if (!HeroSlotRequests::ApplySlots(slots)) return;
        if (auto* tab = self.get()) tab->Close();
        if (HUDSystem* h = HUDSystem::Existing())
          if (auto* roster = h->GetActivePanel<HeroSlotPanel>()) roster->Init(true);
        // Runs after ApplySlots, so the home team is built once the new squad is stored.
        HomeSquadSeam::InstantiateTeam();
      },
      [self, hideLoading](bool, const std::string&) {
        if (auto* tab = self.get()) tab->_deploying = false;
        hideLoading();
      });
  // Nothing was sent, so the flag and the popup are undone here without waiting for an answer.
  if (!sent) {
    _deploying = false;
    hideLoading();
  }
}

}  // namespace OrvaneTeam
