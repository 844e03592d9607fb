#pragma once
#include "combat/Bullet/FlightBullet.h"

namespace OrvaneTeam {

// The spell: flies straight to its aim point over `speed` seconds, looking at its target; MAGIC damage. A
// target gone or dead mid-flight ends it at once, back in the pool without a hit.
class SpellBullet : public FlightBullet {
 public:
  // The flight time in seconds.
  float speed = 0.5f;

 protected:
  Flight GetFlight() const override;
};

}  // namespace OrvaneTeam
