/*
 * Holds the master volume and pause flag as process-wide values shared by all listeners, put back
 * to full volume and unpaused by the reset hook.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/core/StaticRegistry.h"

namespace engine {
namespace {
float listenerVolume = 1.0f;
bool listenerPaused = false;
const StaticResetHook resetHook{[] {
  listenerVolume = 1.0f;
  listenerPaused = false;
}};
}  // namespace

float AudioListener::volume() { return listenerVolume; }
// Out-of-range values are clamped: 1.5 becomes 1.
void AudioListener::SetVolume(float v) { listenerVolume = std::clamp(v, 0.0f, 1.0f); }
bool AudioListener::pause() { return listenerPaused; }
void AudioListener::SetPause(bool paused) { listenerPaused = paused; }

}  // namespace engine
