#include "scenes/GameSetup.h"

namespace OrvaneTeam {
namespace {
LaunchOptions& Stored() {
  static LaunchOptions options;
  return options;
}
}  // namespace

void GameSetup::RegisterAll() {
  // Subsystems add their scene and template registrations here as they land.
}

const LaunchOptions& GameSetup::Options() { return Stored(); }
void GameSetup::SetOptions(LaunchOptions options) { Stored() = std::move(options); }

}  // namespace OrvaneTeam
