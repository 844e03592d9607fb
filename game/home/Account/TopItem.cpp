/*
 * Fills one leaderboard row from a record, skipping labels that are not wired and keeping the
 * present picture when no avatar sprite is passed.
 */
#include "home/Account/TopItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace OrvaneTeam {

void TopItem::SetData(const PlayerInLeaderboardData& entry, int /*index*/,
                      const std::optional<engine::Sprite>& avatarSprite) {
  if (avatarSprite && avatar) avatar->SetSprite(avatarSprite);
  if (txtTop) txtTop->SetText(std::to_string(entry.rank));
  if (txtPlayerName) {
    // Switched off before the text is set, so markup typed into a name shows as plain characters.
    txtPlayerName->SetSupportRichText(false);
    txtPlayerName->SetText(entry.userName);
  }
  if (txtGuildName) {
    txtGuildName->SetSupportRichText(false);
    txtGuildName->SetText(entry.guildName.empty() ? kNoGuild : entry.guildName);
  }
  if (txtChapterNo) txtChapterNo->SetText("Chapter " + std::to_string(entry.leaderBoardPoints));
}

}  // namespace OrvaneTeam
