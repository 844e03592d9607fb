#include "journey/Battle/MainPanel.h"

#include "engine/log/Debug.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/UpdateTime/UpdateTimeExt.h"
#include "journey/Events/EventsManager.h"
#include "journey/Events/RaidManager.h"
#include "journey/LevelSystem/LevelSystem.h"
#include "journey/RewardSystem/CollectedResourceManager.h"

namespace OrvaneTeam {

void MainPanel::Start() {
  if (NextBtn) {
    _startBtnImage = NextBtn->gameObject().GetComponent<engine::Image>();
    engine::Ref<MainPanel> self(this);
    NextBtn->onClick().AddListener([self] {
      if (self) self->OnNextBtn();
    });
  }
  UpdateTimeExt::AddHandle(this);
  SetNextButtonState(true, "Start", StartButtonState::Normal, true);
  UpdateCoinUISequence();
}

void MainPanel::OnDestroy() {
  UpdateTimeExt::RemoveHandle(this);
  SetLevelSystem(nullptr);
}

void MainPanel::OnNextBtn() {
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
  if (RaidManager* raid = raidManager.get())
    raid->MoveToNextRoom();
  else if (EventsManager* events = eventsManager.get())
    events->Move();
  SetNextButtonState(false, "Running", StartButtonState::Running, true);
}

void MainPanel::SetNextButtonState(bool interactable, const std::string& buttonText,
                                   StartButtonState startButtonState, bool isActive) {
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

void MainPanel::CheckEventForBtn(bool hasEndEvent) {
  EventsManager* events = eventsManager.get();
  const bool beforeFirstDay = events == nullptr || events->currentEventType == EventTypes::EMPTY;
  SetNextButtonState(true, beforeFirstDay ? "Start" : "Continue", StartButtonState::Normal, true);
  isEndEvent = hasEndEvent;
}

void MainPanel::OnUpdateSecond() {
  if (_buttonStartState != StartButtonState::Fighting && _buttonStartState != StartButtonState::Running) return;
  if (!nextBtnTxt) return;
  if (dotCount > 2) {
    dotCount = 0;
    nextBtnTxt->SetText(_currentStartString);
    return;
  }
  nextBtnTxt->SetText(nextBtnTxt->text() + ".");
  ++dotCount;
}

void MainPanel::SetLevelSystem(LevelSystem* ls) {
  if (levelSystem != nullptr) {
    levelSystem->OnExperienceChanged -= _expHandle;
    levelSystem->OnLevelChanged -= _levelHandle;
  }
  levelSystem = ls;
  if (ls == nullptr) return;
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
  engine::Tween::KillAll(levelTxt->transform());
  levelTxt->transform().SetLocalScale({1, 1, 1});
  engine::Tweens::Scale(levelTxt->transform(), 1.2f, 0.2f).SetLoops(2, engine::LoopType::Yoyo);
  levelTxt->SetText("Lv." + std::to_string(number + 1));
}

void MainPanel::SetEXPBarSize(float targetFill) {
  if (!fillLevel) return;
  engine::Tween::KillAll(*fillLevel);
  engine::Tweens::FillAmount(*fillLevel, targetFill, 0.5f).SetEase(engine::Ease::OutQuad);
}

void MainPanel::LevelSystem_OnExperienceChanged() {
  if (levelSystem != nullptr) SetEXPBarSize(levelSystem->GetExperienceNormalize());
}

void MainPanel::LevelSystem_OnLevelChanged() {
  if (levelSystem != nullptr) SetLevelNumber(levelSystem->GetLevelNumber());
}

void MainPanel::UpdateCoinUISequence() {
  if (!coinText) return;
  CollectedResourceManager* collected = CollectedResourceManager::GetInstance();
  coinText->SetText(std::to_string(collected ? collected->CollectedCoin() : 0));
}

}  // namespace OrvaneTeam
