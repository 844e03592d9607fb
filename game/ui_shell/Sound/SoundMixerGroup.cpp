/*
 * Sends the audio source on this object to the first mixer group that matches path.
 * SoundManager::instance and its mixer must be set before Start; otherwise the output stays
 * unchanged.
 */
#include "ui_shell/Sound/SoundMixerGroup.h"

#include "engine/audio/AudioSource.h"
#include "ui_shell/Sound/SoundManager.h"

namespace OrvaneTeam {

void SoundMixerGroup::Start() {
  auto* source = GetComponent<engine::AudioSource>();
  if (source == nullptr || !SoundManager::instance || !SoundManager::instance->mixer) return;
  auto groups = SoundManager::instance->mixer->FindMatchingGroups(path);
  if (!groups.empty()) source->SetOutputAudioMixerGroup(groups.front());
}

}  // namespace OrvaneTeam
