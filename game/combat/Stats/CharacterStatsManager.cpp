/*
 * Keeps two tables built from the loaded assets: the plain base values and the values with talent
 * bonuses that callers read. Awake fills the source data and Start builds both tables from it, so
 * the load has to come first. Bonuses are also stored per type, which lets them arrive before or
 * after the tables are built.
 */
#include "combat/Stats/CharacterStatsManager.h"

#include "engine/content/ContentStore.h"
#include "engine/log/Debug.h"
#include "foundation/Parsers/JsonParser.h"

namespace OrvaneTeam {

void CharacterStatsManager::Awake() {
  SingletonMonoDontDestroy::Awake();
  if (DictOriginStats.empty()) LoadOriginStatsFromContent();
}

void CharacterStatsManager::Start() { InitContext(); }

bool CharacterStatsManager::LoadOriginStatsFromContent() {
  const auto text = engine::ContentStore::ReadAssetText(kContentKey);
  if (!text) {
    engine::Debug::LogError(std::string("Missing character stats asset: ") + kContentKey);
    return false;
  }
  JsonParser parser;
  // Parsing goes into a local map, so a failed parse leaves DictOriginStats as it was.
  OrderedMap<CharacterName, CharactorStats> assets;
  if (!parser.TryParse(*text, assets)) return false;
  DictOriginStats = std::move(assets);
  return true;
}

void CharacterStatsManager::InitContext() {
  for (const auto name : engine::EnumValues<CharacterName>()) {
    if (name == CharacterName::None) continue;
    const CharactorStats* asset = DictOriginStats.TryGet(name);
    if (!asset) {
      engine::Debug::LogError("Missing scriptable object in dictionary in Services Scene: " +
                              std::string(engine::EnumName(name)));
      continue;
    }
    // Entries already in the table stay untouched, which makes a repeated call add just the
    // missing characters.
    if (_dictCharacterStats.contains(name)) continue;
    Stats base = Stats::CopyOf(asset->Stats);
    // Stored before the bonuses go in, because ApplyTalentBuff starts from this plain copy.
    _baseStats.insert_or_assign(name, base);
    if (IsHero(name)) {
      base.health += _talentBuffs[static_cast<int>(UpType::HP)];
      base.attack += _talentBuffs[static_cast<int>(UpType::ATK)];
      base.defense += _talentBuffs[static_cast<int>(UpType::DEF)];
    }
    _dictCharacterStats.insert_or_assign(name, std::move(base));
  }
}

void CharacterStatsManager::ApplyTalentBuff(UpType type, int buffAmount) {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(_talentBuffs.size())) return;
  // Remembered even while the table is empty; InitContext adds it to heroes created later.
  _talentBuffs[static_cast<size_t>(index)] = buffAmount;
  for (auto& [name, stats] : _dictCharacterStats) {
    if (!IsHero(name)) break;  // ascending order: the first monster ends the heroes
    const Stats* base = _baseStats.TryGet(name);
    if (!base) continue;
    switch (type) {
      case UpType::HP: stats.health = base->health + buffAmount; break;
      // The total replaces the old one: with base attack 3, a bonus of 5 gives 8 and a later bonus
      // of 7 gives 10, not 15.
      case UpType::ATK: stats.attack = base->attack + buffAmount; break;
      case UpType::DEF: stats.defense = base->defense + buffAmount; break;
    }
  }
}

int CharacterStatsManager::TalentBuff(UpType type) const {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(_talentBuffs.size())) return 0;
  return _talentBuffs[static_cast<size_t>(index)];
}

}  // namespace OrvaneTeam
