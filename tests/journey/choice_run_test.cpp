#include <gtest/gtest.h>

#include "choice_fixture.h"
#include "engine/ui/Button.h"
#include "journey/EndGame/WinningPopup.h"

using namespace OrvaneTeam;
using namespace choicetest;
using journeytest::Day;

namespace {

// Taps what a player would tap, by the buttons' object names: the first card, the first option, the spin,
// the hut's rest, the prize popup's close, and Next when nothing else asks.
class Tapper {
 public:
  // One tap, or none when nothing can be tapped; the name of what was tapped.
  std::string Step() {
    for (const char* name : {"SkillCard1", "OptionBtnOne", "SpinBtn", "RestBtn", "BtnClose", "NextBtn"}) {
      engine::GameObject* go = engine::GameObject::Find(name);
      if (go == nullptr || !go->activeInHierarchy()) continue;
      auto* button = go->GetComponent<engine::Button>();
      if (button == nullptr || !button->interactable()) continue;
      button->Press();
      return name;
    }
    return "";
  }
};

struct ChoiceRun : ChoiceFixture {};

TEST_F(ChoiceRun, EveryChoiceDayPlaysToTheEndOfTheRun) {
  Run({Day("1", EventTypes::CardSkillEvent), Day("2", EventTypes::FortuneChest),
            Day("3", EventTypes::UnoccupiedHutEvent), Day("4", EventTypes::WildCaveEvent),
            Day("5", EventTypes::RestEvent), Day("6", EventTypes::CampfireEvent), Day("7", EventTypes::FortuneWheel)},
           2);
  bool won = false;
  events().OnJourneyWon += [&won] { won = true; };
  Tapper player;
  std::vector<std::string> taps;
  for (int step = 0; step < 400 && !won; ++step) {
    const std::string tapped = player.Step();
    // A closing screen can take a second tap; count each screen once.
    if (!tapped.empty() && tapped != "NextBtn" && (taps.empty() || taps.back() != tapped)) taps.push_back(tapped);
    if (tapped == "NextBtn") taps.push_back("-");
    h.RunFor(0.5);
  }
  EXPECT_TRUE(won) << "the run reaches its end";
  EXPECT_EQ(events()._currentDay, 7);
  std::vector<std::string> choices;
  for (auto& tap : taps)
    if (tap != "-") choices.push_back(tap);
  const std::vector<std::string> expected{"SkillCard1", "SkillCard1", "RestBtn", "OptionBtnOne", "OptionBtnOne",
                                          "SpinBtn",    "BtnClose"};
  EXPECT_EQ(choices, expected) << "card-skill, chest, hut, cave (leave), campfire (heal), wheel and its prize";
  EXPECT_EQ(SaveSkillManager::GetInstance()->chosenSkills.size(), 2u);
  EXPECT_EQ(Active<ChooseSkillPanel>(), nullptr);
  EXPECT_NE(Active<WinningPopup>(), nullptr) << "the run ends in the victory popup, which holds the game";
}

}  // namespace
