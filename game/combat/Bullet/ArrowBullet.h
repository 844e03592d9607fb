#pragma once
#include "combat/Bullet/FlightBullet.h"

namespace OrvaneTeam {

// The arrow: turns to its aim point and jumps there (power jumpPower, over duration seconds); PHYSICAL damage;
// back to the pool on arrival.
class ArrowBullet : public FlightBullet {
 public:
  float jumpPower = 0.5f;
  float duration = 0.25f;

 protected:
  Flight GetFlight() const override;
};

}  // namespace OrvaneTeam
