#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class StatusEffectUI;

// One hero's status card on the battle HUD: portrait, class and rarity frame, health with a shield overlay,
// rage, attack and defence, status-effect icons and a dead overlay.
class NotifChampUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> iconChamp, iconClass, iconRarityFrame;
  engine::Ref<engine::GameObject> deadWrapper;
  engine::Ref<engine::Image> shieldFillBack, healFill, rageFill;
  engine::Ref<engine::Text> healTxt, Atktxt, DefTxt;
  engine::Ref<StatusEffectUI> statusEffectUI;
  engine::Tween tween1, tween2, tween3;
  int _currentDef = 0;
  int _currentATK = 0;

  void UpdateHealth(float currentHealth, float maxHealth, float shield);
  void UpdateShield(float currentHealth, int maxHealth, int shield) {
    UpdateHealth(currentHealth, static_cast<float>(maxHealth), static_cast<float>(shield));
  }
  void UpdateRage(float currentRage, int maxRage);
  void UpdateAtkDef(int atk, int def);

  // The health and shield overlay fills for health h of maximum m with shield s.
  struct Fills {
    float health = 0;
    float shield = 0;
  };
  static Fills HealthFills(float h, float m, float s);

 private:
  static void Punch(engine::Text& text, engine::Tween& running);
};

}  // namespace OrvaneTeam
