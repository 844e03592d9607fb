#pragma once
#include <cstdint>

#include <utility>

#include "engine/content/Sprite.h"

namespace OrvaneTeam {

// Character 1, Shard 2 (declared with the player records).
enum class ShardType : int32_t;

// A ready picture with a count, as chest opening shows it. `rarity` is an ItemRarities value (-1: none);
// `type` is 0 when not set.
struct SpriteInt {
  engine::Sprite sprite;
  int32_t number = 0;
  int32_t rarity = 0;
  ShardType type = static_cast<ShardType>(0);

  SpriteInt() = default;
  SpriteInt(engine::Sprite picture, int32_t count, int32_t itemRarity)
      : sprite(std::move(picture)), number(count), rarity(itemRarity) {}
  SpriteInt(engine::Sprite picture, int32_t count, ShardType shardType)
      : sprite(std::move(picture)), number(count), type(shardType) {}
};

}  // namespace OrvaneTeam
