/*
 * Gives FlightBullet a fixed half-second arc, with turning switched off and destruction in place
 * of pooling.
 */
#include "combat/Bullet/RockBullet.h"

namespace OrvaneTeam {

FlightBullet::Flight RockBullet::GetFlight() const {
  Flight flight;
  flight.seconds = 0.5f;
  flight.jumpPower = 1.0f;
  flight.lookAtAim = false;
  flight.destroyOnArrival = true;
  return flight;
}

}  // namespace OrvaneTeam
