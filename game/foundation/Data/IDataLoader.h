#pragma once
#include "engine/time/Task.h"

namespace OrvaneTeam {

// A start-up loader: its task completes when its data is in place and does not fail for missing or bad content.
class IDataLoader {
 public:
  virtual ~IDataLoader() = default;
  virtual engine::Task<void> LoadData() = 0;
};

// Told once after the start-up loaders have completed.
class IDataLoaded {
 public:
  virtual ~IDataLoaded() = default;
  virtual void OnLoaded() = 0;
};

}  // namespace OrvaneTeam
