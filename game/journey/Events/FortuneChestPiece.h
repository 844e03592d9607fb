/*
 * Plain data for one chest choice, which FortuneChestEvent applies, shows on a button and tells in
 * the story.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/content/Sprite.h"
#include "journey/Events/JourneyEventEnums.h"

namespace OrvaneTeam {

// One option of the fortune chest.
struct FortuneChestPiece {
  std::optional<engine::Sprite> Icon;
  std::string Label;
  int Amount = 0;
  float Chance = 100;
  int Exp = 0;
  FortuneChestAdjustTypes AdjustTypes = FortuneChestAdjustTypes::buff;
  // AmountOf turns the level into a fraction: low is 0.05.
  FortuneChestBuffLevels BuffLevels = FortuneChestBuffLevels::low;
  FortuneChestAttribute Attribute = FortuneChestAttribute::atk;

  FortuneChestPiece() = default;
  // The parameter order differs from the field order: exp comes last here, though Exp is declared
  // before the three enums.
  FortuneChestPiece(std::optional<engine::Sprite> icon, std::string label, int amount, float chance,
                    FortuneChestAdjustTypes adjustTypes, FortuneChestBuffLevels buffLevels,
                    FortuneChestAttribute attribute, int exp)
      : Icon(std::move(icon)), Label(std::move(label)), Amount(amount), Chance(chance), Exp(exp),
        AdjustTypes(adjustTypes), BuffLevels(buffLevels), Attribute(attribute) {}
};

}  // namespace OrvaneTeam
