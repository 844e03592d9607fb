// The scripted player finds its way back to the home screen when a tour left another screen open (a step passed
// over on a screen it had opened): with every tour done it taps the home tab, or the top screen's back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Pointer.h"
#include "home/Adventure/AdventurePanel.h"
#include "home/Heroes/HeroSlotPanel.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "stand_in_game.h"
#include "ui_shell/HUDSystem.h"

namespace {

using namespace OrvaneTeam;

class AutoplayReturn : public pallowin::testing::StandInGame {};

template <class X>
X* Showing() {
  HUDSystem* hud = HUDSystem::Existing();
  return hud != nullptr ? hud->GetActivePanel<X>() : nullptr;
}

bool Click(const char* name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  if (go == nullptr || !go->activeInHierarchy()) return false;
  engine::testing::Pointer::Click(*go);
  return true;
}

TEST_F(AutoplayReturn, AHeroScreenLeftOpenIsClosedOnTheWayToTheNextJourney) {
  ASSERT_TRUE(h.RunUntil(AtHome, 60.0));
  pallowin::testing::CloseHomeEntryNotices(h);
  ASSERT_TRUE(Click("EquipBtn"));
  ASSERT_TRUE(h.RunUntil([] { return Showing<HeroSlotPanel>() != nullptr && Click("Slot01"); }, 10.0));
  ASSERT_TRUE(h.RunUntil([] { return Showing<HeroDetailPanel>() != nullptr; }, 10.0));

  // Only the journey's rules: no tour is left to run, so the player heads for the next journey.
  RegisterJourneyAutoRules();
  std::vector<std::string> taps;
  AutoPlayer::Instance().onTap = [&](const std::string& rule, const std::string& object) {
    taps.push_back(rule + ":" + object);
  };
  AutoPlayer::Instance().Install();
  ASSERT_TRUE(h.RunUntil([] { return Showing<AdventurePanel>() != nullptr; }, 10.0));
  ASSERT_FALSE(taps.empty());
  EXPECT_EQ(taps.front().rfind("home: back to the home screen:", 0), 0u) << taps.front();
}

}  // namespace
