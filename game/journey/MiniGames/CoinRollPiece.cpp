/*
 * Gives a reel piece its picture and the coin type that is scored on landing.
 */
#include "journey/MiniGames/CoinRollPiece.h"

#include "engine/ui/Image.h"

namespace OrvaneTeam {

void CoinRollPiece::Initialize(std::optional<engine::Sprite> coinSprite, CoinRollTypes type) {
  if (coinImage) coinImage->SetSprite(std::move(coinSprite));
  coinRollType = type;
}

}  // namespace OrvaneTeam
