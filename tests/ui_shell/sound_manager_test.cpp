/*
 * Checks the sound manager: effects and their throttle, the three volumes, the music switch,
 * fades, the single instance and the mixer. The fixture builds a manager with one music source and
 * one effect source and runs a frame, so that both are ready before a test begins. Tests then call
 * the manager and read what happened from the audio log, the sources, the saved preferences and
 * the shared player data. The last test goes further and resets the whole engine to show that the
 * volumes come back from disk.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Contexts/MainContext.h"
#include "ui_shell/Sound/SoundCommand.h"
#include "ui_shell/Sound/SoundManager.h"

using namespace OrvaneTeam;
using engine::AudioEvent;
using engine::AudioLog;

namespace {

struct SoundManagerTest : ::testing::Test {
  engine::testing::Harness h;
  SoundManager* manager = nullptr;
  engine::AudioSource* music = nullptr;
  engine::AudioSource* effects = nullptr;

  void SetUp() override {
    // The player data is replaced before the manager is built, so the music switch starts from its
    // default in each test.
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    manager = Build("SoundManager");
    h.RunFrames(1);  // first frame: the effect source joins the effect sources
  }

  // Creates the object tree first and the component after it, then fills in the sources and clips.
  // On success it also points music and effects at the new sources.
  SoundManager* Build(const char* name) {
    engine::GameObject* root = engine::GameObject::Create(name);
    engine::GameObject* m = engine::GameObject::Create("Music", &root->transform());
    engine::GameObject* e = engine::GameObject::Create("Effects", &root->transform());
    auto* sm = root->AddComponent<SoundManager>();
    // A second manager asks for its own destruction while being added. Returning here keeps music
    // and effects on the first manager's sources and leaves the doomed one without any.
    if (!sm->IsAlive() || sm->IsDestroyRequested()) return sm;
    music = m->AddComponent<engine::AudioSource>();
    effects = e->AddComponent<engine::AudioSource>();
    sm->musicSource = music;
    sm->effectSource = effects;
    for (const char* clip : {SoundCommand::BATTLEMUSIC, SoundCommand::HOMEMUSIC, SoundCommand::JourneyMusic}) {
      sm->musicMain.push_back(engine::AudioClipLibrary::Get(clip));
    }
    for (const char* clip : {SoundCommand::SFX_BUTTON_TAP, SoundCommand::SFX_BUY_ITEM}) {
      sm->sounds.push_back(engine::AudioClipLibrary::Get(clip));
    }
    return sm;
  }

  // Effects are logged as one-shots and music as plays, so the two helpers never count each
  // other's sounds.
  int OneShots(const char* clip) { return AudioLog::Count(clip, AudioEvent::Kind::OneShot); }
  int Plays(const char* clip) { return AudioLog::Count(clip, AudioEvent::Kind::Play); }
};

TEST_F(SoundManagerTest, EffectThrottleIsPerClipAtItsBoundaryAlsoWhilePaused) {
  // With game time stopped, the throttle could never run out unless it measured real time.
  engine::Time::SetTimeScale(0);
  manager->PlayEffect(SoundCommand::SFX_BUTTON_TAP, false);
  manager->PlayEffect(SoundCommand::SFX_BUY_ITEM, false);  // another clip is not throttled
  EXPECT_EQ(OneShots(SoundCommand::SFX_BUTTON_TAP), 1);
  EXPECT_EQ(OneShots(SoundCommand::SFX_BUY_ITEM), 1);

  h.runtime().Step(0.1);  // exactly the period: still throttled, also on a caller's own source
  manager->PlayEffect(SoundCommand::SFX_BUTTON_TAP, false);
  engine::GameObject* other = engine::GameObject::Create("Actor");
  auto* own = other->AddComponent<engine::AudioSource>();
  manager->PlayEffect(own, SoundCommand::SFX_BUTTON_TAP, false);
  EXPECT_EQ(OneShots(SoundCommand::SFX_BUTTON_TAP), 1);

  // 0.101 s after the first sound the period is over, as it must be exceeded and not just reached.
  h.runtime().Step(0.001);
  manager->PlayEffect(own, SoundCommand::SFX_BUTTON_TAP, false);
  // Comes straight after the same clip on another source and is dropped, because the throttle goes
  // by clip and not by source. The count therefore rises from 1 to 2, not to 3.
  manager->PlayEffect(SoundCommand::SFX_BUTTON_TAP, false);
  EXPECT_EQ(OneShots(SoundCommand::SFX_BUTTON_TAP), 2);
  EXPECT_EQ(AudioLog::ForClip(SoundCommand::SFX_BUTTON_TAP).back().source, "Actor");
  engine::Time::SetTimeScale(1);

  manager->PlayEffect("missing", false);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Can't find sound: missing"));
}

TEST_F(SoundManagerTest, VolumesMultiplyAndWriteTheirPreferences) {
  manager->PlayMusic(SoundCommand::HOMEMUSIC, true);
  manager->SetMasterVolume(0.5f);
  // The default of -1 can't be a real volume, so a preference that was never written would fail
  // the check.
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("MasterVolume", -1), 0.5f);
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);  // music follows the master at once
  EXPECT_FLOAT_EQ(effects->volume(), 1.0f);  // effect sources wait for the next effect change
  manager->SetMusicVolume(0.6f);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("MusicVolume", -1), 0.6f);
  // Master 0.5 × music 0.6.
  EXPECT_FLOAT_EQ(music->volume(), 0.3f);
  manager->SetEffectVolume(0.8f);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("EffectVolume", -1), 0.8f);
  EXPECT_FLOAT_EQ(effects->volume(), 0.4f);
  // Returns the effective volume, 0.5 × 0.8, whereas EffectVolume() gives the effect setting
  // without the master.
  EXPECT_FLOAT_EQ(manager->GetEffectVolume(), 0.4f);

  // An effect on a caller's source takes the effective effect volume and joins the effect sources.
  engine::GameObject* other = engine::GameObject::Create("Actor");
  auto* own = other->AddComponent<engine::AudioSource>();
  // The source starts outside the manager's care. Playing once on it sets its volume and registers
  // it, so the next change reaches it too: 0.5 × 0.5 = 0.25.
  manager->PlayEffect(own, SoundCommand::SFX_BUY_ITEM, false);
  EXPECT_FLOAT_EQ(own->volume(), 0.4f);
  manager->SetEffectVolume(0.5f);
  EXPECT_FLOAT_EQ(own->volume(), 0.25f);

  // Volume 0 silences the music but keeps the switch on.
  manager->SetMusicVolume(0);
  EXPECT_TRUE(PlayerData::storageData->isOnMusic);
  EXPECT_FLOAT_EQ(music->volume(), 0);
}

TEST_F(SoundManagerTest, DataLoadAppliesSavedVolumesAndKeepsTheMusicSwitchAsSaved) {
  engine::Prefs::SetFloat("MasterVolume", 0.5f);
  engine::Prefs::SetFloat("MusicVolume", 0.8f);
  engine::Prefs::SetFloat("EffectVolume", 0.6f);
  PlayerData::storageData->isOnMusic = false;
  // The preferences and the switch are set first, since this event is what makes the manager read
  // them.
  MainContext::OnPlayerDataLoaded().Invoke();
  EXPECT_EQ(manager->storageData, PlayerData::storageData);
  EXPECT_FLOAT_EQ(manager->MasterVolume(), 0.5f);
  EXPECT_FLOAT_EQ(manager->EffectVolume(), 0.6f);
  // Master 0.5 × effect 0.6.
  EXPECT_FLOAT_EQ(effects->volume(), 0.3f);
  EXPECT_FALSE(PlayerData::storageData->isOnMusic);  // stays off
  // With the switch off the music volume reads 0 in spite of the saved 0.8. Applying the saved
  // volume must not count as the player turning music on.
  EXPECT_FLOAT_EQ(manager->MusicVolume(), 0);
  EXPECT_FALSE(music->isPlaying());

  // The player's own change turns music on again, starting the battle music.
  manager->SetMusicVolume(0.8f);
  EXPECT_TRUE(PlayerData::storageData->isOnMusic);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip()->name, SoundCommand::BATTLEMUSIC);
  // The player's 0.8 × the loaded master of 0.5.
  EXPECT_FLOAT_EQ(music->volume(), 0.4f);
}

TEST_F(SoundManagerTest, MusicSwitch) {
  PlayerData::storageData->isOnMusic = false;
  manager->PlayMusic(SoundCommand::HOMEMUSIC, true);
  // While the switch is off a request for music is dropped: nothing reaches the log.
  EXPECT_EQ(Plays(SoundCommand::HOMEMUSIC), 0);
  PlayerData::storageData->isOnMusic = true;
  // Flipping the flag in the data does nothing by itself; this call makes the manager act on it,
  // here by starting the battle music.
  manager->OnUpdateMusic(1);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip()->name, SoundCommand::BATTLEMUSIC);
  PlayerData::storageData->isOnMusic = false;
  manager->OnUpdateMusic(1);
  EXPECT_FALSE(music->isPlaying());
  // Switching off both stops the source and sets its volume to 0.
  EXPECT_FLOAT_EQ(music->volume(), 0);
}

TEST_F(SoundManagerTest, PlayingAClipAgain) {
  manager->PlayMusic(SoundCommand::HOMEMUSIC, true);
  manager->PlayMusic(SoundCommand::HOMEMUSIC, true);  // by name: restarts
  EXPECT_EQ(Plays(SoundCommand::HOMEMUSIC), 2);

  // The clip is fetched once and the same object is passed each time, which selects the overload
  // that leaves a playing clip alone.
  auto journey = engine::AudioClipLibrary::Get(SoundCommand::JourneyMusic);
  manager->PlayMusic(journey, true);
  manager->PlayMusic(journey, true);  // the same clip object while it plays: keeps playing
  EXPECT_EQ(Plays(SoundCommand::JourneyMusic), 1);
  manager->StopSource(music);
  // The clip is still the source's current one, so the manager must look at whether it is playing
  // and not only at which clip is set.
  manager->PlayMusic(journey, true);  // stopped: starts again
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(Plays(SoundCommand::JourneyMusic), 2);
}

TEST_F(SoundManagerTest, FadesRunInGameTime) {
  manager->PlayMusic(SoundCommand::HOMEMUSIC, true);
  manager->StopMusicFade(0.5f);
  h.RunFor(0.25);
  EXPECT_TRUE(music->isPlaying());
  // Half way through the fade the volume has dropped but the music goes on; it stops only at the
  // end.
  EXPECT_LT(music->volume(), 1.0f);
  h.RunFor(0.3);
  EXPECT_FALSE(music->isPlaying());
  // The volume returns to full once the music has stopped. Left at 0, it would make the next plain
  // start silent.
  EXPECT_FLOAT_EQ(music->volume(), 1.0f);

  // A cross-fade to the clip that was stopped brings it back and fades it in.
  auto home = engine::AudioClipLibrary::Get(SoundCommand::HOMEMUSIC);
  manager->PlayMusicFade(home, true, 0.5f);
  // The two runs add up to 1.15 s, enough for 0.5 s of fading out followed by 0.5 s of fading in.
  // By 0.55 s the new music is already playing.
  h.RunFor(0.55);
  EXPECT_TRUE(music->isPlaying());
  h.RunFor(0.6);
  EXPECT_FLOAT_EQ(music->volume(), 1.0f);
}

TEST_F(SoundManagerTest, ASecondManagerDestroysItself) {
  SoundManager* first = manager;
  engine::AudioSource* firstMusic = music;
  Build("SoundManager2");
  // The destruction asked for while building is carried out within this frame, after which the
  // object can no longer be found.
  h.RunFrames(1);
  EXPECT_EQ(SoundManager::instance.get(), first);
  EXPECT_EQ(engine::GameObject::Find("SoundManager2"), nullptr);
  // The static call goes through the shared instance. A count of exactly one shows that the first
  // manager still answers and the second adds nothing.
  SoundManager::PlayEffect(SoundCommand::SFX_BUTTON_TAP);
  EXPECT_EQ(OneShots(SoundCommand::SFX_BUTTON_TAP), 1);
  EXPECT_EQ(first->musicSource.get(), firstMusic);
}

TEST_F(SoundManagerTest, RoomVolumeGoesThroughTheMixer) {
  manager->mixer = engine::AudioMixer::Create("Rooms");
  // The new mixer exposes no parameter yet, so the volume can't be read back and the manager logs
  // that.
  manager->SetRoomVolume(2, -6);
  EXPECT_TRUE(h.HasLog("Mixer: can't get!"));
  // The parameter's name is the room number written as text.
  manager->mixer->ExposeParameter("2");
  manager->SetRoomVolume(2, -6);
  EXPECT_TRUE(h.HasLog("Mixer: room=2, db=-6, read=-6"));
}

}  // namespace

namespace {

// Leaving the application (a pause, which may end in the process being killed, or a quit) writes the volumes
// to disk; the next start of the program reads them back.
TEST(SoundManagerVolumesOnDisk, TheThreeVolumesSurviveARestart) {
  engine::testing::Harness h;
  for (bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "pause");
    // Set in every round, because the resets at the end of the previous one clear the engine's
    // state.
    engine::Storage::SetPersistentDataPath(h.dataPath());
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    auto* manager = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    h.RunFrames(1);
    // The master volume differs between the rounds, so values left from the pause round could not
    // satisfy the quit round.
    manager->SetMasterVolume(quit ? 0.25f : 0.5f);
    manager->SetMusicVolume(0.75f);
    manager->SetEffectVolume(0.125f);
    if (quit) engine::Runtime::Instance().RaiseApplicationQuit();
    else engine::Runtime::Instance().SetApplicationPause(true);

    // Read before the reset, so the file must have been written by the pause or quit itself.
    auto onDisk = engine::Storage::ReadText(engine::Storage::PersistentDataPath() / engine::Prefs::kFileName);
    ASSERT_TRUE(onDisk.text);
    EXPECT_NE(onDisk.text->find("\"EffectVolume\""), std::string::npos) << *onDisk.text;

    // A new process: nothing in memory, the same data folder.
    engine::Runtime::Reset();
    engine::StaticRegistry::ResetAll();
    // The folder has to be named again before a manager or the preferences look for the file.
    engine::Storage::SetPersistentDataPath(h.dataPath());
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    manager = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    h.RunFrames(1);
    // The new manager takes over the saved volumes when the player data is reported as loaded.
    MainContext::OnPlayerDataLoaded().Invoke();
    EXPECT_FLOAT_EQ(manager->MasterVolume(), quit ? 0.25f : 0.5f);
    EXPECT_FLOAT_EQ(manager->MusicVolume(), 0.75f);
    EXPECT_FLOAT_EQ(manager->EffectVolume(), 0.125f);
    engine::Runtime::Reset();
    engine::StaticRegistry::ResetAll();
    // Removes the file so that the next round starts without saved volumes and has to write its
    // own.
    std::filesystem::remove(h.dataPath() / engine::Prefs::kFileName);
  }
}

}  // namespace
