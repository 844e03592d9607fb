#pragma once
// The game's particle system is the engine's: a class of its own (not an alias) so headers can declare it
// ahead.
#include "engine/render/ParticleSystem.h"

namespace OrvaneTeam {

class ParticleSystem : public engine::ParticleSystem {};

}  // namespace OrvaneTeam
