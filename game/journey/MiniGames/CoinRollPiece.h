/*
 * Pairs a coin's picture with its type, so a reel can score the piece it stops on.
 */
#pragma once
#include <optional>

#include "backend/Records/JourneyRecords.h"
#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
}

namespace OrvaneTeam {

// One coin face on a slot-machine reel.
class CoinRollPiece : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> coinImage;

  CoinRollTypes CoinRollType() const { return coinRollType; }
  void Initialize(std::optional<engine::Sprite> coinSprite, CoinRollTypes type);

 private:
  // A piece that lands before Initialize has been called counts as a Small coin.
  CoinRollTypes coinRollType = CoinRollTypes::Small;
};

}  // namespace OrvaneTeam
