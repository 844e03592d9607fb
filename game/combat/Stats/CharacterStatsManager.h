#pragma once
#include <array>

#include "combat/Stats/CharactorStats.h"
#include "foundation/Data/OrderedMap.h"
#include "foundation/Data/PlayerTalentTree.h"
#include "foundation/Singletons/SingletonMonoDontDestroy.h"

namespace OrvaneTeam {

// The base statistics of every character (first instance wins, survives scene loads). The table holds the
// manager's own copies; actors copy from them. Talent bonuses are kept per type and applied over the
// unbuffed base values, so announcing the same talents again does not stack them.
class CharacterStatsManager : public SingletonMonoDontDestroy<CharacterStatsManager> {
 public:
  static constexpr const char* kContentKey = "CharacterStats";

  // The editor data: one asset per character. Read from the data asset "CharacterStats" when empty at Awake.
  OrderedMap<CharacterName, CharactorStats> DictOriginStats;

  const OrderedMap<CharacterName, Stats>& DictCharacterStats() const { return _dictCharacterStats; }

  void Awake() override;
  void Start() override;

  // Reads DictOriginStats from the content store (map of member name -> CharactorStats).
  bool LoadOriginStatsFromContent();
  // Adds a copy of every character's base stats not in the table yet, ascending by value.
  void InitContext();
  // Sets the talent bonus of that type (the total that the saved talent levels give) on every hero's health,
  // attack or defence, computed from the unbuffed base values.
  void ApplyTalentBuff(UpType type, int buffAmount);
  int TalentBuff(UpType type) const;

 private:
  OrderedMap<CharacterName, Stats> _baseStats;
  OrderedMap<CharacterName, Stats> _dictCharacterStats;
  std::array<int, 3> _talentBuffs{};
};

}  // namespace OrvaneTeam
