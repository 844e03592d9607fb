/*
 * Hands the arrow's two tunable fields to FlightBullet's shared flight and keeps the other
 * defaults.
 */
#include "combat/Bullet/ArrowBullet.h"

namespace OrvaneTeam {

FlightBullet::Flight ArrowBullet::GetFlight() const {
  Flight flight;
  flight.seconds = duration;
  flight.jumpPower = jumpPower;
  return flight;
}

}  // namespace OrvaneTeam
