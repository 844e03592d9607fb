/*
 * Turns art tables and sprite keys from the content store into the sprites that screens hold. Read
 * parses a JSON table into one of the row structs, SpriteOf resolves a key from it, and the fill
 * methods write the results into the object they are given. A missing or malformed table leaves
 * the fields it feeds untouched, while a missing sprite costs only its own entry. Of the tables
 * parsed here only the rage skills are cached; the battle HUD art is parsed anew on each use.
 */
#include "templates/IconTables.h"

#include <optional>

#include <fmt/format.h>

#include "combat/Art/ArtTableAssets.h"
#include "combat/Art/ChampClassIcons.h"
#include "combat/Art/CharIconApply.h"
#include "engine/content/ContentStore.h"
#include "engine/core/StaticRegistry.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "guild/GuildInfoMember.h"
#include "journey/Battle/MainPanel.h"
#include "journey/Catalogue/CharFrameData.h"
#include "journey/Hud/RageSkillConfig.h"
#include "journey/Progress/JourneyProgressBar.h"
#include "journey/RewardSystem/RewardIconManager.h"

namespace OrvaneTeam {
namespace {

struct RewardIconLists {
  std::vector<std::string> itemIcons, currencyIcons, chestIcons, ticketIcons, heroIcons;
};
ENGINE_JSON(RewardIconLists, itemIcons, currencyIcons, chestIcons, ticketIcons, heroIcons)

struct RageSkillRow {
  CharacterName characterName = CharacterName::None;
  std::string iconRageSkill, characterAvartar, skillName;
};
// The quoted names are the JSON keys, so their spelling must match the content. AsName reads the
// enum by its name rather than its number, which ties the content to the enumerator names.
ENGINE_JSON_MEMBERS(RageSkillRow, ::engine::json::Field("characterName", &RageSkillRow::characterName).AsName(),
                    ::engine::json::Field("iconRageSkill", &RageSkillRow::iconRageSkill),
                    ::engine::json::Field("characterAvartar", &RageSkillRow::characterAvartar),
                    ::engine::json::Field("skillName", &RageSkillRow::skillName))

struct RageSkillRows {
  std::vector<RageSkillRow> Data;
};
ENGINE_JSON(RageSkillRows, Data)

struct DayIconRow {
  EventTypes eventType = EventTypes::Normal;
  std::string icon;
};
ENGINE_JSON_MEMBERS(DayIconRow, ::engine::json::Field("eventType", &DayIconRow::eventType).AsName(),
                    ::engine::json::Field("icon", &DayIconRow::icon))

struct BattleHudArt {
  std::string btnNormalSprite, btnFightingSprite;
  std::vector<DayIconRow> eventIconsList;
};
ENGINE_JSON(BattleHudArt, btnNormalSprite, btnFightingSprite, eventIconsList)

template <class T>
std::optional<T> Read(const char* key) {
  auto text = engine::ContentStore::ReadAssetText(key);
  T value;
  std::string error;
  if (!text) {
    engine::Debug::LogError(fmt::format("Missing art table {}", key));
    return std::nullopt;
  }
  if (!engine::json::TryParse(*text, value, error)) {
    engine::Debug::LogError(fmt::format("Error parse art table {}: {}", key, error));
    return std::nullopt;
  }
  return value;
}

// The table name is used only in the log line, to show which table holds the bad key.
std::optional<engine::Sprite> SpriteOf(const std::string& key, const char* table) {
  auto sprite = engine::ContentStore::ReadSprite(key);
  if (!sprite) engine::Debug::LogError(fmt::format("Art table {}: no sprite {}", table, key));
  return sprite;
}

// Keeps the order of the keys but closes gaps: with keys a, b, c and no sprite for b, c ends up at
// index 1 rather than 2.
std::vector<engine::Sprite> Sprites(const std::vector<std::string>& keys) {
  std::vector<engine::Sprite> sprites;
  for (const auto& key : keys)
    if (auto sprite = SpriteOf(key, IconTables::kRewardIconLists)) sprites.push_back(*sprite);
  return sprites;
}

std::shared_ptr<const RageSkillConfig>& RageTable() {
  static std::shared_ptr<const RageSkillConfig> table;
  return table;
}
// Drops the cached table on a static reset, so the next RageSkills call reads the content again.
const engine::StaticResetHook kResetRage{[] { RageTable().reset(); }};

}  // namespace

void IconTables::FillRewardIcons(RewardIconManager& manager) {
  auto lists = Read<RewardIconLists>(kRewardIconLists);
  if (!lists) return;
  manager.itemIcons = Sprites(lists->itemIcons);
  manager.currencyIcons = Sprites(lists->currencyIcons);
  manager.chestIcons = Sprites(lists->chestIcons);
  manager.ticketIcons = Sprites(lists->ticketIcons);
  manager.heroIcons = Sprites(lists->heroIcons);
}

// Caches only a complete read; after a failure the next call tries, and logs, again.
std::shared_ptr<const RageSkillConfig> IconTables::RageSkills() {
  if (RageTable()) return RageTable();
  auto rows = Read<RageSkillRows>(kRageSkillConfig);
  if (!rows) return nullptr;
  auto config = std::make_shared<RageSkillConfig>();
  for (const auto& row : rows->Data) {
    ChracterRageSkillData data;
    // A row whose sprite is missing is still added, with that sprite left at its default. If a
    // character appears twice, the later row wins.
    if (auto icon = SpriteOf(row.iconRageSkill, kRageSkillConfig)) data.iconRageSkill = *icon;
    if (auto avatar = SpriteOf(row.characterAvartar, kRageSkillConfig)) data.characterAvartar = *avatar;
    data.skillName = row.skillName;
    config->Data[row.characterName] = std::move(data);
  }
  RageTable() = config;
  return config;
}

// Fills only what is still empty, so art already set on the hud survives. The two button sprites
// go together: if either has no name, both are looked up again.
void IconTables::FillBattleHud(MainPanel& hud) {
  if (hud.raritySprites.empty()) {
    if (auto frames = CharFrameData::ReadFromContent()) {
      for (const auto& frame : frames->frameDatas)
        if (auto sprite = SpriteOf(frame.frame, CharFrameData::kAssetKey)) hud.raritySprites[frame.rarity] = *sprite;
    }
  }
  if (!hud.chamClassIcon) hud.chamClassIcon = ArtTableAssets::Get<ChampClassIcons>("ChampClassIcons");
  if (hud.btnNormalSprite.name.empty() || hud.btnFightingSprite.name.empty()) {
    if (auto art = Read<BattleHudArt>(kBattleHudArt)) {
      if (auto sprite = SpriteOf(art->btnNormalSprite, kBattleHudArt)) hud.btnNormalSprite = *sprite;
      if (auto sprite = SpriteOf(art->btnFightingSprite, kBattleHudArt)) hud.btnFightingSprite = *sprite;
    }
  }
}

void IconTables::FillProgressStrip(JourneyProgressBar& strip) {
  auto art = Read<BattleHudArt>(kBattleHudArt);
  if (!art) return;
  // Cleared only after the table has been read, so a failed read keeps the old list. The loop
  // below then sets map entries one by one without removing event types absent from the new list.
  strip.eventIconsList.clear();
  for (const auto& row : art->eventIconsList)
    if (auto sprite = SpriteOf(row.icon, kBattleHudArt)) strip.eventIconsList.push_back({row.eventType, *sprite});
  // The strip reads its list when it is created; a strip created before its list is filled takes it now.
  for (const EventIconMapping& mapping : strip.eventIconsList) strip.eventIcons[mapping.eventType] = mapping.icon;
}

void IconTables::InstallGuildAvatars() {
  // The table is fetched on each lookup, not captured at install time. Without the table, or
  // without a sprite for the avatar, the row gets an empty optional.
  GuildInfoMember::SetAvatarLookup([](const std::string& avatarId) -> std::optional<engine::Sprite> {
    auto table = ArtTableAssets::Get<CharIconApply>("CharIconApply");
    if (!table) return std::nullopt;
    return engine::ContentStore::ReadSprite(table->getUserAvatar(avatarId));
  });
}

}  // namespace OrvaneTeam
