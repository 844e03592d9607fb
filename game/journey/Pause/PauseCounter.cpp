/*
 * Keeps one list of distinct owner pointers and switches the game's pause when that list stops or
 * starts being empty. The pointers are compared and not dereferenced, so an owner of any type will
 * do.
 */
#include "journey/Pause/PauseCounter.h"

#include <algorithm>
#include <vector>

#include "engine/core/StaticRegistry.h"
#include "foundation/UpdateTime/UpdateTimeExt.h"

namespace OrvaneTeam {
namespace {
// A function-local static is built on first use, so it is ready whenever Hold or the reset hook
// asks for it.
std::vector<const void*>& Owners() {
  static std::vector<const void*> owners;
  return owners;
}
engine::StaticResetHook resetHook{[] { Owners().clear(); }};
}  // namespace

void PauseCounter::Hold(const void* owner) {
  auto& owners = Owners();
  if (owner == nullptr || std::find(owners.begin(), owners.end(), owner) != owners.end()) return;
  owners.push_back(owner);
  if (owners.size() == 1) UpdateTimeExt::PauseGame(true);
}

void PauseCounter::Release(const void* owner) {
  auto& owners = Owners();
  auto it = std::find(owners.begin(), owners.end(), owner);
  if (it == owners.end()) return;
  owners.erase(it);
  if (owners.empty()) UpdateTimeExt::PauseGame(false);
}

void PauseCounter::ReleaseAll() {
  // Read before the clear, so a call with no holders leaves the game speed alone.
  const bool held = !Owners().empty();
  Owners().clear();
  if (held) UpdateTimeExt::PauseGame(false);
}

bool PauseCounter::IsHeld(const void* owner) {
  auto& owners = Owners();
  return std::find(owners.begin(), owners.end(), owner) != owners.end();
}

std::size_t PauseCounter::Holders() { return Owners().size(); }

}  // namespace OrvaneTeam
