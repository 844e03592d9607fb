/*
 * Fills the star-up tab and sends the star-up request. Refresh drops the picks, takes the hero
 * from the open detail screen and rebuilds the costs, the preview rows and the button; the picker
 * later hands its picks to UpdateRandomMatCount, which redoes only the count and the button. The
 * current star is shared state: UpdateStarUpGroup stores it and Recipe looks up the cost by it, so
 * that call has to come first. An accepted answer goes on to StarAnswer, which updates the stored
 * heroes and the open screens.
 */
#include "home/Heroes/Stars/HeroDetailTabStarUp.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "backend/DB/DBHandler.h"
#include "backend/Records/ServerRecords.h"
#include "combat/Stats/CharacterStatsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Config/GameData.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "home/HeroSlot/HeroSlotExt.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "home/Heroes/Stars/StarAnswer.h"
#include "home/Heroes/Stars/StarUpPanel.h"
#include "home/Heroes/UpgradeDetailRow.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {

namespace {
constexpr engine::Color kLabelOn{1, 1, 1, 1};
constexpr engine::Color kLabelOff{0.5f, 0.5f, 0.5f, 1};

// One shard is held back for the hero itself: a shardCount of 3 leaves 2 copies to spend.
int Copies(int shardCount) { return shardCount - 1; }

// Single-precision product rounded to the nearest integer, halves to even.
float RoundedProduct(float multiplier, float value) { return std::nearbyint(multiplier * value); }
}  // namespace

// An exact match counts as met, so 2/2 is green, and so is 0/0 when the recipe needs nothing.
std::string HeroDetailTabStarUp::CountLabel(int have, int need) {
  return fmt::format("<color={}>{}</color>/{}", have < need ? GameData::redCol : GameData::greenCol, have, need);
}

// `base` is taken by value, so adding the slot bonus here does not touch the statistics the caller
// passed in.
std::vector<HeroDetailTabStarUp::PreviewRow> HeroDetailTabStarUp::PreviewRows(Stats base, std::optional<int> slotLevel,
                                                                              int star) {
  if (slotLevel) {
    // Every five slot levels are worth one point, rounded up: level 11 gives a step of 2.2, so
    // attack and defense gain 3. Max HP gains five times the step before rounding, so level 10
    // adds 10.
    const float step = static_cast<float>(*slotLevel) / 5.0f;
    base.attack += static_cast<int32_t>(std::ceil(step));
    base.defense += static_cast<int32_t>(std::ceil(step));
    base.maxHp += static_cast<int32_t>(std::ceil(step * 5.0f));
    // Because of the rounding up, even a small positive level adds a whole point here: level 10
    // gives 0.02, which becomes 1. Level 0 adds nothing.
    const auto small = static_cast<int32_t>(std::ceil(step * 0.01f));
    base.physicDamage += small;
    base.spellDamage += small;
    base.spellDefense += small;
    // The two fractional stats keep a fractional bonus.
    base.cooldownReduction += step * 0.001f;
    base.attackSpeed += step * 0.001f;
  }
  // The clamp keeps the preview at the top star's multiplier when there is no higher star. From
  // star 2 the next is 3, so m1 is 1.3 and m2 is 1.15, and an attack of 100 is previewed as 130.
  const int next = std::clamp(star + 1, 0, GameData::maxStarUp);
  const float m1 = 1.0f + 0.1f * static_cast<float>(next);
  const float m2 = 1.0f + 0.05f * static_cast<float>(next);
  auto whole = [](const char* label, int32_t value, float m) {
    return PreviewRow{label, static_cast<float>(value), RoundedProduct(m, static_cast<float>(value))};
  };
  auto fraction = [](const char* label, float value, float m) { return PreviewRow{label, value, m * value}; };
  return {whole("Attack", base.attack, m1),
          whole("Physical Damage", base.physicDamage, m2),
          whole("Spell Damage", base.spellDamage, m2),
          whole("Defense", base.defense, m1),
          whole("Spell Defense", base.spellDefense, m2),
          whole("Max HP", base.maxHp, m1),
          fraction("Cooldown reduction", base.cooldownReduction, m2),
          fraction("Attack speed", base.attackSpeed, m2)};
}

// Reads nothing but its arguments, so the button state can be worked out without a request. A
// requirement with amount 0 is skipped, and the top star is refused even if a recipe exists for
// it.
bool HeroDetailTabStarUp::CanStarUp(const StarUp* recipe, int shardCount, std::size_t picked, int star) {
  if (recipe == nullptr || star > GameData::maxStarUp - 1) return false;
  const int random = recipe->starUpRandomMaterial.amount;
  const int copies = recipe->starUpCopyMaterial.amount;
  // More picks than needed would pass this test; the upper limit is kept by StarUpPanel::Pick.
  if (random > 0 && picked < static_cast<std::size_t>(random)) return false;
  if (copies > 0 && Copies(shardCount) < copies) return false;
  return true;
}

StarUpWrapper HeroDetailTabStarUp::RequestBody(const PlayerCharacter& hero, const StarUp* recipe,
                                               const std::vector<PlayerCharacter>& picks) {
  StarUpWrapper body;
  body.userCharacterId = hero.id;
  if (recipe != nullptr && recipe->starUpCopyMaterial.amount > 0)
    body.resources.push_back(StarUpResources{hero.id, recipe->starUpCopyMaterial.amount});
  // Picks are not merged: a record picked twice gives two entries with the same id and amount 1
  // each.
  for (const PlayerCharacter& pick : picks) body.resources.push_back(StarUpResources{pick.id, 1});
  return body;
}

const StarUp* HeroDetailTabStarUp::Recipe() const {
  return starUpData ? starUpData->GetFormularFromLevel(currentStar) : nullptr;
}

void HeroDetailTabStarUp::Start() {
  // The listeners hold a Ref and resolve it at each tap, so a tap that arrives when the tab is
  // gone does nothing.
  engine::Ref<HeroDetailTabStarUp> self(this);
  if (btnStarUp)
    btnStarUp->onClick().AddListener([self] {
      if (HeroDetailTabStarUp* tab = self.get()) tab->StarUpCharacter();
    });
  if (btnAddRarityIngredient)
    btnAddRarityIngredient->onClick().AddListener([self] {
      if (HeroDetailTabStarUp* tab = self.get()) tab->OnAddRandomMaterial();
    });
}

void HeroDetailTabStarUp::Refresh() {
  chosenCharMat.clear();
  UpdateStarUpGroup();
  // UpdateStarUpGroup can return early when there is no hero or no statistics. This call still
  // resets the random count and the button, and it runs second because Recipe needs the star
  // stored above.
  UpdateRandomMatCount({});
}

void HeroDetailTabStarUp::OnEnable() {
  Refresh();
  // Keeps the effect of an earlier star-up from showing when the tab is opened again.
  if (particleStarUp) particleStarUp->SetActive(false);
  if (particleStarUp_Sub && particleStarUp_OriPos) {
    engine::Transform& sub = particleStarUp_Sub->transform();
    const engine::Vector3 world = particleStarUp_OriPos->position();
    // The target is a world position, while the effect is placed in its parent's space, hence the
    // conversion. Without a parent the two spaces are the same.
    sub.SetLocalPosition(sub.parent() ? sub.parent()->InverseTransformPoint(world) : world);
  }
}

void HeroDetailTabStarUp::UpdateStarUpGroup() {
  HUDSystem* hud = HUDSystem::Existing();
  HeroDetailPanel* detail = hud ? hud->GetActivePanel<HeroDetailPanel>() : nullptr;
  // Copies the hero, so the tab does not depend on the panel's pointer later. With no detail
  // screen open, the hero from the previous call stays in use.
  if (detail != nullptr && detail->GetPlayerCharacter() != nullptr) playerCharacter = *detail->GetPlayerCharacter();
  if (!playerCharacter) return;
  const PlayerCharacter& hero = *playerCharacter;
  currentStar = hero.star;
  if (imgStarLevel) imgStarLevel->gameObject().SetActive(currentStar > 0);
  if (imgStarLevelGray) imgStarLevelGray->gameObject().SetActive(currentStar < 1);
  // A star without a recipe shows no materials (and the button stays off).
  const StarUp* recipe = Recipe();
  const int copies = recipe ? recipe->starUpCopyMaterial.amount : 0;
  const int random = recipe ? recipe->starUpRandomMaterial.amount : 0;
  if (copyIngredient) copyIngredient->SetActive(copies > 0);
  if (randomIngredient) randomIngredient->SetActive(random > 0);
  if (imgStarUp_charIcon) {
    const ObjectData* entry = database.GetCharacterByName(hero.characterName);
    if (entry != nullptr) {
      imgStarUp_charIcon->SetSprite(std::string_view(entry->characterIcon.iconSmall));
    } else {
      imgStarUp_charIcon->SetSprite(std::nullopt);
    }
  }
  if (txtIngredientCount) txtIngredientCount->SetText(CountLabel(Copies(hero.shardCount), copies));
  if (txtRarityIngredientCount)
    txtRarityIngredientCount->SetText(CountLabel(static_cast<int>(chosenCharMat.size()), random));

  CharacterStatsManager* stats = CharacterStatsManager::Instance();
  const Stats* base = stats ? stats->DictCharacterStats().TryGet(hero.characterName) : nullptr;
  if (base == nullptr) {
    engine::Debug::LogError("Missing character in statManager " + std::string(engine::EnumToString(hero.characterName)));
    return;
  }
  // The old rows go before new ones are added, otherwise each refresh would append another full
  // set.
  if (DetailContainer)
    for (engine::Transform* child : DetailContainer->children()) engine::Object::Destroy(&child->gameObject());
  PlayerHeroSlotData* slot = nullptr;
  std::optional<int> level;
  // `level` stays empty when the hero has no slot data, and PreviewRows then adds no slot bonus.
  if (HeroSlotExt::GetHeroSlotData(hero.characterName, slot)) level = slot->level;
  if (upgradeDetailRow && DetailContainer) {
    for (const PreviewRow& row : PreviewRows(*base, level, currentStar)) {
      UpgradeDetailRow* copy = engine::Instantiate(upgradeDetailRow.get(), DetailContainer.get());
      if (copy == nullptr) continue;
      copy->gameObject().SetActive(true);
      copy->Setup(row.label, row.oldValue, row.newValue);
    }
  }
  // Comes last because it depends on the hero and star stored above.
  CheckStarUpBtn();
}

void HeroDetailTabStarUp::UpdateRandomMatCount(const std::vector<PlayerCharacter>& picks) {
  chosenCharMat = picks;
  const StarUp* recipe = Recipe();
  if (txtRarityIngredientCount)
    txtRarityIngredientCount->SetText(
        CountLabel(static_cast<int>(chosenCharMat.size()), recipe ? recipe->starUpRandomMaterial.amount : 0));
  CheckStarUpBtn();
}

void HeroDetailTabStarUp::CheckStarUpBtn() {
  // StarUpCharacter tests the button instead of repeating these conditions, so this has to run
  // after any change to the hero, the star or the picks.
  const bool on = playerCharacter && CanStarUp(Recipe(), playerCharacter->shardCount, chosenCharMat.size(), playerCharacter->star);
  if (btnStarUp) btnStarUp->SetInteractable(on);
  if (txtBtnStarUp) txtBtnStarUp->SetColor(on ? kLabelOn : kLabelOff);
}

void HeroDetailTabStarUp::OnAddRandomMaterial() {
  if (!playerCharacter) return;
  HUDSystem* hud = HUDSystem::Existing();
  // The picker empties its picks and tiles in OnEnable, so Setup has to follow Show; filled before
  // that, it could be wiped again.
  if (StarUpPanel* picker = hud ? hud->Show<StarUpPanel>(ShowType::KeepCurrent, true) : nullptr)
    picker->Setup(*playerCharacter);
}

void HeroDetailTabStarUp::StarUpCharacter() {
  // Allows one request at a time. Both callbacks clear the flag, so a refused star-up can be tried
  // again.
  if (_sending || !playerCharacter) return;
  if (btnStarUp && !btnStarUp->interactable()) return;
  DBHandler* db = DBHandler::GetInstance();
  // Leaves before the loading popup is shown, since no callback would come to hide it.
  if (db == nullptr) return;
  HUDSystem* hud = HUDSystem::Existing();
  if (hud != nullptr) hud->Show<PopupLoading>(ShowType::KeepCurrent, true);
  std::string body;
  std::string error;
  engine::json::TrySerialize(RequestBody(*playerCharacter, Recipe(), chosenCharMat), body, error);
  engine::Debug::Log("Star up send json: " + body);
  _sending = true;
  engine::Ref<HeroDetailTabStarUp> self(this);
  // The id is captured now because the tab may hold another hero by the time the answer arrives.
  const std::string heroId = playerCharacter->id;
  auto hideLoading = [] {
    if (HUDSystem* h = HUDSystem::Existing()) h->Hide<PopupLoading>();
  };
  db->Post(
      DBHandler::ConfigAPI(DBHandler::API_UPGRADE_STAR, "", ""), body,
      [self, heroId, hideLoading](const std::string& text) {
        // Cleared before the answer is examined, so the early return below cannot leave the tab
        // locked.
        if (HeroDetailTabStarUp* tab = self.get()) tab->_sending = false;
        engine::Debug::Log("Star up callback: " + text);
        StarCallBackData reply;
        std::string parseError;
        // The answer has to parse, carry the success code and hold data; the last test is what
        // makes the dereference of reply.data below valid.
        if (!engine::json::TryParse(text, reply, parseError) || reply.code != DBHandler::CODE_SUCCESS || !reply.data) {
          engine::Debug::LogError("Upgrade star fail: " + text);
          hideLoading();
          ShowMessagePanel::ShowRefusal(text);
          return;
        }
        if (HeroDetailTabStarUp* tab = self.get(); tab != nullptr && tab->particleStarUp) {
          // The effect object has to be active before its particle system is told to play.
          tab->particleStarUp->SetActive(true);
          if (auto* effect = tab->particleStarUp->GetComponent<engine::ParticleSystem>()) effect->Play();
        }
        // Runs even when the tab is gone, because the stored heroes and slots must match the
        // accepted answer either way.
        StarAnswer::Apply(*reply.data, heroId);
        hideLoading();
      },
      [self, hideLoading](const std::string& text) {
        // A failed request undoes the same two things as a refused one: the sending flag and the
        // loading popup.
        if (HeroDetailTabStarUp* tab = self.get()) tab->_sending = false;
        hideLoading();
        engine::Debug::LogError("Upgrade star fail: " + text);
        ShowMessagePanel::ShowRefusal(text);
      });
}

}  // namespace OrvaneTeam
