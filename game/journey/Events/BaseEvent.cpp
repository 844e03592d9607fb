/*
 * Holds the day record and supplies the slide-in and the day's ending that the derived events
 * share. A day is closed by EndEventSequence, which pays the rewards before it gives control back.
 */
#include "journey/Events/BaseEvent.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/Debug.h"
#include "engine/tween/Shortcuts.h"
#include "journey/Battle/MainPanel.h"
#include "journey/Events/CustomEventSystem.h"
#include "journey/RewardSystem/RewardManager.h"
#include "journey/StoryGameUI/StorylineUI.h"

void BaseEvent::OnEnable() { auSource = GetComponent<engine::AudioSource>(); }

void BaseEvent::OnDisable() {
  if (_tween.IsActive()) _tween.Kill(false);
}

void BaseEvent::InjectData(DayConfigEntity configEntity) { _dayConfigEntity = std::move(configEntity); }

void BaseEvent::Move(std::function<void()> onMoveDone) {
  const float x = transform().localPosition().x;
  // The target is relative to where the event stands: from x = 12 it ends at 12 - 12 = 0, at
  // constant speed.
  engine::Tweens::LocalMoveX(transform(), x - kSlideDistance, kSlideSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([done = std::move(onMoveDone)] {
        if (done) done();
      });
}

void BaseEvent::EndEventSequence() {
  if (auto* rewards = OrvaneTeam::RewardManager::GetInstance())
    rewards->RewardForEvent(_dayConfigEntity.data.reward, true, "");
  else if (!_dayConfigEntity.data.reward.empty())
    engine::Debug::LogError("No reward manager in the scene: the day's rewards are not applied");
  // Asked for after the rewards, so that the check counts what they gave. The HUD button is
  // re-armed directly only when there is no story UI to handle the ending.
  if (auto* hub = OrvaneTeam::CustomEventSystem::GetInstance()) hub->CheckLevelUp();
  if (auto* story = OrvaneTeam::StorylineUI::GetInstance())
    story->HandleEndSequence();
  else if (auto* hud = OrvaneTeam::MainPanel::GetInstance())
    hud->CheckEventForBtn(true);
}
