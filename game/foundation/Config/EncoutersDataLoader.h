#pragma once
#include "foundation/Data/IDataLoader.h"

namespace OrvaneTeam {

// Fills the encounter tables from "Encouters", then the three dungeon plans ("DungeonTreasure",
// "DungeonForge", "DungeonCreepy"); without the encounters nothing is filled.
class EncoutersDataLoader : public IDataLoader {
 public:
  engine::Task<void> LoadData() override;
};

}  // namespace OrvaneTeam
