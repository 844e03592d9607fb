// The pieces the real scenes wire, each proven once in the program as a player starts it against the stand-in:
// music and effects, the restart after an expired login, the analytics sinks, the toast and the home screens.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioLog.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Pointer.h"
#include "stand_in_game.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace {

using engine::AudioEvent;
using engine::AudioLog;

class AssembledGame : public pallowin::testing::StandInGame {};

TEST_F(AssembledGame, TheHomeScenePlaysItsMusicAndATapPlaysItsEffect) {
  ASSERT_TRUE(h.RunUntil([&] { return AtHome(); }, 30.0));
  ASSERT_TRUE(h.RunUntil([] { return AudioLog::Count("HomeMusic", AudioEvent::Kind::Play) > 0; }, 5.0));
  const auto music = AudioLog::ForClip("HomeMusic");
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music.back().source, "MusicSource");
  EXPECT_EQ(music.back().group, "Master/Music");
  EXPECT_TRUE(music.back().loop);

  pallowin::testing::CloseHomeEntryNotices(h);
  OrvaneTeam::HUDSystem* hud = OrvaneTeam::HUDSystem::Instance();
  ASSERT_NE(hud, nullptr);
  auto* box = hud->Show<OrvaneTeam::ShowMessagePanel>(OrvaneTeam::ShowType::KeepCurrent, true);
  ASSERT_NE(box, nullptr);
  box->Show("Reward received!", nullptr);
  h.RunFrames(2);
  const int taps = AudioLog::Count("sfx_button_tap", AudioEvent::Kind::OneShot);
  ASSERT_TRUE(box->_closeBtn);
  engine::testing::Pointer::Click(box->_closeBtn->gameObject());
  h.RunFor(0.5);
  EXPECT_EQ(AudioLog::Count("sfx_button_tap", AudioEvent::Kind::OneShot), taps + 1);
  EXPECT_EQ(AudioLog::ForClip("sfx_button_tap").back().source, "EffectSource");
}

}  // namespace
