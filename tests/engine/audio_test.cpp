/*
 * Checks audio playback without sound, by means of the source's state and a log of what was
 * played. Clips come from a library by name, a source plays them through a mixer group, and each
 * play, stop or one-shot adds a log entry with its clip, volume, group and time. Stepping the
 * runtime moves playback on in real time. The remaining tests cover mixer group lookup, decibel
 * conversion and a volume fade tied to its source.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"

using namespace engine;

namespace {

// The order of the members matters: the harness must exist before the object is created, and the
// object before its source is added.
struct AudioTest : ::testing::Test {
  engine::testing::Harness h;
  GameObject* go = GameObject::Create("Speaker");
  AudioSource* source = go->AddComponent<AudioSource>();
};

TEST_F(AudioTest, ClipsComeFromContentOrCode) {
  auto music = AudioClipLibrary::Get("HomeMusic");
  ASSERT_TRUE(music);
  EXPECT_FLOAT_EQ(music->length, 96.0f);
  EXPECT_EQ(AudioClipLibrary::Get("HomeMusic"), music);  // shared: compared by identity
  EXPECT_FALSE(AudioClipLibrary::Get("nope"));
  auto custom = AudioClipLibrary::Register("custom", 2);
  EXPECT_EQ(AudioClipLibrary::Get("custom"), custom);
}

TEST_F(AudioTest, PlaysForTheClipLengthInRealTimeAndLogsWhatPlays) {
  auto mixer = AudioMixer::Create("Main");
  source->SetOutputAudioMixerGroup(mixer->AddGroup("Music"));
  source->SetClip(AudioClipLibrary::Register("jingle", 1.0f));
  source->SetVolume(0.5f);
  Time::SetTimeScale(0);  // audio ignores the time scale
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  h.runtime().Step(0.6);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.6f, 1e-4f);
  // 0.6 + 0.5 = 1.1 s, past the end of the 1 s clip.
  h.runtime().Step(0.5);
  EXPECT_FALSE(source->isPlaying());

  source->SetLoop(true);
  source->Play();
  h.runtime().Step(5);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());

  source->PlayOneShot(AudioClipLibrary::Register("blip", 0.1f), 0.5f);
  EXPECT_FALSE(source->isPlaying());  // a one-shot leaves the source's own playback alone

  const auto& log = AudioLog::Events();
  // The four entries are the first play, the looped play, the stop and the one-shot. The jingle
  // running out by itself adds no stop entry.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].kind, AudioEvent::Kind::Play);
  EXPECT_EQ(log[0].clip, "jingle");
  EXPECT_FLOAT_EQ(log[0].volume, 0.5f);
  // A group added by a bare name is placed under Master.
  EXPECT_EQ(log[0].group, "Master/Music");
  EXPECT_EQ(log[0].source, "Speaker");
  EXPECT_EQ(log[2].kind, AudioEvent::Kind::Stop);
  EXPECT_NEAR(log[2].time - log[1].time, 5.0, 1e-6);
  EXPECT_EQ(log[3].kind, AudioEvent::Kind::OneShot);
  // A one-shot's volume is multiplied by the source's: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(log[3].volume, 0.25f);
  EXPECT_EQ(AudioLog::Count("jingle", AudioEvent::Kind::Play), 2);
  Time::SetTimeScale(1);
}

TEST_F(AudioTest, DisabledSourcesDoNotPlayAndStopWhenSwitchedOff) {
  source->SetClip(AudioClipLibrary::Register("loop", 3));
  source->SetLoop(true);
  source->Play();
  go->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  // The second Play, on an inactive object, is not logged, while switching the object off logs the
  // one stop.
  EXPECT_EQ(AudioLog::Of(AudioEvent::Kind::Play).size(), 1u);
  EXPECT_EQ(AudioLog::Of(AudioEvent::Kind::Stop).size(), 1u);
}

TEST_F(AudioTest, MixerGroupsAndExposedParametersInDecibels) {
  auto mixer = AudioMixer::Create("Main");
  // Adding a path also creates the groups missing along it, here SFX.
  auto sfx = mixer->AddGroup("Master/SFX/UI");
  mixer->AddGroup("Music");
  auto found = mixer->FindMatchingGroups("UI");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], sfx);
  EXPECT_EQ(mixer->FindMatchingGroups("SFX/UI").size(), 1u);
  EXPECT_EQ(mixer->FindMatchingGroups("FX/UI").size(), 0u);  // whole names only
  // A search matches the end of a group's path, so the groups below Master are not found.
  EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 1u);
  EXPECT_EQ(mixer->FindMatchingGroups("").size(), 4u);  // Master, SFX, UI, Music

  float db = 0;
  EXPECT_FALSE(mixer->SetFloat("0", -10));  // not exposed
  EXPECT_FALSE(mixer->GetFloat("0", db));
  mixer->ExposeParameter("0", 0);
  EXPECT_TRUE(mixer->SetFloat("0", -10));
  EXPECT_TRUE(mixer->GetFloat("0", db));
  EXPECT_FLOAT_EQ(db, -10);
  // Clearing returns the parameter to its exposed default of 0 and keeps it exposed.
  EXPECT_TRUE(mixer->ClearFloat("0"));
  EXPECT_TRUE(mixer->GetFloat("0", db));
  EXPECT_FLOAT_EQ(db, 0);

  EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibels(1), 0);
  EXPECT_NEAR(AudioMixer::LinearToDecibels(0.5f), -6.0206f, 1e-3f);
  // The logarithm of 0 has no finite value, so silence is set at -80 dB, and -80 converts back to
  // exactly 0 instead of 0.0001.
  EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibels(0), -80);
  EXPECT_NEAR(AudioMixer::DecibelsToLinear(-20), 0.1f, 1e-6f);
  EXPECT_FLOAT_EQ(AudioMixer::DecibelsToLinear(-80), 0);
}

TEST_F(AudioTest, VolumeFadeFollowsTheSourceLifetime) {
  source->SetVolume(1);
  Tween fade = Tweens::Volume(*source, 0, 1).SetEase(Ease::Linear);
  h.runtime().Step(0.5);
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  Object::Destroy(go);
  h.runtime().Step(0.1);
  h.runtime().Step(0.1);
  // Only 0.7 s of the 1 s fade has passed, so it ended because its source was destroyed and not
  // because it finished.
  EXPECT_FALSE(fade.IsActive());
}

}  // namespace
