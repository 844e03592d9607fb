/*
 * Runs the raid lobby: it shows the boss of the guild record, counts down to the end of the raid
 * period, starts the fight scene and claims the boss reward. Open makes sure the HUD has a model
 * anchor, shows the panel and then calls Init, which fills the screen from the record. The
 * countdown and Init share isGuildRaidEnded, which together with the day's raid count decides
 * whether the start button works. The boss model stands under the HUD's anchor, not under this
 * panel, so leaving by start or back removes it explicitly.
 */
#include "guild/Raid/GuildRaidInfo.h"

#include <algorithm>

#include "combat/Actor/ActorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/json/EnumNames.h"
#include "engine/log/Debug.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/Config/RewardData.h"
#include "guild/GuildBackendApi.h"
#include "guild/Raid/GuildRaidFormat.h"
#include "items/Rewards/RewardInfo.h"
#include "journey/SkillChoice/ChoicePanels.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

// Pads to two places: 7 becomes "07" and 12 stays "12".
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

GuildRaidInfo* GuildRaidInfo::Open(const std::shared_ptr<UserGuilData>& guildData) {
  HUDSystem* hud = HUDSystem::Instance();
  if (hud == nullptr) return nullptr;
  // A scene without a model anchor of its own gets one, so the boss has somewhere to stand.
  if (!hud->guildBossPos) {
    engine::GameObject* anchor = engine::GameObject::Create("GuildBossPos");
    anchor->SetActive(false);
    hud->guildBossPos = &anchor->transform();
  }
  // The anchor must exist by now, because Awake copies it from the HUD.
  GuildRaidInfo* lobby = ShowChoicePanel<GuildRaidInfo>("GuildRaidInfo");
  if (lobby != nullptr) lobby->Init(guildData);
  return lobby;
}

void GuildRaidInfo::Awake() {
  // Only the anchor: this screen takes no dim background for the fade.
  if (HUDSystem* hud = HUDSystem::Existing()) guildBossPos = hud->guildBossPos;
}

void GuildRaidInfo::Start() {
  auto wire = [this](const engine::Ref<ButtonBase>& button, void (GuildRaidInfo::*handler)()) {
    if (button) button->onClick().AddListener(engine::Delegate<>(this, handler));
  };
  wire(btnStart, &GuildRaidInfo::OnStartBtn);
  wire(btnBack, &GuildRaidInfo::OnBackBtn);
  wire(btnClaimReward, &GuildRaidInfo::OnClaimRewardBtn);
}

void GuildRaidInfo::Init(const std::shared_ptr<UserGuilData>& guildData) {
  if (!guildData || !guildData->guild) return;
  const GuildBoss& boss = guildData->guild->guildBoss;
  const BossConfig& config = boss.bossConfig;
  GuildBossModel(boss);
  if (engine::Text* name = txtBossName.get()) {
    name->SetText(config.characterName == 0
                      ? std::string("N/A")
                      : std::string(engine::EnumName(static_cast<CharacterName>(config.characterName))));
  }
  if (engine::Text* tier = txtBossTier.get()) tier->SetText("Tier " + std::to_string(boss.level));
  // This settles isGuildRaidEnded, so it must run before the start button is decided below.
  SetupResetTime(boss);
  const auto bar = GuildRaidFormat::Health(config.health, config.maxHp);
  if (engine::Slider* slider = sliderRaidProgress.get()) slider->SetValue(bar.value);
  if (engine::Text* progress = txtRaidProgress.get()) progress->SetText(bar.text);
  const int raids = guildData->memberData ? guildData->memberData->attackBossTimeInDay : 0;
  if (engine::Text* today = txtChallengeTimeToday.get())
    today->SetText("Daily Raids: " + std::to_string(std::min(raids, kMaxRaids)) + "/" + std::to_string(maxRaids));
  if (ButtonBase* start = btnStart.get()) start->SetInteractable(raids < kMaxRaids && !isGuildRaidEnded);
}

void GuildRaidInfo::GuildBossModel(const GuildBoss& boss) {
  const auto name = static_cast<CharacterName>(boss.bossConfig.characterName);
  const ObjectData* entry = database ? database->GetCharacterByName(name) : nullptr;
  // The old model goes even when no prefab is found for the new boss, so the former boss is not
  // left standing under the new name.
  TurnOffModel();
  engine::Transform* anchor = guildBossPos.get();
  engine::GameObject* prototype = entry != nullptr ? engine::Templates::Get(entry->Prefab) : nullptr;
  if (prototype == nullptr || anchor == nullptr) return;
  engine::GameObject* model = engine::Instantiate(prototype, anchor);
  if (model == nullptr) return;
  anchor->gameObject().SetActive(true);
  model->transform().SetLocalRotation(engine::Quaternion::identity());
  GuildRaidFormat::SetRendererLayer(*model, engine::LayerMask::NameToLayer("UI"));
  guildBossModel = model;
}

// The search under the anchor also removes actors that guildBossModel does not remember, such as
// one left by an earlier lobby on the same anchor.
void GuildRaidInfo::TurnOffModel() {
  if (engine::GameObject* model = guildBossModel.get()) engine::Object::Destroy(model);
  guildBossModel = nullptr;
  if (engine::Transform* anchor = guildBossPos.get()) {
    for (ActorController* actor : anchor->gameObject().GetComponentsInChildren<ActorController>(true))
      engine::Object::Destroy(&actor->gameObject());
  }
}

void GuildRaidInfo::SetupResetTime(const GuildBoss& boss) {
  engine::Debug::Log("Boss data reset time: " + boss.resetTime);
  // The countdown of an earlier record never writes over this one's.
  StopRoutine(_countdown);
  _countdown = {};
  engine::DateTime parsed;
  // A text that cannot be parsed counts as an ended raid: Init then disables start, and no
  // countdown runs.
  if (!engine::DateTime::TryParse(boss.resetTime, parsed)) {
    isGuildRaidEnded = true;
    if (engine::Text* label = txtResetCountdown.get()) label->SetText("Invalid time");
    return;
  }
  // A time without a zone is marked as UTC before the conversion, so the device's own offset does
  // not shift the deadline.
  if (parsed.Kind() == engine::DateTimeKind::Unspecified)
    parsed = engine::DateTime::SpecifyKind(parsed, engine::DateTimeKind::Utc);
  _resetDateTime = parsed.ToUniversalTime();
  // Called directly so that isGuildRaidEnded is settled before Init reads it, whenever the routine
  // takes its first step.
  UpdateResetCountdownUI();
  _countdown = StartRoutine(CountdownRoutine());
}

// With 1 day, 2 hours, 3 minutes and 4 seconds left, the label reads "Reset Countdown: 1 day(s)
// 02:03:04". This method only disables the start button; enabling it is left to Init, which also
// knows the raid count.
void GuildRaidInfo::UpdateResetCountdownUI() {
  const engine::TimeSpan left = _resetDateTime - engine::DateTime::UtcNow();
  std::string text;
  if (left.TotalSeconds() > 0) {
    isGuildRaidEnded = false;
    text = "Reset Countdown: " + std::to_string(left.Days()) + " day(s) " + TwoDigits(left.Hours()) + ":" +
           TwoDigits(left.Minutes()) + ":" + TwoDigits(left.Seconds());
  } else {
    isGuildRaidEnded = true;
    text = "Guild raid ended.";
    // A period that ends while the lobby is open closes the start too.
    if (ButtonBase* start = btnStart.get()) start->SetInteractable(false);
  }
  if (engine::Text* label = txtResetCountdown.get()) label->SetText(text);
}

// Updates about once a second and ends itself after the first update that finds the period over.
engine::Routine GuildRaidInfo::CountdownRoutine() {
  while (true) {
    UpdateResetCountdownUI();
    if (isGuildRaidEnded) co_return;
    co_await engine::WaitForSeconds(1.0f);
  }
}

void GuildRaidInfo::OnStartBtn() {
  TurnOffModel();
  engine::SceneManager::LoadSceneAsync(kRaidScene);
}

void GuildRaidInfo::OnBackBtn() {
  TurnOffModel();
  if (HUDSystem* hud = HUDSystem::Instance()) hud->Hide<GuildRaidInfo>();
}

void GuildRaidInfo::OnClaimRewardBtn() {
  // One claim in flight: a double tap never claims twice.
  if (_claiming) return;
  engine::Forget(ClaimReward());
}

// The flag is set before the first suspension, so OnClaimRewardBtn sees it on a second tap. After
// the wait, self is tested before any member is touched. The flag is cleared on failure too, so
// the claim can be tried again.
engine::Task<void> GuildRaidInfo::ClaimReward() {
  _claiming = true;
  engine::Ref<GuildRaidInfo> self(this);
  const std::optional<GuildBossClaimRewardData> reward = co_await GuildBackendApi::GuildClaimGuildBossReward();
  if (!self) co_return;  // the screen went away meanwhile
  _claiming = false;
  if (!reward) {
    engine::Debug::Log("Claim reward failed!");
    co_return;
  }
  engine::Debug::Log("reward gem: " + std::to_string(reward->gem));
  ShowPopupReward(reward->gem, reward->contributePoint);
  engine::Debug::Log("Claim reward success!");
}

// Both amounts are plain ints, gems first and guild points second, so swapped arguments would
// still compile.
void GuildRaidInfo::ShowPopupReward(int rewardGemAmount, int rewardGuildPointAmount) {
  const std::vector<RewardInfo> rewards = {RewardInfo(RewardType::Gem, rewardGemAmount),
                                           RewardInfo(RewardType::GuildPoint, rewardGuildPointAmount)};
  if (ShopRewardPanel* popup = ShopRewardPanel::Open()) popup->ShowAndEarnRewards(rewards);
}

}  // namespace OrvaneTeam
