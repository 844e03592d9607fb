/*
 * Plays music and effects by clip or by name, at volumes derived from three stored preferences and
 * the music switch in the player state. Awake claims the shared instance and subscribes to the
 * player-data notice, which loads the volumes and can start the music. Names are looked up in
 * musicMain or sounds, the lists SoundSetup::FillClipLists fills. Fades run as routines on
 * musicSource and check their reference again after each wait.
 */
#include "ui_shell/Sound/SoundManager.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Contexts/MainContext.h"
#include "ui_shell/Sound/SoundCommand.h"

namespace OrvaneTeam {

engine::Ref<SoundManager> SoundManager::instance;

namespace {
const engine::StaticResetHook resetHook{[] { SoundManager::instance.reset(); }};

double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }
}  // namespace

void SoundManager::Awake() {
  PersistantAndSingletonBehavior<SoundManager>::Awake();
  // A duplicate returns before subscribing, so _subscribed stays false and its OnDestroy leaves
  // the event alone.
  if (instance && instance.get() != this) {
    engine::Object::Destroy(&gameObject());
    return;
  }
  instance = this;
  _effectsLastPlay.clear();
  _loadedHandle = MainContext::OnPlayerDataLoaded() += engine::Delegate<>(this, &SoundManager::OnPlayerDataLoaded);
  _subscribed = true;
}

// SoundSetup::Create assigns effectSource after adding this component, so the source is registered
// here and not in Awake.
void SoundManager::Start() { AddSFXSource(effectSource.get()); }

void SoundManager::OnDestroy() {
  if (_subscribed) {
    MainContext::OnPlayerDataLoaded() -= _loadedHandle;
    _subscribed = false;
  }
}

void SoundManager::OnApplicationPause(bool paused) {
  if (paused) engine::Prefs::Save();
}

void SoundManager::OnApplicationQuit() { engine::Prefs::Save(); }

void SoundManager::OnPlayerDataLoaded() {
  storageData = PlayerData::storageData;
  UpdateVolumes();
}

bool SoundManager::IsOnMusic() const {
  // The live player state is the switch's home; the copy taken at load stands in before there is one.
  const auto& state = PlayerData::storageData ? PlayerData::storageData : storageData;
  // With no state at all the switch counts as on, so music can play before player data is loaded.
  return state ? state->isOnMusic : true;
}

void SoundManager::SetMasterVolume(float value) {
  _masterVolume = value;
  engine::Prefs::SetFloat(kMasterVolumeKey, value);
  OnUpdateMusic(1);
}

// The stored volume is not changed by the switch: a level of 0.6 reads as 0 while music is off and
// as 0.6 once it is on again.
float SoundManager::MusicVolume() const { return IsOnMusic() ? _musicVolume : 0.0f; }

void SoundManager::SetMusicVolume(float value) { ApplyMusicVolume(value, true); }

void SoundManager::ApplyMusicVolume(float value, bool fromPlayer) {
  _musicVolume = value;
  // Must come before OnUpdateMusic, which reads the switch to compute the volume and to decide
  // whether to start or stop. A value of 0 leaves the switch as it is.
  if (fromPlayer && value > 0 && PlayerData::storageData) PlayerData::storageData->isOnMusic = true;
  engine::Prefs::SetFloat(kMusicVolumeKey, value);
  OnUpdateMusic(1);
}

void SoundManager::SetEffectVolume(float value) {
  _effectVolume = value;
  engine::Prefs::SetFloat(kEffectVolumeKey, value);
  OnUpdateSFX(1);
}

void SoundManager::UpdateVolumes() {
  // Master is loaded first because the two calls below multiply by it: with master 0.5 and effects
  // 0.8 saved, the effect sources get 0.4.
  SetMasterVolume(engine::Prefs::GetFloat(kMasterVolumeKey, 1.0f));
  // A load applies the saved volume but keeps the saved music switch: only the player turns music back on.
  ApplyMusicVolume(engine::Prefs::GetFloat(kMusicVolumeKey, 1.0f), false);
  SetEffectVolume(engine::Prefs::GetFloat(kEffectVolumeKey, 1.0f));
}

void SoundManager::OnUpdateMusic(int /*scale*/) {
  engine::AudioSource* source = musicSource.get();
  if (source == nullptr) return;
  source->SetVolume(EffectiveMusicVolume());
  const bool on = IsOnMusic();
  if (!on && source->isPlaying()) {
    source->Stop();
    return;
  }
  // A master or music volume change can therefore start playback as well as alter the level: an
  // idle source with the switch on begins looping the battle clip.
  if (on && !source->isPlaying()) {
    source->Play();
    PlayMusic(SoundCommand::BATTLEMUSIC, true);
  }
}

void SoundManager::OnUpdateSFX(int scale) {
  const float volume = _effectVolume * _masterVolume * static_cast<float>(scale);
  for (auto& source : sfxSources) {
    if (source) source->SetVolume(volume);
  }
}

engine::AudioClipPtr SoundManager::FindClip(const std::vector<engine::AudioClipPtr>& list,
                                            const std::string& name) const {
  // If two clips share a name, the first in the list wins. A missing name is logged and gives
  // null, which the callers treat as nothing to play.
  for (const auto& clip : list) {
    if (clip && clip->name == name) return clip;
  }
  engine::Debug::LogError("Can't find sound: " + name);
  return nullptr;
}

void SoundManager::PlayMusic(const std::string& name, bool loop) {
  if (!IsOnMusic()) return;
  Play(musicSource.get(), name, EffectiveMusicVolume(), loop);
}

void SoundManager::PlayMusic(const engine::AudioClipPtr& audio, bool loop) {
  if (!IsOnMusic()) return;
  Play(musicSource.get(), audio, EffectiveMusicVolume(), loop);
}

// Does not test the music switch. While music is off the effective volume is 0, so the clip runs
// silently on the given source.
void SoundManager::PlayMusic(engine::AudioSource* audio, const std::string& soundName, bool loop) {
  Play(audio, soundName, EffectiveMusicVolume(), loop);
}

// Unlike the overload that takes a clip, this one has no check for a clip that is already playing.
void SoundManager::Play(engine::AudioSource* source, const std::string& soundName, float volume, bool loop) {
  engine::AudioClipPtr clip = FindClip(musicMain, soundName);
  if (!clip || source == nullptr) return;
  source->SetLoop(loop);
  source->SetClip(clip);
  source->SetVolume(volume);
  source->Play();
}

void SoundManager::Play(engine::AudioSource* source, const engine::AudioClipPtr& audioClip, float volume, bool loop) {
  if (!audioClip || source == nullptr) return;
  // The clip that is already playing keeps playing; the same clip after a stop starts again.
  if (audioClip == source->clip() && source->isPlaying()) return;
  source->SetLoop(loop);
  source->SetClip(audioClip);
  source->SetVolume(volume);
  source->Play();
}

// Plays whatever clip the source already holds; a disabled source is left alone.
void SoundManager::Play(engine::AudioSource* source, float volume, bool loop) {
  if (source == nullptr || !source->enabled()) return;
  source->SetLoop(loop);
  source->SetVolume(volume);
  source->Play();
}

void SoundManager::PlaySource(engine::AudioSource* audio, bool loop) { Play(audio, EffectiveMusicVolume(), loop); }

void SoundManager::StopSource(engine::AudioSource* source) {
  if (source != nullptr) source->Stop();
}

void SoundManager::StopMusicFade(float fadeDelay) { StartRoutine(StopMusicFadeRoutine(fadeDelay)); }

engine::Routine SoundManager::StopMusicFadeRoutine(float fadeDelay) {
  engine::Ref<engine::AudioSource> source = musicSource;
  if (!source || !source->isPlaying()) co_return;
  engine::Tween fade = engine::Tweens::Volume(*source, 0.0f, fadeDelay);
  co_await engine::WaitForSeconds{fadeDelay};
  // The wait and the fade end in the same frame; the fade must not overwrite the restored volume.
  fade.Kill();
  // The source can be destroyed during the wait, for example with its scene.
  if (!source) co_return;
  source->Stop();
  // The fade left the source near 0, so the normal level is put back for the next playback.
  source->SetVolume(EffectiveMusicVolume());
}

void SoundManager::PlayMusicFade(const engine::AudioClipPtr& audio, bool loop, float fadeDelay) {
  if (!IsOnMusic()) return;
  StartRoutine(PlayMusicFadeRoutine(audio, loop, fadeDelay));
}

engine::Routine SoundManager::PlayMusicFadeRoutine(engine::AudioClipPtr audio, bool loop, float fadeDelay) {
  // Computed from the settings, not read from the source, whose own volume is about to be faded to
  // 0.
  const float volume = EffectiveMusicVolume();
  engine::Ref<engine::AudioSource> source = musicSource;
  if (!source) co_return;
  engine::Tween fadeOut = engine::Tweens::Volume(*source, 0.0f, fadeDelay);
  co_await engine::WaitForSeconds{fadeDelay};
  fadeOut.Kill();
  if (!source) co_return;
  Play(source.get(), audio, volume, loop);
  // Play sets the full volume when it starts a clip, so the level is dropped to 0 before the rise.
  // With a fadeDelay of 0.5 the whole change takes about 1 s: 0.5 down, then 0.5 up.
  source->SetVolume(0.0f);
  engine::Tweens::Volume(*source, volume, fadeDelay);
}

bool SoundManager::Throttled(const engine::AudioClipPtr& clip) const {
  auto it = _effectsLastPlay.find(clip);
  // A clip last started 0.05 s ago is held back, and one started 0.2 s ago may play. Times are
  // kept per clip, so different effects do not block one another.
  return it != _effectsLastPlay.end() && Now() - it->second <= static_cast<double>(_effectPeriod);
}

void SoundManager::PlayEffect(engine::AudioSource* audio, const std::string& soundName, bool loop) {
  // Registered before the clip lookup, so the source follows later effect volume changes even when
  // the name is not found.
  AddSFXSource(audio);
  engine::AudioClipPtr clip = FindClip(sounds, soundName);
  if (!clip || audio == nullptr) return;
  audio->SetVolume(GetEffectVolume());
  audio->SetLoop(loop);
  if (!loop) {
    if (Throttled(clip)) return;
    audio->PlayOneShot(clip);
    _effectsLastPlay[clip] = Now();
    return;
  }
  // Looping effects skip the throttle and record no start time. If the source is already playing,
  // it is not started again.
  audio->SetClip(clip);
  if (!audio->isPlaying()) audio->Play();
}

void SoundManager::PlayEffect(const std::string& soundName, bool onlyPlayIfInFactory) {
  if (onlyPlayIfInFactory && PlayerData::currentGameMode != GameModes::MainGamePlay) return;
  engine::AudioClipPtr clip = FindClip(sounds, soundName);
  if (clip) PlayEffect(clip);
}

void SoundManager::PlayEffect(const engine::AudioClipPtr& audioClip) {
  // The throttle time is shared with the one-shot path of the overload that takes a source, so the
  // same clip is limited across both.
  if (!audioClip || Throttled(audioClip)) return;
  engine::AudioSource* source = effectSource.get();
  if (source == nullptr) return;
  source->SetVolume(GetEffectVolume());
  source->SetLoop(false);
  source->PlayOneShot(audioClip);
  _effectsLastPlay[audioClip] = Now();
}

void SoundManager::PlayEffect(const std::string& soundName) {
  if (instance) instance->PlayEffect(soundName, false);
}

void SoundManager::AddSFXSource(engine::AudioSource* source) {
  if (source == nullptr) return;
  // Keeps each source in the list once, so callers may register the same one repeatedly.
  for (const auto& s : sfxSources) {
    if (s.get() == source) return;
  }
  sfxSources.emplace_back(source);
}

void SoundManager::AddAmbientSource(engine::AudioSource* source) {
  if (source == nullptr) return;
  for (const auto& s : ambientSources) {
    if (s.get() == source) return;
  }
  ambientSources.emplace_back(source);
}

void SoundManager::SetMuteAllAmbient(bool muted) {
  for (auto& s : ambientSources) {
    if (s) s->SetMute(muted);
  }
}

void SoundManager::SetRoomVolume(int roomIndex, float db) {
  // The mixer parameter is named by the room number alone, such as "3" for room 3.
  const std::string name = std::to_string(roomIndex);
  float read = 0;
  if (!mixer) {
    engine::Debug::Log("Mixer: can't get!");
    return;
  }
  mixer->SetFloat(name, db);
  // Reads the value back, so the log shows what the mixer holds beside what was requested.
  if (!mixer->GetFloat(name, read)) {
    engine::Debug::Log("Mixer: can't get!");
    return;
  }
  engine::Debug::Log(fmt::format("Mixer: room={}, db={}, read={}", roomIndex, db, read));
}

}  // namespace OrvaneTeam
