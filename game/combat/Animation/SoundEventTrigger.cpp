/*
 * Plays the sound named in an animation event's string through the SoundManager; without a manager
 * the event is dropped silently.
 */
#include "combat/Animation/SoundEventTrigger.h"

#include "ui_shell/Sound/SoundManager.h"

namespace Druvelle {

void SoundEventTrigger::OnSoundEvent(const std::string& soundName) {
  if (OrvaneTeam::SoundManager* sound = OrvaneTeam::SoundManager::GetInstance())
    sound->PlayEffect(source.get(), soundName, false);
}

void SoundEventTrigger::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.functionName == "OnSoundEvent") OnSoundEvent(event.stringParameter);
}

}  // namespace Druvelle
