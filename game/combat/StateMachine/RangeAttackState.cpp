/*
 * Fires bullets on animation events. Initialisation starts loading the bullet template, entry
 * starts the throw clip, and its events first show the held bullet and then fire. A shot uses the
 * pool directly once the template is there, and otherwise goes through an asynchronous load; both
 * paths end in Launch(), which places the bullet and gives it target, damage and shooter.
 */
#include "combat/StateMachine/RangeAttackState.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/SkillActive.h"
#include "combat/Animation/ActorAnimator.h"
#include "combat/Bullet/IBullet.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "foundation/Loaders/DataLoader.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace OrvaneTeam {

void RangeAttackState::Initialize() {
  if (bulletAddress.empty()) return;
  engine::Ref<RangeAttackState> self(this);
  // The reference and key are parameters, not captures: a coroutine keeps its parameters in its
  // own frame, while captures would end with the temporary lambda.
  engine::Forget([](engine::Ref<RangeAttackState> state, std::string key) -> engine::Task<void> {
    auto loaded = co_await DataLoader::LoadAssetAsync<engine::GameObject>(key);
    if (loaded.IsSuccess())
      if (RangeAttackState* s = state.get()) s->_bulletTemplate = loaded.ResultData;
  }(self, bulletAddress));
}

void RangeAttackState::AddListenerTriggerEvent() {
  if (ActorController* owner = Player())
    if (ActorAnimator* animator = owner->Animator.get()) animator->AddTrigger(this);
}

void RangeAttackState::Enter() {
  // The base entry computes `speed` before the clip is started with it below.
  AttackState::Enter();
  ActorController* owner = Player();
  if (!owner) return;
  if (SkillActive* slot = owner->GetSkillActive()) slot->StartCoolDown();
  AddListenerTriggerEvent();
  if (ActorAnimator* animator = owner->Animator.get()) animator->PlayAnimation(_animName, speed);
}

void RangeAttackState::LogicUpdate() {
  AttackState::LogicUpdate();
  CheckSkillsAndFace();
}

void RangeAttackState::Exit() {
  if (ActorController* owner = Player())
    if (ActorAnimator* animator = owner->Animator.get()) animator->RemoveTrigger(this);
  // Leaving between the two events would otherwise keep the held bullet visible.
  ShowPlaceHold(false);
}

void RangeAttackState::GetAnimationLength() {
  if (ActorController* owner = Player())
    if (ActorAnimator* animator = owner->Animator.get()) clipLength = animator->GetAnimDurationLength(clipName);
}

void RangeAttackState::OnAnimEvent(const std::string& evtName) {
  if (evtName == eventKeyActivePlaceHold) {
    if (bulletPlaceHold) ShowPlaceHold(true);
    return;
  }
  if (evtName != eventKey) return;
  ActorController* owner = Player();
  ActorController* target = owner ? owner->Target.get() : nullptr;
  // A target that died during the throw gets no shot, and the held bullet then stays shown until a
  // later shot or the exit.
  if (target && target->FinalStats().health > 0) Fire();
}

void RangeAttackState::Fire() {
  ShowPlaceHold(false);
  TriggerAttack();
  CaculatorTime();
  if (engine::GameObject* prototype = _bulletTemplate.get()) {
    ObjectPoolExt::CreatePool(prototype, 1);
    engine::GameObject* bullet = nullptr;
    if (ObjectPoolExt::Use(prototype, bullet)) Launch(bullet);
    return;
  }
  // Reached while the template is still loading, or when its load did not succeed.
  engine::Forget(FireAsync(engine::Ref<RangeAttackState>(this)));
}

engine::Task<void> RangeAttackState::FireAsync(engine::Ref<RangeAttackState> self) {
  try {
    std::string key = self ? self->bulletAddress : std::string();
    engine::GameObject* bullet = co_await DataLoader::LoadAndUseAssetAsync(key);
    // The state may be destroyed during the wait, so the reference is resolved again before use.
    if (RangeAttackState* state = self.get()) state->Launch(bullet);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("RangeAttackState | Fire ") + e.what());
  }
}

void RangeAttackState::Launch(engine::GameObject* bullet) {
  engine::Transform* from = firePosition.get();
  ActorController* owner = Player();
  if (!bullet || !from || !owner) return;
  bullet->transform().SetPosition(from->position());
  // Target and attack are read at launch, so after an awaited load they can differ from those at
  // the animation event.
  if (IBullet* shot = bullet->GetComponent<IBullet>())
    shot->OnFire(owner->Target.get(), static_cast<float>(owner->FinalStats().attack), owner);
}

void RangeAttackState::ShowPlaceHold(bool visible) {
  if (engine::Transform* hold = bulletPlaceHold.get()) hold->gameObject().SetActive(visible);
}

}  // namespace OrvaneTeam
