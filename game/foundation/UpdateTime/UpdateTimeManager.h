#pragma once
#include "foundation/Singletons/SingletonMonoDontDestroy.h"

namespace OrvaneTeam {

// The persistent host of the tick timer's beat routine; it belongs in the first scenes.
class UpdateTimeManager : public SingletonMonoDontDestroy<UpdateTimeManager> {
 public:
  void Awake() override;
  void OnApplicationPause(bool pause) override;
};

}  // namespace OrvaneTeam
