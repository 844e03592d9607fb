/*
 * Describes the flight to FlightBullet; speed is used as seconds, so a larger value flies slower.
 */
#include "combat/Bullet/SpellBullet.h"

namespace OrvaneTeam {

FlightBullet::Flight SpellBullet::GetFlight() const {
  Flight flight;
  flight.seconds = speed;
  flight.damageType = DamageTypes::MAGIC;
  flight.followsTarget = true;
  return flight;
}

}  // namespace OrvaneTeam
