/*
 * Turns raid boss health into a bar fraction and its label, prints floats compactly, and moves
 * renderers to a layer.
 */
#include "guild/Raid/GuildRaidFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "foundation/Utils/DecimalText.h"

namespace OrvaneTeam {

// Health 1234.7 of 5000 gives 1234 / 5000 = 0.2468, while the label still starts with 1234.7: only
// the fraction uses the truncated, non-negative value.
GuildRaidFormat::HealthBar GuildRaidFormat::Health(float health, float maxHp) {
  HealthBar bar;
  // A boss configured without maximum health shows an empty bar rather than dividing by zero.
  if (maxHp > 0.0f) bar.value = std::trunc(std::max(0.0f, health)) / maxHp;
  bar.text = Number(health) + "/" + Number(maxHp) + "(" + DecimalText::Trimmed(bar.value * 100.0, 2) + "%)";
  return bar;
}

std::string GuildRaidFormat::Number(float value) {
  // Seven significant digits are kept: 2500 prints as "2500" and 0.5 as "0.5".
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

void GuildRaidFormat::SetRendererLayer(engine::GameObject& root, int layer) {
  for (engine::Renderer* renderer : root.GetComponentsInChildren<engine::Renderer>(true))
    renderer->gameObject().SetLayer(layer);
}

}  // namespace OrvaneTeam
