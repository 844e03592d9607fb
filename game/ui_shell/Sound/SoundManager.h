#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "foundation/Singletons/PersistantAndSingletonBehavior.h"

namespace OrvaneTeam {

class PlayerStorageDataEntity;

// The game's one audio service: music and effects by clip name, the master, music and effect volumes kept in
// the preference store, the player's music switch (`isOnMusic` of the player state), and fades before scene
// changes. Lives for the whole run; callers reach it through `instance`.
class SoundManager : public PersistantAndSingletonBehavior<SoundManager> {
 public:
  static constexpr const char* kMasterVolumeKey = "MasterVolume";
  static constexpr const char* kMusicVolumeKey = "MusicVolume";
  static constexpr const char* kEffectVolumeKey = "EffectVolume";

  // Scene data: the mixer, the effect and music clips, and the two sources.
  std::shared_ptr<engine::AudioMixer> mixer;
  static engine::Ref<SoundManager> instance;
  std::vector<engine::AudioClipPtr> sounds;
  std::vector<engine::AudioClipPtr> musicMain;
  engine::Ref<engine::AudioSource> effectSource;
  engine::Ref<engine::AudioSource> musicSource;
  std::vector<engine::Ref<engine::AudioSource>> sfxSources;
  std::vector<engine::Ref<engine::AudioSource>> ambientSources;
  std::shared_ptr<PlayerStorageDataEntity> storageData;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // The preference store is written only when asked: leaving the application keeps the volumes on disk.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Volumes, 0 to 1. Each set writes its preference and applies it.
  float MasterVolume() const { return _masterVolume; }
  void SetMasterVolume(float value);
  // 0 while the music switch is off. Setting a value above 0 turns the switch on.
  float MusicVolume() const;
  void SetMusicVolume(float value);
  float EffectVolume() const { return _effectVolume; }
  void SetEffectVolume(float value);
  float GetEffectVolume() const { return _effectVolume * _masterVolume; }
  // Reads the three preferences (default 1) and applies them; the music switch stays as saved.
  void UpdateVolumes();
  void OnUpdateMusic(int scale);
  void OnUpdateSFX(int scale);
  void OnPlayerDataLoaded();

  // Music.
  void PlayMusic(const std::string& name, bool loop);
  void PlayMusic(const engine::AudioClipPtr& audio, bool loop);
  void PlayMusic(engine::AudioSource* audio, const std::string& soundName, bool loop);
  void Play(engine::AudioSource* source, const std::string& soundName, float volume, bool loop);
  void Play(engine::AudioSource* source, const engine::AudioClipPtr& audioClip, float volume, bool loop);
  void Play(engine::AudioSource* source, float volume, bool loop);
  void PlaySource(engine::AudioSource* audio, bool loop);
  void StopSource(engine::AudioSource* source);
  void PlayMusicFade(const engine::AudioClipPtr& audio, bool loop, float fadeDelay);
  void StopMusicFade(float fadeDelay);

  // Effects.
  void PlayEffect(engine::AudioSource* audio, const std::string& soundName, bool loop);
  void PlayEffect(const std::string& soundName, bool onlyPlayIfInFactory);
  void PlayEffect(const engine::AudioClipPtr& audioClip);
  // A one-shot UI effect through the current manager; nothing when there is none.
  static void PlayEffect(const std::string& soundName);
  void AddSFXSource(engine::AudioSource* source);
  void AddAmbientSource(engine::AudioSource* source);
  void SetMuteAllAmbient(bool muted);
  void SetRoomVolume(int roomIndex, float db);
  void PlayCachedRandom() {}

  // The effective music volume: MusicVolume() × master.
  float EffectiveMusicVolume() const { return MusicVolume() * _masterVolume; }

 private:
  bool IsOnMusic() const;
  // Stores the music volume; only a player's change (not a load) turns the music switch on.
  void ApplyMusicVolume(float value, bool fromPlayer);
  engine::AudioClipPtr FindClip(const std::vector<engine::AudioClipPtr>& list, const std::string& name) const;
  // True when the clip started as a one-shot no more than the period ago.
  bool Throttled(const engine::AudioClipPtr& clip) const;
  engine::Routine StopMusicFadeRoutine(float fadeDelay);
  engine::Routine PlayMusicFadeRoutine(engine::AudioClipPtr audio, bool loop, float fadeDelay);

  std::map<engine::AudioClipPtr, double> _effectsLastPlay;
  static constexpr float _effectPeriod = 0.1f;
  float _masterVolume = 1.0f;
  float _musicVolume = 1.0f;
  float _effectVolume = 1.0f;
  engine::Event<>::Handle _loadedHandle = -1;
  bool _subscribed = false;
};

}  // namespace OrvaneTeam
