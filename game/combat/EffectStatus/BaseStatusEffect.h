#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/EffectStatus/EffectStatusType.h"
#include "combat/EffectStatus/StatusEffectState.h"
#include "engine/json/Json.h"
#include "engine/json/JsonPolymorphic.h"

namespace engine {
class GameObject;
}

namespace OrvaneTeam {

class ActorController;

// A status effect's data asset, shared by every actor it is applied to and never changed at run time: what
// one application took from its holder lives in the holder's entry (StatusEffectState), not here.
class BaseStatusEffect {
 public:
  virtual ~BaseStatusEffect() = default;

  // The family tag of the asset ("DPSStatusEffect", "StunStatusEffect", ...).
  std::string kind;
  // The stacking key: two assets with the same name count as the same effect.
  std::string EffectName;
  EffectStatusType statusEffectType = EffectStatusType::DPS;
  EffectStatusCategory statusEffectCategory = EffectStatusCategory::Negative;
  // Sprite key of the icon; also how the icon row finds an effect's icon.
  std::string iconEffect;
  std::string Description;
  float Duration = 0.0f;
  float TickInterval = 0.0f;
  int MaxStacks = 1;

  // `target` is the holder's object; an object without an actor is left alone.
  virtual void ApplyEffect(engine::GameObject* target, int stacks, StatusEffectState& state) const = 0;
  virtual void TickEffect(engine::GameObject* /*target*/, int /*stacks*/, StatusEffectState& /*state*/) const {}
  virtual void RemoveEffect(engine::GameObject* /*target*/, StatusEffectState& /*state*/) const {}

  // Whether the holder runs a tick routine for the effect (DPS, Weakened and GuardianBless).
  bool HasTicks() const;

  // The asset `key` of content/assets, read once and shared; none (logged) when it is missing, does not parse,
  // names an unknown kind, or ticks with a TickInterval of 0 or less.
  static std::shared_ptr<const BaseStatusEffect> Load(std::string_view key);
  // Reads an asset from its text; none (with the reason in `error`) on the same failures as Load.
  static std::shared_ptr<const BaseStatusEffect> Parse(std::string_view text, std::string& error);
  // The registered kinds, for the content checks.
  static std::vector<std::string> Kinds();

 protected:
  static ActorController* HolderOf(engine::GameObject* target);
};

ENGINE_JSON(BaseStatusEffect, kind, EffectName, statusEffectType, statusEffectCategory, iconEffect, Description,
            Duration, TickInterval, MaxStacks)
ENGINE_JSON_FAMILY(BaseStatusEffect, "kind")

}  // namespace OrvaneTeam
