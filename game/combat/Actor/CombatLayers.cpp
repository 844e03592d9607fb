/*
 * Asks the engine's LayerMask for the index of each fight layer by name, on every call.
 */
#include "combat/Actor/CombatLayers.h"

#include "engine/core/LayerMask.h"

namespace OrvaneTeam {

int CombatLayers::Player() { return engine::LayerMask::Define("Player"); }
int CombatLayers::Enemy() { return engine::LayerMask::Define("Enemy"); }
int CombatLayers::Corner() { return engine::LayerMask::Define("Corner"); }

}  // namespace OrvaneTeam
