/*
 * Keeps one ready flag shared by all instances: InitContext lowers it, Ready raises it, IsReady
 * reads it, and a static reset lowers it again.
 */
#include "foundation/GameMode/SlotContext.h"

#include "engine/core/StaticRegistry.h"

namespace OrvaneTeam {
namespace {

bool& ReadyFlag() {
  static bool ready = false;
  return ready;
}
const engine::StaticResetHook kResetHook{[] { ReadyFlag() = false; }};

}  // namespace

void SlotContext::InitContext() { ReadyFlag() = false; }
void SlotContext::Ready() { ReadyFlag() = true; }
bool SlotContext::IsReady() { return ReadyFlag(); }

}  // namespace OrvaneTeam
