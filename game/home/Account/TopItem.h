#pragma once
#include <optional>

#include "backend/Records/EventRecords.h"
#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace OrvaneTeam {

// One leaderboard row: rank, name, guild, chapter and avatar. Names come from other players and are shown as
// plain text.
class TopItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> txtTop, txtPlayerName, txtGuildName, txtChapterNo;
  engine::Ref<engine::Image> avatar;

  static constexpr const char* kNoGuild = "No Guild";

  // `index` is not used.
  void SetData(const PlayerInLeaderboardData& entry, int index, const std::optional<engine::Sprite>& avatarSprite);
};

}  // namespace OrvaneTeam
