/*
 * Runs a skill card from its reveal through the click to the graveyard, and gives derived cards
 * helpers for sound, animation and damage. Start subscribes each card to one shared event, and
 * RevealCard makes it clickable. A click broadcasts the card, and SetCard then runs on every
 * subscribed card: the chosen one is shown at the centre, the others are turned over and put away.
 * The flags available and canHighlight gate clicks and hover, and stay off while cards are moving.
 */
#include "combat/CardBattle/BaseSkillCard.h"

#include "combat/Actor/ActorController.h"
#include "combat/Animation/ActorAnimator.h"
#include "combat/CardBattle/MobStats.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace OrvaneTeam {

namespace {

// A function-local static is built on first use, so the event exists whichever static initialiser
// asks for it first.
engine::Event<BaseSkillCard*>& Broadcast() {
  static engine::Event<BaseSkillCard*> event;
  return event;
}

// Swapping in an empty event drops the handlers of cards that subscribed before the reset.
engine::StaticResetHook resetHook{[] { Broadcast() = engine::Event<BaseSkillCard*>(); }};

}  // namespace

engine::Event<BaseSkillCard*>& BaseSkillCard::onBroadcastCard() { return Broadcast(); }

void BaseSkillCard::Start() {
  // The handle is kept for OnDestroy. Without that removal the event would go on calling a
  // destroyed card. A card that is only deactivated stays subscribed.
  _broadcastHandle = onBroadcastCard().Add(engine::Delegate<BaseSkillCard*>(this, &BaseSkillCard::SetCard));
  if (engine::Button* button = skillButton.get())
    button->onClick().AddListener(engine::Delegate<>(this, &BaseSkillCard::OnButtonClick));
  if (engine::AudioSource* source = audioSource.get()) {
    source->SetLoop(false);
    source->SetPlayOnAwake(false);
  }
  if (engine::GameObject* view = details.get()) view->SetActive(false);
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetColor(GradeColor());
}

void BaseSkillCard::OnDestroy() { onBroadcastCard().Remove(_broadcastHandle); }

void BaseSkillCard::Reset() {
  normalColor = {0.5f, 0.5f, 0.5f, 1.0f};
  rareColor = {0.0f, 0.0f, 1.0f, 1.0f};
  epicColor = {0.0f, 1.0f, 1.0f, 1.0f};
  // Channels run from 0 to 1: green 215 of 255 is 0.84313726, which makes gold.
  legendColor = {1.0f, 0.84313726f, 0.0f, 1.0f};
  mythicColor = {1.0f, 0.0f, 1.0f, 1.0f};
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetColor(GradeColor());
}

engine::Color BaseSkillCard::GradeColor() const {
  switch (cardsGrades) {
    case CardsGrades::RARE: return rareColor;
    case CardsGrades::EPIC: return epicColor;
    case CardsGrades::LEGENDARY: return legendColor;
    case CardsGrades::MYTHIC: return mythicColor;
    default: return normalColor;
  }
}

bool BaseSkillCard::RollCritical(const ActorController& character) {
  // critChance is a fraction, not a percentage: 0.25 means about one critical in four.
  return engine::Random::value() < character.FinalStats().critChance;
}

void BaseSkillCard::PlaySound(const std::string& clip) {
  engine::AudioSource* source = audioSource.get();
  if (!source || clip.empty()) return;
  if (auto sound = engine::AudioClipLibrary::Get(clip)) source->PlayOneShot(sound);
}

void BaseSkillCard::PlayAnim(ActorController* character, const char* name) {
  if (ActorAnimator* animator = character ? character->Animator.get() : nullptr) animator->PlayAnimation(name, 1.0f);
}

void BaseSkillCard::RemoveDead(std::vector<engine::Ref<MobStats>>& targets) {
  // The empty reference is tested first, so IsDead is not called on a mob that no longer exists.
  std::erase_if(targets, [](const engine::Ref<MobStats>& t) { return !t || t->IsDead(); });
}

// Rolls anew on each call, so call it once per hit and keep the result. Attack 15 with a critical
// multiplier of 1.5 gives 22.5, returned as 22.
int BaseSkillCard::AttackDamage(const ActorController& character) {
  const Stats& final = character.FinalStats();
  if (!RollCritical(character)) return final.attack;
  return static_cast<int>(static_cast<float>(final.attack) * final.critMultipleDamage);
}

void BaseSkillCard::OnPointerEnter() {
  if (!canHighlight) return;
  if (engine::GameObject* view = details.get()) view->SetActive(true);
  PlaySound(highlightSound);
  // The goal is relative to the present height: a card at y 40 rises to 50, and from there
  // OnPointerExit takes it back to 40.
  engine::Tweens::LocalMoveY(transform(), transform().localPosition().y + 10.0f, 0.25f).SetEase(engine::Ease::InOutCubic);
}

void BaseSkillCard::OnPointerExit() {
  // Hidden even when highlighting is off, because a click clears canHighlight while the pointer is
  // still over the card.
  if (engine::GameObject* view = details.get()) view->SetActive(false);
  if (canHighlight)
    engine::Tweens::LocalMoveY(transform(), transform().localPosition().y - 10.0f, 0.25f).SetEase(engine::Ease::InOutCubic);
}

void BaseSkillCard::OnSpawned(int index) {
  // Staggers the sounds of a dealt hand: index 0 has no delay, index 3 waits 1.5 s.
  Invoke("PlaySpawnedAudio", [this] { PlaySpawnedAudio(); }, static_cast<float>(index) * 0.5f);
}

void BaseSkillCard::PlaySpawnedAudio() { PlaySound(spawnSound); }

void BaseSkillCard::RevealCard() {
  PlaySound(revealSound);
  engine::Ref<BaseSkillCard> self(this);
  // Narrows the card to zero width, removes the cover while nothing can be seen, then widens it
  // again. The card becomes clickable only after both halves, 1 s in all. The callbacks hold a Ref
  // because the card may be destroyed during a tween.
  engine::Tweens::Scale(transform(), engine::Vector3{0, 1, 1}, 0.5f).SetEase(engine::Ease::InOutCubic).OnComplete([self] {
    BaseSkillCard* card = self.get();
    if (!card) return;
    if (engine::GameObject* cover = card->cardCover.get()) cover->SetActive(false);
    engine::Tweens::Scale(card->transform(), engine::Vector3{1, 1, 1}, 0.5f).SetEase(engine::Ease::InOutCubic).OnComplete([self] {
      if (BaseSkillCard* c = self.get()) c->available = c->canHighlight = true;
    });
  });
}

void BaseSkillCard::OnButtonClick() {
  if (!available) return;
  // The broadcast also reaches this card, so its own SetCard starts the animation.
  onBroadcastCard().Invoke(this);
  available = canHighlight = false;
  PlaySound(clickSound);
  // Last among its siblings, the card is drawn over the others on its way to the centre.
  transform().SetAsLastSibling();
}

// The reveal in reverse: the cover returns at zero width, and then runs after both halves, 1 s in
// all. If the card is destroyed in the first half, then is not called.
void BaseSkillCard::FlipDown(std::function<void()> then) {
  engine::Ref<BaseSkillCard> self(this);
  engine::Tweens::Scale(transform(), engine::Vector3{0, 1, 1}, 0.5f).SetEase(engine::Ease::InOutCubic).OnComplete([self, then] {
    BaseSkillCard* card = self.get();
    if (!card) return;
    if (engine::GameObject* cover = card->cardCover.get()) cover->SetActive(true);
    engine::Tweens::Scale(card->transform(), engine::Vector3{1, 1, 1}, 0.5f).SetEase(engine::Ease::InOutCubic).OnComplete(then);
  });
}

void BaseSkillCard::SetCard(BaseSkillCard* card) {
  available = canHighlight = false;
  engine::Ref<BaseSkillCard> self(this);
  // Shared last move of both branches, 1 s long. Without a graveyard the card goes to the local
  // origin.
  const auto toGraveyard = [self](bool deactivate) {
    BaseSkillCard* c = self.get();
    engine::Transform* grave = c ? c->graveyard.get() : nullptr;
    const engine::Vector3 target = grave ? grave->localPosition() : engine::Vector3{};
    if (!c) return;
    engine::Tweens::LocalMove(c->transform(), target, 1.0f).SetEase(engine::Ease::InOutCubic).OnComplete([self, deactivate] {
      if (BaseSkillCard* done = self.get(); done && deactivate) done->gameObject().SetActive(false);
    });
  };
  if (card != this) {
    // A card that was not chosen takes 2 s, flip and move, and is then switched off.
    FlipDown([toGraveyard] { toGraveyard(true); });
    return;
  }
  engine::Tweens::Scale(transform(), 1.25f, 0.25f).SetEase(engine::Ease::InOutCubic);
  // The chosen card waits 1 s while enlarged, reaches the centre at 1.5 s, is back to normal size
  // at 1.75 s, face down at 2.75 s and in the graveyard at 3.75 s. It is not deactivated here; the
  // base ExecuteSkill does that for itself.
  engine::Tweens::LocalMove(transform(), engine::Vector3{}, 0.5f)
      .SetDelay(1.0f)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, toGraveyard] {
        BaseSkillCard* c = self.get();
        if (!c) return;
        engine::Tweens::Scale(c->transform(), 1.0f, 0.25f).SetEase(engine::Ease::InOutCubic).OnComplete([self, toGraveyard] {
          if (BaseSkillCard* d = self.get()) d->FlipDown([toGraveyard] { toGraveyard(false); });
        });
      });
}

// The base version has no skill effect: it waits one frame and switches the card off. Derived
// cards put their effect here.
engine::Routine BaseSkillCard::ExecuteSkill(ActorController* /*character*/, std::vector<engine::Ref<MobStats>> /*targets*/) {
  co_await engine::NextFrame{};
  gameObject().SetActive(false);
}

}  // namespace OrvaneTeam
