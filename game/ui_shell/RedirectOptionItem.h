/*
 * Declares the materials that can run short, the ways to get more, and the row that ties a button
 * to one of them.
 */
#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
}

namespace OrvaneTeam {

enum class MaterialJumpType : int32_t { Gold = 0, Gem = 1, Meat = 2, Hammer = 3, HeroShard = 4, ColorGem = 5 };

enum class RedirectOptionType : int32_t { Travel = 0, Shop = 1, Market = 2, ForgeTower = 3, CreepyTower = 4 };

// One row of the not-enough-currency box: its button reports the row's option.
class RedirectOptionItem : public engine::Behaviour {
 public:
  RedirectOptionType optionType = RedirectOptionType::Travel;
  engine::Ref<engine::Button> btnGo;
  std::function<void(RedirectOptionType)> btnGoOnClick;

  void Start() override;
  void OnDestroy() override;
  // Works before or after Start, since the function is read at click time.
  void SetData(std::function<void(RedirectOptionType)> onClick) { btnGoOnClick = std::move(onClick); }

 private:
  void OnGo();
  // Kept because the listener is a lambda, which cannot be compared for removal.
  int clickHandle_ = 0;
};

}  // namespace OrvaneTeam
