#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/Sprite.h"
#include "items/ItemEnums.h"

namespace engine {
class Behaviour;
}

namespace OrvaneTeam {

// The gear icon of whatever a widget shows now: from the gear icon cache at once, or after a load bound to the
// widget. A request overtaken by a later one of the same widget is dropped, so a widget never shows the icon of
// an item it no longer shows.
class GearIconRequest {
 public:
  // `fill` gets the sprite, or none when the catalogue has no icon for it or the load failed.
  using Fill = std::function<void(const std::optional<engine::Sprite>&)>;

  void Start(engine::Behaviour& host, const std::string& itemId, ItemRarities rarity, Fill fill);
  // Drops the load on its way, if any.
  void Cancel() { ++*_latest; }

 private:
  std::shared_ptr<uint64_t> _latest = std::make_shared<uint64_t>(0);
};

}  // namespace OrvaneTeam
