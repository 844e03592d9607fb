#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "combat/Stats/Stats.h"
#include "journey/Prototypes/CardsManager.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class ActorController;
class MobStats;

enum class CardsGrades { NORMAL = 0, RARE = 1, EPIC = 2, LEGENDARY = 3, MYTHIC = 4 };

// The card-battle prototype's card widget: tinted by grade, revealed, picked and discarded with tweens; its
// kinds play their routine on prototype enemies. Nothing in the game plays a card.
class BaseSkillCard : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> skillButton;
  CardsList cardID = CardsList::NORMAL_PUNCH;
  bool available = false;
  engine::Ref<engine::GameObject> cardCover;
  engine::Ref<engine::AudioSource> audioSource;
  std::string spawnSound, highlightSound, clickSound, revealSound;
  engine::Ref<engine::Transform> graveyard;
  engine::Ref<engine::GameObject> details;
  CardsGrades cardsGrades = CardsGrades::NORMAL;
  engine::Color normalColor{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Color rareColor{0.0f, 0.0f, 1.0f, 1.0f};
  engine::Color epicColor{0.0f, 1.0f, 1.0f, 1.0f};
  engine::Color legendColor{1.0f, 0.84313726f, 0.0f, 1.0f};
  engine::Color mythicColor{1.0f, 0.0f, 1.0f, 1.0f};
  std::string cardLongDescription;
  bool canHighlight = false;

  // The broadcast every card of a hand listens to: the card that was clicked. (The journey-event hub carries
  // no such callback yet; the prototype keeps its own.)
  static engine::Event<BaseSkillCard*>& onBroadcastCard();

  void Start() override;
  void OnDestroy() override;
  void Reset();

  virtual void OnPointerEnter();
  virtual void OnPointerExit();
  virtual void OnSpawned(int index);
  virtual void PlaySpawnedAudio();
  virtual void RevealCard();
  virtual void SetCard(BaseSkillCard* card);
  virtual void OnButtonClick();
  // The card's play routine on `targets`, run on the card; the base waits a frame and deactivates the card.
  virtual engine::Routine ExecuteSkill(ActorController* character, std::vector<engine::Ref<MobStats>> targets);

  engine::Color GradeColor() const;
  // Whether a hit of this card is critical: a uniform draw below the character's final critical chance.
  static bool RollCritical(const ActorController& character);

 protected:
  void PlaySound(const std::string& clip);
  static void PlayAnim(ActorController* character, const char* name);
  // Drops the targets that are gone or dead.
  static void RemoveDead(std::vector<engine::Ref<MobStats>>& targets);
  // The final attack, times the critical multiplier (truncated) on a critical hit.
  static int AttackDamage(const ActorController& character);
  // Turns the card face down (scale X to 0, cover on, back to 1), then calls `then`.
  void FlipDown(std::function<void()> then);

 private:
  engine::Event<BaseSkillCard*>::Handle _broadcastHandle{};
};

}  // namespace OrvaneTeam
