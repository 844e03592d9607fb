/*
 * Converts an offset from its JSON list form: {1, 2} gives (1, 2, 0), and entries past the third
 * are ignored.
 */
#include "combat/SkillSystem/SkillActive/SkillObjects/VfxEffectData.h"

namespace OrvaneTeam {

engine::Vector3 Vector3FromList(const std::vector<float>& xyz) {
  auto at = [&](std::size_t i) { return i < xyz.size() ? xyz[i] : 0.0f; };
  return {at(0), at(1), at(2)};
}

void VfxEffectData::SetOffsetList(const std::vector<float>& xyz) { offsetPosition = Vector3FromList(xyz); }

}  // namespace OrvaneTeam
