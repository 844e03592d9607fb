/*
 * Draws chest rewards by weight and looks up guild packs. A draw first picks a rate entry and
 * then, if that entry has sub-rates, repeats the same pick among them; the chosen level supplies
 * both key and value.
 */
#include "foundation/Config/ChestConfig.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Random.h"

namespace OrvaneTeam {

// With weights 2, 0, 3 and r = 2.5, the first entry leaves 0.5, the second is skipped, and the
// third covers the rest, giving index 2.
int ChestConfig::ElementWithWeight(const std::vector<float>& weights, float r) {
  int lastPositive = -1;
  for (size_t i = 0; i < weights.size(); ++i) {
    const float w = weights[i];
    // Written as a negation so that NaN is skipped too.
    if (!(w > 0.0f)) continue;
    lastPositive = static_cast<int>(i);
    if (r <= w) return lastPositive;
    r -= w;
  }
  // Rounding left r above the last weight: the last pickable entry.
  return lastPositive;
}

int ChestConfig::RandomElementWithWeight(const std::vector<float>& weights) {
  float total = 0.0f;
  for (const float w : weights)
    if (w > 0.0f) total += w;
  // Without a positive weight there is no range to draw from.
  if (!(total > 0.0f)) return -1;
  return ElementWithWeight(weights, engine::Random::Range(0.0f, total));
}

std::optional<std::pair<ChestKey, float>> ChestConfig::GetRandomReward() const {
  std::vector<float> weights;
  for (const auto& rate : _rates) weights.push_back(rate.Weight());
  const int index = RandomElementWithWeight(weights);
  if (index < 0) return std::nullopt;
  const auto& rate = _rates[static_cast<size_t>(index)];
  if (rate.SubRates().empty()) return std::make_pair(rate.Key(), rate.Value());
  std::vector<float> subWeights;
  for (const auto& sub : rate.SubRates()) subWeights.push_back(sub.Weight());
  const int subIndex = RandomElementWithWeight(subWeights);
  // Sub-rates that all lack a positive weight fall back to the entry's own key and value.
  if (subIndex < 0) return std::make_pair(rate.Key(), rate.Value());
  const auto& sub = rate.SubRates()[static_cast<size_t>(subIndex)];
  return std::make_pair(sub.Key(), sub.Value());
}

const GuildPackConfig* IAPGuildPacksConfig::FindPack(const std::string& packId, bool isDailyPack) const {
  for (const auto& pack : isDailyPack ? lsDailyPack : lsWeeklyPack)
    if (pack.pack_id == packId) return &pack;
  return nullptr;
}

std::optional<engine::Sprite> IAPGuildPacksConfig::GetPackIcon(const std::string& packId, bool isDailyPack) const {
  const GuildPackConfig* pack = FindPack(packId, isDailyPack);
  if (!pack) return std::nullopt;
  if (auto sprite = engine::ContentStore::ReadSprite(pack->packIcon)) return sprite;
  // An unreadable icon still returns a sprite carrying its key, so an empty result means that the
  // pack was not found.
  return engine::Sprite{pack->packIcon, 0, 0};
}

}  // namespace OrvaneTeam
