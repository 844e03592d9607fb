/*
 * Takes a finished run from its popup to the home scene for both outcomes. ReportEnd sends the
 * result in attempts that can outlive the popup, waits on a shared answer cell and sets
 * _reportSettled once there is an outcome. GenerateRewards sizes the row, fills the entries and
 * starts the reveal, which ends by setting _revealDone. Leaving takes three steps in order:
 * BeginHome, the derived class's saving, then CloseScene.
 */
#include "journey/EndGame/RunEndPopup.h"

#include "engine/animation/Animator.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/time/Task.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "backend/Api/ApiExt.h"
#include "backend/Endpoints/JourneyBackendApi.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/SceneManager/SceneNames.h"
#include "foundation/UpdateTime/UpdateTimeExt.h"
#include "journey/EndGame/LosingPopup.h"
#include "journey/EndGame/RewardEndGameUI.h"
#include "journey/EndGame/WinningPopup.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/Sound/SoundManager.h"

namespace OrvaneTeam {

void RunEndPopup::PlayBanner(const char* animation) {
  if (skeletonGraphic) skeletonGraphic->Play(animation);
}
namespace {

// One attempt of the end report, bound to nothing a scene load takes away: the answer writes the journey level,
// and the save follows it because Home may already have saved before it.
engine::Task<void> SendEndReport(BattleMode mode, DungeonType dungeonType, bool isWin,
                                 std::shared_ptr<std::optional<int>> code) {
  // The waiting popup may be destroyed during this call; the shared pointer keeps the answer cell
  // alive until it has been written.
  const int answer = co_await JourneyBackendApi::ReportEndJourney(mode, dungeonType, isWin);
  if (ApiExt::IsSuccessCode(answer)) PlayerData::SaveData();
  *code = answer;
}

// P must be a RunEndPopup with a kTemplateKey, which is registered as a panel source before the
// panel is shown.
template <class P>
RunEndPopup* Open() {
  HUDSystem* hud = HUDSystem::Existing();
  if (hud == nullptr || RunEndPopup::AnyShowing()) return nullptr;
  hud->AddPanelSource(P::kTemplateKey);
  return hud->Show<P>(ShowType::KeepCurrent, true);
}

}  // namespace

bool RunEndPopup::AnyShowing() {
  HUDSystem* hud = HUDSystem::Existing();
  return hud != nullptr && (hud->GetActivePanel<WinningPopup>() != nullptr || hud->GetActivePanel<LosingPopup>() != nullptr);
}

RunEndPopup* RunEndPopup::OpenVictory() { return Open<WinningPopup>(); }
RunEndPopup* RunEndPopup::OpenDefeat() { return Open<LosingPopup>(); }

void RunEndPopup::SetStatus(const std::string& text) {
  if (txtReportStatus) txtReportStatus->SetText(text);
}

// Sent again only when no answer arrived: the server answers a repeat of the same end as it answered the first,
// so a retry after a lost answer is safe; a refusal is an answer and is not sent again. Each attempt runs on its
// own, so an answer that comes after Home was tapped (the popup gone with its scene) still lands and is saved.
engine::Task<bool> RunEndPopup::ReportEnd(BattleMode mode, DungeonType dungeonType, bool isWin) {
  for (int attempt = 1; attempt <= kReportAttempts; ++attempt) {
    // Each attempt gets a new, empty cell, so the wait below lasts until this very attempt has
    // answered.
    auto answer = std::make_shared<std::optional<int>>();
    engine::Forget(SendEndReport(mode, dungeonType, isWin, answer));
    co_await engine::WaitUntilAsync([answer] { return answer->has_value(); });
    const int code = **answer;
    if (ApiExt::IsSuccessCode(code)) {
      SetStatus("");
      _reportSettled = true;
      co_return true;
    }
    // A 0 here means that no answer arrived, which is the one outcome worth another attempt; any
    // other code is a refusal.
    if (code != 0) {
      SetStatus("The server did not accept the end of the run. Your collected resources are kept.");
      engine::Debug::LogWarning("End of the run refused with code " + std::to_string(code));
      _reportSettled = true;
      co_return false;
    }
    // Leaves before the text and the pause: three attempts have two pauses of 2 seconds between
    // them, announced as (2/3) and (3/3).
    if (attempt == kReportAttempts) break;
    SetStatus("Could not reach the server, retrying (" + std::to_string(attempt + 1) + "/" +
              std::to_string(kReportAttempts) + ")...");
    // Real time: the victory popup keeps the game paused while it waits.
    co_await engine::Delay(kReportRetryMs, true);
  }
  SetStatus("The server did not answer. Your collected resources are kept.");
  engine::Debug::LogWarning("End of the run not reported after " + std::to_string(kReportAttempts) + " attempts");
  _reportSettled = true;
  co_return false;
}

bool RunEndPopup::BeginHome() {
  // The flag is not cleared again, so a second tap can neither raise the play count nor load the
  // scene twice.
  if (_leaving) return false;
  _leaving = true;
  UpdateTimeExt::PauseGame(false);
  if (SoundManager* sound = SoundManager::GetInstance()) sound->StopMusicFade(0.5f);
  if (auto& state = PlayerData::storageData) {
    // Only the initial 0 is raised to 1; a state that has moved on is kept.
    if (state->StateLockSquad == 0) state->StateLockSquad = 1;
    state->numberPlayGame += 1;
    // Tested after the increment, so it applies when the count goes from 1 to 2, at the end of the
    // second counted run, and not on later ones.
    if (state->numberPlayGame == 2) state->StateLockTalent = 1;
  }
  return true;
}

void RunEndPopup::CloseScene(int scene, float time) {
  if (HUDSystem* hud = HUDSystem::Existing()) hud->StartRoutine(hud->OpenAnim(false));
  auto load = [](int index, float seconds) -> engine::Task<void> {
    // The time is given in seconds and Delay takes milliseconds, so 1 becomes 1000.
    co_await engine::Delay(static_cast<int>(seconds * 1000.0f));
    // For home the index is only a marker: the scene is loaded by its name, others by their index.
    if (index == kHomeSceneIndex) {
      engine::SceneManager::LoadScene(SceneNames::Home);
    } else {
      engine::SceneManager::LoadScene(index);
    }
  };
  // Not bound to the popup, so the load still happens if the popup goes away during the delay. The
  // lambda captures nothing and its arguments are copied, so it does not depend on this call's
  // locals.
  engine::Forget(load(scene, time));
}

void RunEndPopup::GenerateRewards(const std::vector<ServerItem>& rewards) {
  const auto n = static_cast<float>(rewards.size());
  if (auto* rect = contain ? contain->gameObject().GetComponent<engine::RectTransform>() : nullptr) {
    const engine::Vector2 size = rect->sizeDelta();
    // n entries need n widths and n - 1 gaps: at 160 and 20, three entries take 480 + 40 = 520. No
    // entries would give -20, which is raised to 0.
    rect->SetSizeDelta({std::max(0.0f, entryWidth * n + layoutSpacing * (n - 1)), size.y});
  }
  cgList.clear();
  // The whole pool is hidden first, so entries beyond the new count do not show old rewards.
  for (auto& entry : rewardPool) {
    if (entry) entry->gameObject().SetActive(false);
  }
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    // Pool position i serves reward i; an entry that no longer exists is made anew and put back at
    // the same position.
    RewardEndGameUI* entry = i < rewardPool.size() ? rewardPool[i].get() : nullptr;
    if (entry != nullptr) {
      entry->gameObject().SetActive(true);
    } else {
      engine::GameObject* made = engine::Instantiate(engine::Templates::Get(RewardPrefab), contain.get());
      entry = made ? made->GetComponent<RewardEndGameUI>() : nullptr;
      if (entry == nullptr) {
        engine::Debug::LogError("Reward entry template missing: " + RewardPrefab);
        continue;
      }
      if (i < rewardPool.size()) {
        rewardPool[i] = entry;
      } else {
        rewardPool.emplace_back(entry);
      }
    }
    entry->SetupReward(rewards[i]);
    auto* group = entry->gameObject().GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = entry->gameObject().AddComponent<engine::CanvasGroup>();
    // Invisible until FadeInTurn reaches it; a reused entry still has the alpha of its last
    // reveal.
    group->SetAlpha(0);
    cgList.emplace_back(group);
  }
  // Cleared before the new sequence starts, so RevealDone does not answer for an earlier reveal.
  // With no rewards the sequence has nothing to fade and sets it again at once.
  _revealDone = false;
  engine::Forget(PlayRewardSequence(cgList).BindTo(*this));
}

engine::Task<void> RunEndPopup::FadeInTurn(std::vector<engine::Ref<engine::CanvasGroup>> groups, float seconds) {
  for (auto& group : groups) {
    if (!group) continue;
    group->SetAlpha(0.5f);
    // The group is tested again around each wait, as it may be destroyed between frames; the loop
    // then goes on with the next one.
    for (float t = 0; t < seconds && group;) {
      co_await engine::NextFrameAsync();
      t += engine::Time::unscaledDeltaTime();
      // Over 0.5 seconds, t = 0.25 gives an alpha of 0.75; the min keeps a long last frame from
      // going past 1.
      if (group) group->SetAlpha(0.5f + 0.5f * std::min(1.0f, t / seconds));
    }
  }
}

engine::Task<void> RunEndPopup::PlayRewardSequence(std::vector<engine::Ref<engine::CanvasGroup>> groups) {
  // The fades run in turn, so three entries take about 1.5 seconds.
  co_await FadeInTurn(std::move(groups), 0.5f);
  _revealDone = true;
}

}  // namespace OrvaneTeam
