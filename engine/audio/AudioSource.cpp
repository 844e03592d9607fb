/*
 * Simulates playback without touching sound: a source is a few flags and a start time, and the
 * position is worked out from the real-time clock whenever it is asked for. Play stamps the start,
 * Pause stamps the pause, and UnPause moves the start forward by the gap. Nothing runs when a clip
 * reaches its end, so playing_ stays set and isPlaying compares the elapsed time with the length.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioLog.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
double Now() { return Time::realtimeSinceStartupAsDouble(); }
}  // namespace

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  if (isPlaying()) Stop();
  playing_ = false;
  paused_ = false;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Log(int kind, const AudioClipPtr& clip, float volume) const {
  AudioEvent e;
  e.kind = static_cast<AudioEvent::Kind>(kind);
  e.source = gameObject().name();
  e.clip = clip ? clip->name : std::string();
  e.volume = volume;
  e.loop = loop_;
  e.mute = mute_;
  e.group = output_ ? output_->path() : std::string();
  e.time = Now();
  AudioLog::Record(std::move(e));
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  if (!clip_) return;
  playing_ = true;
  paused_ = false;
  startedAt_ = Now();
  Log(static_cast<int>(AudioEvent::Kind::Play), clip_, volume_);
}

void AudioSource::Stop() {
  const bool was = playing_;
  playing_ = false;
  paused_ = false;
  if (was) Log(static_cast<int>(AudioEvent::Kind::Stop), clip_, volume_);
}

void AudioSource::Pause() {
  if (!isPlaying()) return;
  paused_ = true;
  pausedAt_ = Now();
  Log(static_cast<int>(AudioEvent::Kind::Pause), clip_, volume_);
}

void AudioSource::UnPause() {
  if (!playing_ || !paused_) return;
  paused_ = false;
  // Shifting the start hides the pause from the clock: started at 10, paused at 12 and resumed at
  // 15 gives a start of 13, so the position is still 2.
  startedAt_ += Now() - pausedAt_;
  Log(static_cast<int>(AudioEvent::Kind::UnPause), clip_, volume_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  Log(static_cast<int>(AudioEvent::Kind::OneShot), clip, volume_ * volumeScale);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || paused_ || !clip_) return false;
  if (loop_) return true;
  const float p = std::fabs(pitch_);
  // At pitch zero the position never advances, so the clip never ends; returning here also avoids
  // dividing by zero.
  if (p <= 0) return true;
  // A clip of 4 seconds at pitch 2 or -2 plays for 2 seconds.
  return Now() - startedAt_ < static_cast<double>(clip_->length) / p;
}

float AudioSource::time() const {
  if (!playing_ || !clip_ || clip_->length <= 0) return 0;
  double t = ((paused_ ? pausedAt_ : Now()) - startedAt_) * std::fabs(pitch_);
  if (loop_) t = std::fmod(t, static_cast<double>(clip_->length));
  // The elapsed time keeps growing after an unlooped clip ends, so the position is held at the
  // clip's length.
  return static_cast<float>(std::min(t, static_cast<double>(clip_->length)));
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  // The platform stops a source whose object or component is switched off.
  if (playing_) Stop();
}

}  // namespace engine
