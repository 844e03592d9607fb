#pragma once
#include "engine/json/Json.h"
#include "items/EquipmentData.h"

namespace OrvaneTeam {

// A catalogue asset holding one gear entry.
struct EquipmentConfig {
  OrvaneTeam::EquipmentData EquipmentData;
};
ENGINE_JSON(EquipmentConfig, EquipmentData)

}  // namespace OrvaneTeam
