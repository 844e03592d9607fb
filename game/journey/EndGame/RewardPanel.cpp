/*
 * Reveals the rewards of an event and then lets the player leave. OnEnable hides Back,
 * GenerateRewards builds a transparent box per reward and starts PlayRewardSequence, and that
 * shows Back after the last fade. Enabling the panel must therefore be followed by
 * GenerateRewards, even with an empty list, or Back stays hidden.
 */
#include "journey/EndGame/RewardPanel.h"

#include "engine/animation/Animator.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "journey/EndGame/RewardBox.h"
#include "journey/EndGame/RunEndPopup.h"
#include "journey/SkillChoice/ChoicePanels.h"
#include "journey/SkillChoice/SkillCard.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

RewardPanel* RewardPanel::Open() {
  if (HUDSystem::Existing() == nullptr || !engine::Templates::Has(kTemplateKey)) return nullptr;
  return ShowChoicePanel<RewardPanel>(kTemplateKey);
}

void RewardPanel::OnEnable() {
  Panel::OnEnable();
  if (skeletonGraphic) skeletonGraphic->Play(kBannerAnimation);
  if (backBtn) backBtn->gameObject().SetActive(false);
}

void RewardPanel::Start() {
  Panel::Start();
  // The handler tests this reference on each click, so a click after the panel is gone does
  // nothing.
  engine::Ref<RewardPanel> self(this);
  if (backBtn)
    backBtn->onClick().AddListener([self] {
      if (self) self->OnBack();
    });
}

void RewardPanel::GenerateRewards(const std::vector<Reward>& rewards) {
  // Boxes of an earlier call are only hidden. New ones are made for this call and join them in
  // rewardPool, while cgList holds just the current ones.
  cgList.clear();
  for (auto& box : rewardPool)
    if (box) box->gameObject().SetActive(false);
  engine::GameObject* prefab = RewardPrefab.empty() ? nullptr : engine::Templates::Get(RewardPrefab);
  for (const auto& [type, amount, card] : rewards) {
    engine::GameObject* made = prefab ? engine::Instantiate(prefab, contain.get()) : nullptr;
    RewardBox* box = made ? made->GetComponent<RewardBox>() : nullptr;
    if (box == nullptr) {
      engine::Debug::LogError("Reward box template missing: " + RewardPrefab);
      continue;
    }
    rewardPool.emplace_back(box);
    box->SetupReward(type, amount, card.get());
    auto* group = made->GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = made->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    cgList.emplace_back(group);
  }
  _revealDone = false;
  // The sequence receives its own copy of cgList, so clearing the member in a later call does not
  // disturb a fade under way.
  engine::Forget(PlayRewardSequence(cgList).BindTo(*this));
}

engine::Task<void> RewardPanel::PlayRewardSequence(std::vector<engine::Ref<engine::CanvasGroup>> groups) {
  // Unscaled frame time is added up, so the half second also passes while the game is paused.
  for (float t = 0; t < kRevealWait;) {
    co_await engine::NextFrameAsync();
    t += engine::Time::unscaledDeltaTime();
  }
  co_await RunEndPopup::FadeInTurn(std::move(groups), kFadeSeconds);
  if (backBtn) backBtn->gameObject().SetActive(true);
  _revealDone = true;
}

void RewardPanel::OnBack() {
  // The handler may remove itself: run a copy.
  if (auto close = onClose) close();
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<RewardPanel>();
}

void RewardPanel::DestroyAllChildren() {
  if (!contain) return;
  // The children are gathered first, because destroying them during the walk could change the list
  // being walked.
  std::vector<engine::GameObject*> children;
  for (engine::Transform* child : contain->children()) children.push_back(&child->gameObject());
  for (engine::GameObject* child : children) engine::Object::Destroy(child);
}

}  // namespace OrvaneTeam
