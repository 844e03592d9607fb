/*
 * Sets the source's volume once, 0.1 seconds after the start; a later change of masterVolume needs
 * another SyncVolume call.
 */
#include "foundation/Common/AudioVolumeSync.h"

#include "engine/core/GameObject.h"
#include "foundation/Common/Settings.h"

namespace OrvaneTeam {

void AudioVolumeSync::Start() {
  // A delayed call ends with its behaviour.
  Invoke("SyncVolume", [this] { SyncVolume(); }, 0.1f);
}

void AudioVolumeSync::SyncVolume() {
  // A source assigned beforehand is kept; otherwise one on the same object is used.
  if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
  Settings* settings = Settings::GetInstance();
  if (settings == nullptr) return;
  if (engine::AudioSource* source = audioSource.get()) source->SetVolume(settings->masterVolume);
}

}  // namespace OrvaneTeam
