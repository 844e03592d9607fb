/*
 * Holds the shared reference to the registered IdleSystem and forwards reward previews to it, or
 * computes them statically when none is registered.
 */
#include "home/Idle/IdleExt.h"

#include <utility>

#include "engine/core/StaticRegistry.h"
#include "home/Idle/IdleSystem.h"

namespace OrvaneTeam {

engine::Ref<IdleSystem> IdleExt::IdleSystem;

namespace {
const engine::StaticResetHook kResetHook{[] { IdleExt::IdleSystem = nullptr; }};
}  // namespace

std::vector<ServerItem> IdleExt::CaculationReward(int32_t& minDiamond, int32_t& maxDiamond, int32_t& gold) {
  // The leading :: is needed to name the class, because inside IdleExt the plain name IdleSystem
  // means the static member.
  if (::OrvaneTeam::IdleSystem* system = IdleSystem.get()) return system->CaculationRewrad(minDiamond, maxDiamond, gold);
  auto preview = ::OrvaneTeam::IdleSystem::PreviewNow();
  minDiamond = preview.minDiamond;
  maxDiamond = preview.maxDiamond;
  gold = preview.gold;
  return std::move(preview.rewards);
}

}  // namespace OrvaneTeam
