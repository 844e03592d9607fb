#pragma once
#include "combat/Bullet/FlightBullet.h"

namespace OrvaneTeam {

// The rock: jumps to its aim point (power 1, 0.5 s) without turning; PHYSICAL damage; destroyed on arrival
// (the pool makes a new one when next asked).
class RockBullet : public FlightBullet {
 protected:
  Flight GetFlight() const override;
};

}  // namespace OrvaneTeam
