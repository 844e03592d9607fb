/*
 * Turns content keys into parsed cards and effects, and keeps the results in one process-wide
 * cache. Get and Effect return the cached objects themselves, while CopyForRun loads through the
 * same cache and then clones the whole upgrade chain, so changes made in a run stay out of the
 * shared assets. Parsing goes through registries of kinds, which must be filled before the first
 * parse. Failed loads are logged and not cached, so asking again reads the content again.
 */
#include "combat/Cards/CardAssets.h"

#include <map>
#include <set>

#include "combat/Cards/BuildUpATKSkillEffect.h"
#include "combat/Cards/CardActiveSkill.h"
#include "combat/Cards/CardBeserk.h"
#include "combat/Cards/CardBruteForce.h"
#include "combat/Cards/CardCommonBuff.h"
#include "combat/Cards/CardRageShield.h"
#include "combat/Cards/DarkMagicSkillEffect.h"
#include "combat/Cards/FreshStartSkillEffect.h"
#include "combat/Cards/RageShieldSkillEffect.h"
#include "combat/Cards/ZealousSkillEffect.h"
#include "engine/content/ContentStore.h"
#include "engine/core/StaticRegistry.h"
#include "engine/json/JsonPolymorphic.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

ENGINE_JSON_FAMILY(SkillEffect, "kind")

namespace {

struct Cache {
  std::map<std::string, std::shared_ptr<CardSkillBase>, std::less<>> cards;
  std::map<std::string, std::shared_ptr<const SkillEffect>, std::less<>> effects;
};

// The function-local static is built on first use, so the cache does not depend on the order in
// which static objects are initialized.
Cache& State() {
  static Cache cache;
  return cache;
}

// Replacing the cache drops its references; an asset still held elsewhere lives on, but the next
// request for its key loads a new object.
engine::StaticResetHook resetHook{[] { State() = Cache{}; }};

// Loads a card and its upgrade chain; a chain that comes back to a card already on it is cut there (logged).
std::shared_ptr<CardSkillBase> Load(const std::string& key, std::set<std::string>& onChain) {
  auto& cards = State().cards;
  if (auto it = cards.find(key); it != cards.end()) return it->second;
  auto text = engine::ContentStore::ReadAssetText(key);
  if (!text) {
    engine::Debug::LogError("Missing card asset " + key);
    return nullptr;
  }
  std::string error;
  std::shared_ptr<CardSkillBase> card = CardAssets::Parse(*text, error);
  if (!card) {
    engine::Debug::LogError("Error parse card " + key + ": " + error);
    return nullptr;
  }
  // onChain holds the keys from the first card down to this one. The cache cannot detect a loop,
  // because a card enters it after its upgrade has been resolved.
  onChain.insert(key);
  if (!card->skillUpgradeKey.empty()) {
    // For A to B to A, loaded from A, the cut falls at B: B is cached without an upgrade and A
    // keeps B. Without the cut the recursion would not end.
    if (onChain.count(card->skillUpgradeKey)) {
      engine::Debug::LogError("Card " + key + " upgrades into its own chain at " + card->skillUpgradeKey);
    } else {
      // A failed upgrade load leaves the link null; the card itself is still cached and returned.
      card->skillUpgrade = Load(card->skillUpgradeKey, onChain);
    }
  }
  onChain.erase(key);
  cards.emplace(key, card);
  return card;
}

std::shared_ptr<CardSkillBase> CopyChain(const CardSkillBase& card,
                                         std::map<const CardSkillBase*, std::shared_ptr<CardSkillBase>>& made) {
  if (auto it = made.find(&card); it != made.end()) return it->second;
  std::shared_ptr<CardSkillBase> copy = card.Clone();
  // Recorded before the recursion, so a card met twice in one call gets the same copy and a loop
  // of links would end.
  made.emplace(&card, copy);
  // Links the copy to a copied upgrade, never to the shared one, which a run could otherwise
  // change through the chain.
  if (card.skillUpgrade) copy->skillUpgrade = CopyChain(*card.skillUpgrade, made);
  return copy;
}

}  // namespace

void CardAssets::RegisterKinds() {
  auto& cards = engine::json::PolymorphicRegistry<CardSkillBase>::Instance();
  // One registered name stands for the whole group, which makes repeated calls harmless. A new
  // card kind belongs inside this block, and CardCommonBuff must not be registered elsewhere
  // first, or the others would be skipped.
  if (!cards.IsRegistered("CardCommonBuff")) {
    cards.Register<CardActiveSkill>("CardActiveSkill");
    cards.Register<CardCommonBuff>("CardCommonBuff");
    cards.Register<CardRageShield>("CardRageShield");
    cards.Register<CardBeserk>("CardBeserk");
    cards.Register<CardBruteForce>("CardBruteForce");
  }
  auto& effects = engine::json::PolymorphicRegistry<SkillEffect>::Instance();
  if (!effects.IsRegistered("RageShieldSkillEffect")) {
    effects.Register<RageShieldSkillEffect>("RageShieldSkillEffect");
    effects.Register<BuildUpATKSkillEffect>("BuildUpATKSkillEffect");
    effects.Register<DarkMagicSkillEffect>("DarkMagicSkillEffect");
    effects.Register<FreshStartSkillEffect>("FreshStartSkillEffect");
    effects.Register<ZealousSkillEffect>("ZealousSkillEffect");
  }
}

std::unique_ptr<CardSkillBase> CardAssets::Parse(const std::string& text, std::string& error) {
  RegisterKinds();
  std::unique_ptr<CardSkillBase> card;
  if (!engine::json::PolymorphicRegistry<CardSkillBase>::Instance().TryParse(text, card, error)) return nullptr;
  return card;
}

std::shared_ptr<const CardSkillBase> CardAssets::Get(const std::string& key) {
  std::set<std::string> onChain;
  return Load(key, onChain);
}

std::shared_ptr<CardSkillBase> CardAssets::CopyForRun(const std::string& key) {
  std::set<std::string> onChain;
  std::shared_ptr<CardSkillBase> asset = Load(key, onChain);
  if (!asset) return nullptr;
  // A fresh map for each call keeps copies independent: if A upgrades to B and both are copied for
  // a run, B exists twice, once in A's chain and once on its own.
  std::map<const CardSkillBase*, std::shared_ptr<CardSkillBase>> made;
  return CopyChain(*asset, made);
}

std::vector<std::shared_ptr<CardSkillBase>> CardAssets::CopiesForRun(const std::string& label) {
  std::vector<std::shared_ptr<CardSkillBase>> copies;
  for (const std::string& key : engine::ContentStore::ReadLabel(label))
    if (auto copy = CopyForRun(key)) copies.push_back(std::move(copy));
  return copies;
}

std::shared_ptr<const SkillEffect> CardAssets::Effect(const std::string& key) {
  auto& effects = State().effects;
  if (auto it = effects.find(key); it != effects.end()) return it->second;
  auto text = engine::ContentStore::ReadAssetText(key);
  if (!text) {
    engine::Debug::LogError("Missing card effect asset " + key);
    return nullptr;
  }
  // An effect can be requested before any card has been parsed, so the kinds are registered here
  // as well as in Parse.
  RegisterKinds();
  std::unique_ptr<SkillEffect> effect;
  std::string error;
  if (!engine::json::PolymorphicRegistry<SkillEffect>::Instance().TryParse(*text, effect, error)) {
    engine::Debug::LogError("Error parse card effect " + key + ": " + error);
    return nullptr;
  }
  std::shared_ptr<const SkillEffect> shared(std::move(effect));
  effects.emplace(key, shared);
  return shared;
}

}  // namespace OrvaneTeam
