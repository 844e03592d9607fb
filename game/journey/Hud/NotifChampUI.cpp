/*
 * Turns a hero's raw battle numbers into bar fills and texts. Health and shield share one
 * calculation, so a change to one redraws both bars. Text changes replay a short pop, with one
 * tween slot per text so that pops on different texts don't cut each other off.
 */
#include "journey/Hud/NotifChampUI.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Utils/GameUtils.h"

namespace OrvaneTeam {
namespace {
// A zero maximum (a hero not yet set up) reads as an empty bar, never a division by zero.
float Ratio(float value, float max) { return max > 0 ? value / max : 0.0f; }
}  // namespace

// With health 50 of 100 and shield 30 the fills are 0.5 and 0.8, the shield fill reaching past the
// health. With health 90 the sum of 120 exceeds 100, so health becomes 90/130, about 0.69, and the
// shield fill is full.
NotifChampUI::Fills NotifChampUI::HealthFills(float h, float m, float s) {
  if (s <= 0) return {Ratio(h, m), 0.0f};
  if (m >= h + s) {
    const float health = Ratio(h, m);
    return {health, Ratio(s, m) + health};
  }
  return {Ratio(h, m + s), 1.0f};
}

void NotifChampUI::Punch(engine::Text& text, engine::Tween& running) {
  // A pop cut off midway would leave the text enlarged, so the scale is reset before the next one
  // starts.
  running.Kill();
  text.transform().SetLocalScale({1, 1, 1});
  running = engine::Sequence::Create()
                .Append(engine::Tweens::Scale(text.transform(), 1.2f, 0.3f).SetEase(engine::Ease::OutBack))
                .Append(engine::Tweens::Scale(text.transform(), 1.0f, 0.3f).SetEase(engine::Ease::InQuad));
}

void NotifChampUI::UpdateHealth(float currentHealth, float maxHealth, float shield) {
  const Fills fills = HealthFills(currentHealth, maxHealth, shield);
  if (healFill) healFill->SetFillAmount(fills.health);
  if (shieldFillBack) shieldFillBack->SetFillAmount(fills.shield);
  if (!healTxt) return;
  Punch(*healTxt, tween1);
  healTxt->SetText(GameUtils::ToStatValue(static_cast<int>(currentHealth)) + "/" +
                   GameUtils::ToStatValue(static_cast<int>(maxHealth)));
}

void NotifChampUI::UpdateRage(float currentRage, int maxRage) {
  if (rageFill) rageFill->SetFillAmount(Ratio(currentRage, static_cast<float>(maxRage)));
}

void NotifChampUI::UpdateAtkDef(int atk, int def) {
  // A stored 0 counts as not yet shown, so the first real value appears without a pop.
  if (Atktxt && _currentATK != 0 && atk != _currentATK) Punch(*Atktxt, tween2);
  if (DefTxt && _currentDef != 0 && def != _currentDef) Punch(*DefTxt, tween3);
  _currentDef = def;
  _currentATK = atk;
  if (Atktxt) Atktxt->SetText(GameUtils::ToStatValue(atk));
  if (DefTxt) DefTxt->SetText(GameUtils::ToStatValue(def));
}

}  // namespace OrvaneTeam
