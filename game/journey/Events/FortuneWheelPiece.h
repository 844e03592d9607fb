/*
 * Holds what one wheel slice displays, its chance and the stat change it carries, as a plain value
 * that is either default-built or filled in one go.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/content/Sprite.h"
#include "journey/Events/JourneyEventEnums.h"

namespace OrvaneTeam {

// One slice of the fortune wheel.
struct FortuneWheelPiece {
  std::optional<engine::Sprite> Icon;
  std::string Label;
  int Amount = 1;
  float Chance = 100;
  FortuneWheelAdjustTypes AdjustTypes = FortuneWheelAdjustTypes::buff;
  FortuneWheelBuffLevels BuffLevels = FortuneWheelBuffLevels::low;
  FortuneWheelAttribute Attribute = FortuneWheelAttribute::atk;
  float adjustAmount = 0;

  FortuneWheelPiece() = default;
  // `BuffLevels` is not a parameter, so a piece built this way stays at `low` until it is set
  // afterwards.
  FortuneWheelPiece(std::optional<engine::Sprite> icon, std::string label, int amount, float chance,
                    FortuneWheelAdjustTypes adjustTypes, float amountOfAdjust, FortuneWheelAttribute attribute)
      : Icon(std::move(icon)), Label(std::move(label)), Amount(amount), Chance(chance), AdjustTypes(adjustTypes),
        Attribute(attribute), adjustAmount(amountOfAdjust) {}
};

}  // namespace OrvaneTeam
