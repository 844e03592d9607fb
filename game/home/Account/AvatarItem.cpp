/*
 * Selects an avatar cell through its toggle, if it has one.
 */
#include "home/Account/AvatarItem.h"

#include "engine/ui/Toggle.h"

namespace OrvaneTeam {

void AvatarItem::SwitchToggle() {
  if (toggle) toggle->SetIsOn(true);
}

}  // namespace OrvaneTeam
