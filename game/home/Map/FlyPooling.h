#pragma once
#include <deque>
#include <string>
#include <vector>

#include "foundation/Singletons/SingletonBehavior.h"

namespace OrvaneTeam {

class FlyUI;

// The pool of rising sprites, filled with `poolSize` copies when created.
class FlyPooling : public SingletonBehavior<FlyPooling> {
 public:
  // The sprite's template key.
  std::string flyUIPrefab;
  int poolSize = 10;
  std::deque<engine::Ref<FlyUI>> pool;
  std::vector<engine::Ref<FlyUI>> activeFlyUIs;

  void Awake() override;
  // Hides the sprites in flight and puts them back into the pool.
  void OnEnable() override;

  FlyUI* GetFlyUI();
  void ReturnFlyUI(FlyUI& flyUI);

 private:
  FlyUI* Create();
};

}  // namespace OrvaneTeam
