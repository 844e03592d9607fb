#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays clips on its object. Playback is simulated on the real-time clock (audio ignores the time scale): a
// clip started with Play plays for its length divided by the pitch, or until stopped when looped. Every
// start and stop goes to AudioLog.
class AudioSource : public Behaviour {
 public:
  const AudioClipPtr& clip() const { return clip_; }
  // Changing the clip stops the current playback.
  void SetClip(AudioClipPtr clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // 0..1 (clamped).
  float volume() const { return volume_; }
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  // Plays the clip when the source is enabled (default false here: code-built sources start on request).
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool v) { playOnAwake_ = v; }
  const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return output_; }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { output_ = std::move(group); }

  // Starts the clip from the beginning (also when it was playing). Nothing without a clip or while the
  // source is disabled or its object inactive (logged as a warning, as the platform does).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays the clip once over whatever plays, at volume × volumeScale; does not change clip, loop or isPlaying.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

  // True while the clip is playing (a looped clip until stopped; a clip until its end).
  bool isPlaying() const;
  // Seconds into the clip.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Log(int kind, const AudioClipPtr& clip, float volume) const;
  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool mute_ = false;
  bool playOnAwake_ = false;
  std::shared_ptr<AudioMixerGroup> output_;
  bool playing_ = false;
  bool paused_ = false;
  double startedAt_ = 0;   // real time the current playback started (shifted by pauses)
  double pausedAt_ = 0;
};

}  // namespace engine
