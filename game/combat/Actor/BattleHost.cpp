/*
 * Holds the current battle host and the two squad events in function-local statics, each built on
 * first use and shared by all callers. A reset hook empties all three, so neither host nor
 * listeners carry over past a static reset.
 */
#include "combat/Actor/BattleHost.h"

#include "engine/core/StaticRegistry.h"

namespace OrvaneTeam {
namespace {
engine::Ref<IBattleHost>& Slot() {
  static engine::Ref<IBattleHost> host;
  return host;
}
engine::Event<>& Query() {
  static engine::Event<> event;
  return event;
}
engine::Event<const std::vector<engine::Ref<ActorController>>&>& Broadcast() {
  static engine::Event<const std::vector<engine::Ref<ActorController>>&> event;
  return event;
}
engine::StaticResetHook resetHook{[] {
  Slot().reset();
  Query().Clear();
  Broadcast().Clear();
}};
}  // namespace

IBattleHost* BattleHost::Current() { return Slot().get(); }
void BattleHost::Set(IBattleHost* host) { Slot() = engine::Ref<IBattleHost>(host); }
void BattleHost::Clear(IBattleHost* host) {
  // The comparison protects a successor: if host B was set before host A clears itself, B stays
  // current.
  if (Slot().get() == host) Slot().reset();
}
engine::Event<>& BattleHost::onQuerryPlayerCharatersList() { return Query(); }
engine::Event<const std::vector<engine::Ref<ActorController>>&>& BattleHost::onBroadcastPlayerCharactersList() {
  return Broadcast();
}

}  // namespace OrvaneTeam
