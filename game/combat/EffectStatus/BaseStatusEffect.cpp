/*
 * Turns status effect assets into shared, read-only objects. Load looks in a cache by asset key
 * and on a miss passes the asset's text to Parse, where the JSON registry builds the class that
 * the kind names and the tick interval is checked. Access to the registry goes through Family, so
 * the kinds are registered before the first lookup. HolderOf is the shared step from a game object
 * to its actor with which the effect classes begin.
 */
#include "combat/EffectStatus/BaseStatusEffect.h"

#include <map>

#include "combat/Actor/ActorController.h"
#include "combat/EffectStatus/Effect/AngelBlessStatusEffect.h"
#include "combat/EffectStatus/Effect/DPSStatusEffect.h"
#include "combat/EffectStatus/Effect/DeadlyPokeEffect.h"
#include "combat/EffectStatus/Effect/ForcePositionStatusEffect.h"
#include "combat/EffectStatus/Effect/GuardianBlessStatusEffect.h"
#include "combat/EffectStatus/Effect/SlideStatusEffect.h"
#include "combat/EffectStatus/Effect/StunStatusEffect.h"
#include "combat/EffectStatus/Effect/WeakenedStatusEffect.h"
#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {
namespace {

using Registry = engine::json::PolymorphicRegistry<BaseStatusEffect>;

// The kinds are registered by a function-local static, so it happens once, on the first call, and
// does not depend on the order in which globals are initialised. A new effect class needs a line
// here, or its assets fail to parse.
const Registry& Family() {
  static const bool registered = [] {
    auto& r = Registry::Instance();
    r.Register<DPSStatusEffect>("DPSStatusEffect");
    r.Register<StunStatusEffect>("StunStatusEffect");
    r.Register<WeakenedStatusEffect>("WeakenedStatusEffect");
    r.Register<GuardianBlessStatusEffect>("GuardianBlessStatusEffect");
    r.Register<ForcePositionStatusEffect>("ForcePositionStatusEffect");
    r.Register<SlideStatusEffect>("SlideStatusEffect");
    r.Register<AngelBlessStatusEffect>("AngelBlessStatusEffect");
    r.Register<DeadlyPokeEffect>("DeadlyPokeEffect");
    return true;
  }();
  (void)registered;
  return Registry::Instance();
}

// The transparent std::less<> lets find take a string_view without building a string first.
std::map<std::string, std::shared_ptr<const BaseStatusEffect>, std::less<>>& Loaded() {
  static std::map<std::string, std::shared_ptr<const BaseStatusEffect>, std::less<>> loaded;
  return loaded;
}

// Effects still held elsewhere outlive the clearing through their own shared_ptr.
engine::StaticResetHook resetHook{[] { Loaded().clear(); }};

}  // namespace

// Decided by the type field, not by the class: an object left at the default type, DPS, counts as
// ticking whatever its class is.
bool BaseStatusEffect::HasTicks() const {
  return statusEffectType == EffectStatusType::DPS || statusEffectType == EffectStatusType::Weakened ||
         statusEffectType == EffectStatusType::GuardianBless;
}

std::shared_ptr<const BaseStatusEffect> BaseStatusEffect::Parse(std::string_view text, std::string& error) {
  std::unique_ptr<BaseStatusEffect> made;
  if (!Family().TryParse(text, made, error)) return nullptr;
  // With the default TickInterval of 0 a DPS effect is refused here, while a Stun effect passes.
  if (made->HasTicks() && made->TickInterval <= 0.0f) {
    error = made->EffectName + ": a ticking effect needs a TickInterval above 0";
    return nullptr;
  }
  return made;
}

std::shared_ptr<const BaseStatusEffect> BaseStatusEffect::Load(std::string_view key) {
  auto& loaded = Loaded();
  if (auto it = loaded.find(key); it != loaded.end()) return it->second;
  std::optional<std::string> text = engine::ContentStore::ReadAssetText(key);
  if (!text) {
    engine::Debug::LogError("BaseStatusEffect: no asset " + std::string(key));
    return nullptr;
  }
  std::string error;
  std::shared_ptr<const BaseStatusEffect> effect = Parse(*text, error);
  // Failures are not cached, so a later Load of the same key reads the asset and logs again.
  if (!effect) {
    engine::Debug::LogError("Error parse " + std::string(key) + ": " + error);
    return nullptr;
  }
  loaded.emplace(std::string(key), effect);
  return effect;
}

std::vector<std::string> BaseStatusEffect::Kinds() { return Family().Kinds(); }

ActorController* BaseStatusEffect::HolderOf(engine::GameObject* target) {
  return engine::IsAlive(target) ? target->GetComponent<ActorController>() : nullptr;
}

}  // namespace OrvaneTeam
