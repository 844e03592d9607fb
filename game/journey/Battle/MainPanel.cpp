/*
 * Runs the battle HUD from button taps, level events, actor events and a once-a-second tick. Start
 * binds the buttons, registers for the tick and schedules the hero cards, while SetLevelSystem
 * attaches the level display separately. The Next button is a small state machine: isEndEvent
 * decides whether a tap moves on or acts on the current event, and SetNextButtonState writes its
 * look. Coin bursts share coinExplodeCount, which keeps the counter on screen until each burst has
 * reported its last coin. OnDestroy undoes the tick and level registrations.
 */
#include "journey/Battle/MainPanel.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/Health.h"
#include "combat/Actor/Rage.h"
#include "combat/Art/ChampClassIcons.h"
#include "combat/Battle/PlayerControl.h"
#include "combat/EffectStatus/StatusEffectHandler.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/time/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/UpdateTime/UpdateTimeExt.h"
#include "home/HeroSlot/HeroSlotExt.h"
#include "foundation/Config/GameData.h"
#include "journey/Battle/LevelupPanel.h"
#include "journey/Catalogue/ObjectsDatabaseOs.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"
#include "journey/Events/SkillChoiceOffer.h"
#include "journey/Hud/NotifChampUI.h"
#include "journey/Hud/RageSkillActiveUI.h"
#include "journey/Pause/SkillSelectedPanel.h"
#include "journey/Progress/JourneyProgressBar.h"
#include "ui_shell/ShowNotifUI.h"
#include "journey/Events/EventsManager.h"
#include "journey/Events/RaidManager.h"
#include "journey/LevelSystem/LevelSystem.h"
#include "journey/RewardSystem/CollectedResourceManager.h"
#include "templates/BattleHudTemplates.h"
#include "tutorial/TutorialSystem.h"

namespace OrvaneTeam {
namespace {
constexpr float kCardsDelay = 0.5f;

// The cards are built once the squad stands; the squad may still be spawning when the HUD starts.
engine::Routine SpawnCardsLater(engine::Ref<MainPanel> hud) {
  co_await engine::WaitForSeconds{kCardsDelay};
  // The HUD can be destroyed during the wait, so the Ref is tested before use.
  if (hud) hud->SpawnChamps();
}
}  // namespace

void MainPanel::Awake() {
  SingletonBehavior::Awake();
  AddHudParts(*this);
}

void MainPanel::Start() {
  engine::Ref<MainPanel> self(this);
  // Turns a member function into a click listener. A missing button is skipped, and the Ref is
  // tested on each tap because the listener may outlive the panel.
  auto bind = [&self](engine::Button* button, void (MainPanel::*handler)()) {
    if (button == nullptr) return;
    button->onClick().AddListener([self, handler] {
      if (MainPanel* hud = self.get()) (hud->*handler)();
    });
  };
  // Has to come before the SetNextButtonState call below, which leaves the sprite alone while this
  // image is unset.
  if (NextBtn) _startBtnImage = NextBtn->gameObject().GetComponent<engine::Image>();
  bind(NextBtn.get(), &MainPanel::OnNextBtn);
  bind(xSpeedBtn.get(), &MainPanel::OnXspeedBtn);
  bind(SettingBtn.get(), &MainPanel::OnSettingBtn);
  if (SettingBtn) SettingBtn->gameObject().SetActive(!TutorialSystem::IsRunningNow());
  UpdateTimeExt::AddHandle(this);
  SetNextButtonState(true, "Start", StartButtonState::Normal, true);
  if (xSpeedTxt) xSpeedTxt->SetText(SpeedLabel(UpdateTimeExt::timeScale()));
  if (coinCurrency) coinCounterRect = coinCurrency->GetComponent<engine::RectTransform>();
  // Parks the counter at its hidden x and keeps the y it was laid out with; UpdateCoinUISequence
  // later slides it in.
  if (coinCounterRect)
    coinCounterRect->SetAnchoredPosition({kCounterHiddenX, coinCounterRect->anchoredPosition().y});
  CollectedResourceManager* collected = CollectedResourceManager::GetInstance();
  // Starting from the amount already collected makes the first count-up run from that number
  // instead of from 0.
  _shownCoins = collected ? collected->CollectedCoin() : 0;
  if (coinText) coinText->SetText(std::to_string(_shownCoins));
  if (PlayerData::storageData)
    for (const PlayerCurrency& entry : PlayerData::storageData->currencies)
      if (entry.id == CurrencyId::coin) {
        engine::Debug::Log("Coin player has: " + entry.amount.ToString());
        break;
      }
  if (GameData::currentJourneyId == GameData::journeyTutorial1Id) ShowWelcome();
  StartRoutine(SpawnCardsLater(self));
}

void MainPanel::ShowWelcome() {
  HUDSystem* panels = HUDSystem::Existing();
  ShowMessagePanel* box = panels ? panels->Show<ShowMessagePanel>(ShowType::KeepCurrent, true) : nullptr;
  if (box == nullptr) return;
  box->Show(kWelcomeText, nullptr);
  box->GoToZ(300);
}

void MainPanel::OnDestroy() {
  // The tick registration was made with a plain pointer to this panel, so it must be withdrawn
  // before the panel goes. Passing null to SetLevelSystem then removes both level listeners, which
  // needs the level system to be still alive.
  UpdateTimeExt::RemoveHandle(this);
  SetLevelSystem(nullptr);
}

void MainPanel::OnNextBtn() {
  // The flag starts out true, so the first tap of a scene moves to a room unless CheckEventForBtn
  // has cleared it. With the flag cleared, a tap during a battle event locks the button as
  // BATTLING, and a tap during another event just shows Continue.
  if (isEndEvent) {
    MoveToNextRoom();
    return;
  }
  EventsManager* events = eventsManager.get();
  if (events == nullptr || events->currentEventType != EventTypes::Battle) {
    SetNextButtonState(true, "Continue", StartButtonState::Normal, true);
    return;
  }
  // The fight itself is the combat day's to start.
  SetNextButtonState(false, "BATTLING...", StartButtonState::Fighting, true);
}

void MainPanel::MoveToNextRoom() {
  // A raid manager takes precedence; the events manager moves the run only when there is no raid.
  if (RaidManager* raid = raidManager.get())
    raid->MoveToNextRoom();
  else if (EventsManager* events = eventsManager.get())
    events->Move();
  // Written after the move call, so this state replaces one that the call itself may have set on
  // the button.
  SetNextButtonState(false, "Running", StartButtonState::Running, true);
  if (JourneyProgressBar::ShownInThisRun())
    if (JourneyProgressBar* strip = JourneyProgressBar::GetInstance()) strip->IncreaseProgressBar();
}

void MainPanel::SetNextButtonState(bool interactable, const std::string& buttonText,
                                   StartButtonState startButtonState, bool isActive) {
  // Compares with the stored label, not the visible text, which may carry extra dots from
  // OnUpdateSecond. Passing the same label again therefore leaves the running dots alone.
  if (buttonText != _currentStartString) {
    _currentStartString = buttonText;
    if (nextBtnTxt) nextBtnTxt->SetText(buttonText);
  }
  if (_startBtnImage)
    _startBtnImage->SetSprite(startButtonState == StartButtonState::Fighting ? btnFightingSprite : btnNormalSprite);
  if (NextBtn) {
    NextBtn->SetInteractable(interactable);
    NextBtn->gameObject().SetActive(isActive);
  }
  _buttonStartState = startButtonState;
}

// Makes the button tappable again whatever the argument is; hasEndEvent decides only what the next
// OnNextBtn tap does.
void MainPanel::CheckEventForBtn(bool hasEndEvent) {
  EventsManager* events = eventsManager.get();
  const bool beforeFirstDay = events == nullptr || events->currentEventType == EventTypes::EMPTY;
  SetNextButtonState(true, beforeFirstDay ? "Start" : "Continue", StartButtonState::Normal, true);
  isEndEvent = hasEndEvent;
}

void MainPanel::OnUpdateSecond() {
  if (_buttonStartState != StartButtonState::Fighting && _buttonStartState != StartButtonState::Running) return;
  if (!nextBtnTxt) return;
  // Three ticks add a dot each and the fourth restores the stored label: "Running", "Running.",
  // "Running..", "Running...", then "Running" again. A label with its own dots, such as
  // "BATTLING...", grows to six before it is restored.
  if (dotCount > 2) {
    dotCount = 0;
    nextBtnTxt->SetText(_currentStartString);
    return;
  }
  nextBtnTxt->SetText(nextBtnTxt->text() + ".");
  ++dotCount;
}

void MainPanel::SetLevelSystem(LevelSystem* ls) {
  // Detaches from the previous system through the stored handles, so binding again, even to the
  // same system, does not leave two sets of listeners.
  if (levelSystem != nullptr) {
    levelSystem->OnExperienceChanged -= _expHandle;
    levelSystem->OnLevelChanged -= _levelHandle;
  }
  levelSystem = ls;
  if (ls == nullptr) return;
  // The events report later changes only, so the current level and experience are drawn here at
  // once.
  SetLevelNumber(ls->GetLevelNumber());
  SetEXPBarSize(ls->GetExperienceNormalize());
  engine::Ref<MainPanel> self(this);
  _expHandle = ls->OnExperienceChanged += [self] {
    if (self) self->LevelSystem_OnExperienceChanged();
  };
  _levelHandle = ls->OnLevelChanged += [self] {
    if (self) self->LevelSystem_OnLevelChanged();
  };
}

void MainPanel::SetLevelNumber(int number) {
  if (!levelTxt) return;
  // A pulse cut off midway would leave the text enlarged and the next pulse would start from
  // there, so the scale goes back to 1 first. The two yoyo loops then take it to 1.2 and back in
  // 0.4 seconds.
  engine::Tween::KillAll(levelTxt->transform());
  levelTxt->transform().SetLocalScale({1, 1, 1});
  engine::Tweens::Scale(levelTxt->transform(), 1.2f, 0.2f).SetLoops(2, engine::LoopType::Yoyo);
  // The level number counts from 0, so number 0 is shown as "Lv.1".
  levelTxt->SetText("Lv." + std::to_string(number + 1));
}

void MainPanel::SetEXPBarSize(float targetFill) {
  if (!fillLevel) return;
  // A level maximum of 0 yields no number: draw an empty bar.
  if (!std::isfinite(targetFill)) targetFill = 0;
  // Ends a fill still in progress, so that two tweens do not pull the bar towards different
  // targets.
  engine::Tween::KillAll(*fillLevel);
  engine::Tweens::FillAmount(*fillLevel, targetFill, 0.5f).SetEase(engine::Ease::OutQuad);
}

void MainPanel::LevelSystem_OnExperienceChanged() {
  if (levelSystem != nullptr) SetEXPBarSize(levelSystem->GetExperienceNormalize());
}

// Raised once per level gained, so several levels at once offer one choice each (the open choice is dealt a
// new hand and stays open).
void MainPanel::LevelSystem_OnLevelChanged() {
  if (levelSystem != nullptr) SetLevelNumber(levelSystem->GetLevelNumber());
  // In dungeon runs a level-up only changes the level text.
  if (!PlayerData::battleInfo || PlayerData::battleInfo->Mode() != BattleMode::Dungeon) LevelupPanel::Open();
  SkillChoiceOffer::OpenForLevelUp();
}

float MainPanel::SpeedForTaps(int taps) { return taps % 2 == 0 ? kNormalSpeed : kFastSpeed; }

std::string MainPanel::SpeedLabel(float timeScale) {
  // The cast drops the fraction, so 1.2 reads "x1" and 2.4 reads "x2".
  return "x" + std::to_string(static_cast<int>(timeScale));
}

void MainPanel::OnXspeedBtn() {
  // Without storage data the level counts as 1, which keeps the button locked. A locked tap
  // returns before SpeedCount changes, so it does not shift the fast and normal alternation.
  const int level = PlayerData::storageData ? PlayerData::storageData->JourneyLevel : 1;
  if (level < kSpeedUnlockLevel) {
    if (ShowNotifUI* toast = ShowNotifUI::GetInstance())
      toast->OnBtnLockShowNotif("Need to pass Journey 3 to unlock it.");
    return;
  }
  ++SpeedCount;
  const float speed = SpeedForTaps(SpeedCount);
  UpdateTimeExt::SpeedUp(speed);
  if (xSpeedTxt) xSpeedTxt->SetText(SpeedLabel(speed));
}

void MainPanel::OnSettingBtn() { SkillSelectedPanel::OpenAsPauseMenu(); }

// Can be called again when the squad changes: CreateUIbaseTeam turns away heroes that already have
// a card.
void MainPanel::StartSpawnChampionUI() { StartRoutine(SpawnCardsLater(engine::Ref<MainPanel>(this))); }

void MainPanel::SpawnChamps() {
  PlayerControl* squad = PlayerControl::GetInstance();
  if (squad == nullptr) return;
  int index = 0;
  for (const auto& hero : squad->characterSlotBehaviors) {
    ActorController* actor = hero.get();
    // Empty squad slots are passed over and do not use up an index.
    if (actor == nullptr) continue;
    CreateUIbaseTeam(actor, index++);
  }
}

bool MainPanel::CreateUIbaseTeam(ActorController* c, int /*index*/) {
  if (c == nullptr) return false;
  // One card per hero for the scene's life, however often the squad reports itself.
  for (const auto& carded : _cardedHeroes)
    if (carded.get() == c) return false;
  engine::GameObject* prefab = engine::Templates::Has(notifChanpUIPrefab) ? engine::Templates::Get(notifChanpUIPrefab) : nullptr;
  engine::GameObject* go = prefab ? engine::Instantiate(prefab, contentChampUI.get()) : nullptr;
  NotifChampUI* card = go ? go->GetComponent<NotifChampUI>() : nullptr;
  if (card == nullptr) return false;
  // Recorded only once the card exists, so a hero whose template was missing can still get a card
  // on a later call.
  _cardedHeroes.emplace_back(c);

  ObjectData data;
  // Artwork is optional: without character data, a matching frame or an icon key, the card keeps
  // what its template came with and the bindings below are still made.
  if (HeroSlotExt::TryGetCharacterData(c->characterName, data)) {
    auto frame = raritySprites.find(data.rarity);
    if (card->iconRarityFrame && frame != raritySprites.end()) card->iconRarityFrame->SetSprite(frame->second);
    if (card->iconChamp && !data.characterIcon.iconType.empty()) card->iconChamp->SetSprite(data.characterIcon.iconType);
    if (card->iconClass && chamClassIcon) {
      const std::string key = chamClassIcon->GetClassIcon(c->champClass);
      if (!key.empty()) card->iconClass->SetSprite(key);
    }
  }
  // Hands the card's effect display to the actor's handler, replacing the one it held.
  if (c->statusEffectHandler) c->statusEffectHandler->statusEffectUI = card->statusEffectUI;

  engine::Ref<ActorController> actor(c);
  engine::Ref<NotifChampUI> ui(card);
  // The callbacks stay with the actor, so each holds Refs to actor and card and does nothing once
  // either is gone.
  auto health = [actor, ui] {
    if (actor && ui) ui->UpdateHealth(actor->CurrentHealth(), actor->MaxHP(), static_cast<float>(actor->FinalStats().Shield));
  };
  auto rage = [actor, ui] {
    if (actor && ui) ui->UpdateRage(actor->CurrentRage(), actor->FinalStats().MaxRage);
  };
  auto atkDef = [actor, ui] {
    if (actor && ui) ui->UpdateAtkDef(actor->FinalStats().attack, actor->FinalStats().defense);
  };
  // The actor's stat hooks are single slots: the card runs after whoever held them.
  auto chain = [](std::function<void()>& slot, std::function<void()> extra) {
    // The old callback is moved into the new one before the slot is overwritten. Assigning the
    // card's callback directly would silence the earlier holder.
    slot = [before = std::move(slot), extra = std::move(extra)] {
      if (before) before();
      extra();
    };
  };
  // Shield is drawn by UpdateHealth together with health, so a shield change reuses the health
  // callback.
  chain(c->OnShieldChange, health);
  chain(c->OnAtkDefChange, atkDef);
  if (Health* h = c->GetHealth()) {
    h->OnHealthChanged += health;
    // Reverses the death look: the dead overlay goes off, the icon's tint returns to white and the
    // health is redrawn.
    h->OnRevive += [actor, ui, health] {
      if (!ui) return;
      if (ui->deadWrapper) ui->deadWrapper->SetActive(false);
      if (ui->iconChamp) ui->iconChamp->SetColor({1, 1, 1, 1});
      health();
    };
  }
  if (Rage* r = c->GetRage()) r->OnRageChanged += rage;
  c->OnDead += [actor, ui] {
    if (actor && actor->statusEffectHandler) actor->statusEffectHandler->ClearEffects();
    if (ui && ui->deadWrapper) ui->deadWrapper->SetActive(true);
  };
  // Draws the starting values, since the callbacks above run only on later changes.
  health();
  rage();
  atkDef();
  return true;
}

void MainPanel::ShowRageSkillActive(CharacterName characterName) {
  if (RageSkillActiveUI* banner = skillActiveUI.get()) banner->RageSkillActive(characterName);
}

engine::Vector3 MainPanel::GetLocalPosition(engine::Vector3 worldPos) const {
  // With no container there is no local space to convert to, so the world position comes back
  // unchanged.
  if (!UIVFXContainer) return worldPos;
  engine::Vector2 local{};
  UIVFXContainer->ScreenPointToLocalPoint(engine::RectTransformUtility::WorldToScreenPoint(worldPos), local);
  return {local.x, local.y, 0};
}

// Returns true only if the coin with the final index was made, because its landing closes the
// burst. With 25 coins that is index 24; if that one fails, the result is false even when others
// are flying.
bool MainPanel::ExplodeCoins() {
  engine::GameObject* prefab = engine::Templates::Has(coinVFXPrefab) ? engine::Templates::Get(coinVFXPrefab) : nullptr;
  if (prefab == nullptr || !UIVFXContainer || coinCount <= 0) return false;
  bool lastMade = false;
  // Converted to the container's space because the coins are its children and are moved by local
  // position.
  const engine::Vector3 target = coinText ? GetLocalPosition(coinText->transform().position()) : engine::Vector3{};
  engine::Ref<MainPanel> self(this);
  for (int i = 0; i < coinCount; ++i) {
    engine::GameObject* coin = engine::Instantiate(prefab, UIVFXContainer.get());
    if (coin == nullptr) continue;
    const bool last = i == coinCount - 1;
    lastMade = lastMade || last;
    const float angle = engine::Random::Range(0.0f, 6.2831853f);
    // The square root spreads coins evenly over the disc instead of crowding the centre. With
    // radius 240, a draw of 0.25 gives 120, so a quarter of the coins fall in the inner
    // half-radius, which is a quarter of the area.
    const float radius = explosionRadius * std::sqrt(engine::Random::Range(0.0f, 1.0f));
    const engine::Vector3 burst{radius * std::cos(angle), radius * std::sin(angle), 0};
    engine::Ref<engine::GameObject> coinRef(coin);
    // Each coin bursts outward for 0.2 to 0.4 seconds and then flies 0.8 seconds to the counter,
    // landing 1.0 to 1.2 seconds after its start.
    engine::Sequence::Create()
        .Append(engine::Tweens::LocalMove(coin->transform(), burst, engine::Random::Range(0.2f, 0.4f)))
        .Append(engine::Tweens::LocalMove(coin->transform(), target, 0.8f).SetEase(engine::Ease::InQuad))
        .SetUpdate(true)
        .SetTarget(coin->transform())
        .OnComplete([self, coinRef, last] {
          if (coinRef) engine::Object::Destroy(coinRef.get());
          if (self) self->CoinLanded(last);
        });
  }
  return lastMade;
}

void MainPanel::CoinLanded(bool lastOfBurst) {
  if (coinImage) {
    engine::Transform& t = coinImage->transform();
    // Coins land in quick succession, so the earlier punch is ended and the scale reset before a
    // new one; otherwise the icon could drift in size.
    engine::Tween::KillAll(t);
    t.SetLocalScale({1, 1, 1});
    engine::Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.1f, 5, 0.5f).SetUpdate(true);
  }
  if (!lastOfBurst) return;
  // With two bursts under way the count drops from 2 to 1 and the counter stays; the second
  // burst's last coin brings it to 0 and the counter slides out.
  if (--coinExplodeCount > 0) return;
  // Stops the count going negative when a burst lands without having been counted, as after a
  // direct ExplodeCoins call.
  coinExplodeCount = 0;
  if (!coinCounterRect) return;
  moveCoinCounter.Kill();
  moveCoinCounter = engine::Tweens::AnchorPosX(*coinCounterRect, kCounterHiddenX, 0.6f)
                        .SetDelay(0.4f)
                        .SetEase(engine::Ease::InQuad)
                        .SetUpdate(true);
}

void MainPanel::UpdateCoinUISequence() {
  // Each increment needs one matching CoinLanded(true), or the counter stays on screen.
  ++coinExplodeCount;
  if (coinCounterRect) {
    moveCoinCounter.Kill();
    moveCoinCounter = engine::Tweens::AnchorPosX(*coinCounterRect, kCounterShownX, 0.2f).SetUpdate(true);
  }
  RunCoinCounter();
}

void MainPanel::ExplodeCoinsVFX() {
  const bool flying = ExplodeCoins();
  // Has to precede the CoinLanded call below. The other way round, the count would still be 0 on
  // landing, then rise to 1 with nothing left to lower it.
  UpdateCoinUISequence();
  // No coin to land (no template or container): the burst counts as landed at once, so the counter slides back.
  if (!flying) CoinLanded(true);
}

void MainPanel::RunCoinCounter() {
  if (!coinText) return;
  CollectedResourceManager* collected = CollectedResourceManager::GetInstance();
  const int to = collected ? collected->CollectedCoin() : 0;
  engine::Tween::KillAll(*coinText);
  // The one-second delay lets the first coins arrive before the number climbs.
  engine::Tweens::Counter(*coinText, _shownCoins, to, 0.2f).SetDelay(1.0f);
  // Stored at once, before the text has caught up: after a count from 100 to 130, a further gain
  // to 150 counts from 130 even if the first was cut short.
  _shownCoins = to;
}

}  // namespace OrvaneTeam
