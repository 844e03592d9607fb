#pragma once
#include <memory>

#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Data/PlayerTalentTree.h"
#include "foundation/Singletons/SingletonBehavior.h"

namespace OrvaneTeam {

// The talent tree's arithmetic (a level's value at a rank, the total of the saved levels, the next level's
// price) and the hero buffs of the saved talents, applied once the player data is announced.
class TalentTreeManager : public SingletonBehavior<TalentTreeManager> {
 public:
  enum class TalentBuffType { HP = 0, ATK = 1, DEF = 2 };

  std::shared_ptr<PlayerStorageDataEntity> storageData;

  // The stat value of one level at `rank`: HP 4r + 8, ATK r + 3, DEF r; 0 for rank 0 or below.
  static float CalculateBaseBuff(int rank, TalentBuffType type);
  // `levelBtn` levels at `rank` plus two levels of every completed rank below it (single precision).
  static float CalculateBuff(int rank, int levelBtn, TalentBuffType type);
  // Round((58r² + 15r + 400) / 10) × 10 with halves to even, r the saved rank; 0 below rank 1.
  static int CalculatePriceValue(int rank);
  int CalculatePriceValue() const;
  int GetTalentLevel(UpType type) const;
  // Adds one level's value of that talent to the heroes.
  void LevelUpTalent(UpType type);
  // Applies the saved talents to every hero's base statistics.
  void ApplyBuffWhenOpenGame();

  void Awake() override;
  void OnDestroy() override;

  static TalentBuffType BuffTypeOf(UpType type) { return static_cast<TalentBuffType>(type); }

 private:
  int _dataLoadedHandle = 0;
};

// Rounds to the nearest integer, halves to the even neighbour (192.5 -> 192, 1367.5 -> 1368).
float RoundHalfToEven(float value);

}  // namespace OrvaneTeam
