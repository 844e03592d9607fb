#pragma once
#include <string>
#include <vector>

namespace OrvaneTeam {

// The hero active skills as ability kinds, and the templates of the objects they fire.
class HeroSkillKinds {
 public:
  static constexpr const char* kFrostArrowKey = "FrostArrowObject";
  static constexpr const char* kMultiShotKey = "MultiShotObject";
  static constexpr const char* kIceSpellKey = "IceSpellObject";
  static constexpr const char* kIcySpearKey = "IcySpearObject";
  static constexpr const char* kTidalWaveKey = "TidalWaveObject";

  // Registers the kinds (when missing) and the templates (when missing); idempotent.
  static void Register();
  static const std::vector<std::string>& Names();
};

}  // namespace OrvaneTeam
