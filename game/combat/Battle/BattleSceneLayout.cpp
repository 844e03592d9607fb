/*
 * Reads the battle scene's places and waves from one JSON asset and turns its coordinate lists
 * into vectors.
 */
#include "combat/Battle/BattleSceneLayout.h"

#include "engine/content/ContentStore.h"
#include "engine/log/Debug.h"
#include "foundation/Parsers/JsonParser.h"

namespace OrvaneTeam {

engine::Vector3 BattleSceneLayout::ToVector(const std::vector<float>& point) {
  // Short lists are padded and long ones cut: [2, 5] gives (2, 5, 0), and a fourth number is
  // ignored.
  auto at = [&](std::size_t i) { return i < point.size() ? point[i] : 0.0f; };
  return {at(0), at(1), at(2)};
}

std::optional<BattleSceneLayout> BattleSceneLayout::Load() {
  const auto text = engine::ContentStore::ReadAssetText(kContentKey);
  if (!text) {
    engine::Debug::LogError(std::string("Missing battle scene layout: ") + kContentKey);
    return std::nullopt;
  }
  BattleSceneLayout layout;
  JsonParser parser;
  if (!parser.TryParse(*text, layout)) return std::nullopt;
  return layout;
}

}  // namespace OrvaneTeam
