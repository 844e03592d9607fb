// Faults of the journey's texts and counters: template texts without their "{0}" mark, a level step of 0 or
// less, messages typed in UTF-8, and coin losses.
#include "items/CurrencyExt.h"
#include "journey/Events/EmptyEvent.h"
#include "journey/LevelSystem/LevelSystem.h"
#include "journey/RewardSystem/CollectedResourceManager.h"
#include "journey/RewardSystem/RewardManager.h"
#include "journey/StoryGameUI/JourneyNumberText.h"
#include "journey_fixture.h"

using namespace OrvaneTeam;
using namespace journeytest;

namespace {

// The last case fills the mark with text that is itself a mark. A filler that searched its own
// output again would never finish, so the expected result is one plain "{0}".
TEST(TemplateTexts, TheMarkIsFilledAndATextWithoutOneStaysAsItIs) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"You received {0} coins!", "550", "You received 550 coins!"},
      {"Coins!", "550", "Coins!"},
      {"", "1", ""},
      {"{0} and {0}", "7", "7 and 7"},
      {"{0}", "{0}", "{0}"},
  };
  for (auto& [text, value, expected] : cases) EXPECT_EQ(FillFirstArgument(text, value), expected) << text;
}

TEST(PartyLevelStep, AStepOfZeroOrLessGainsNoLevelAndEnds) {
  for (int step : {0, -5}) {
    LevelSystem level;
    level.experienceToNextLevel = step;
    int levels = 0;
    level.OnLevelChanged += [&] { ++levels; };
    // A loop that takes the step off while enough experience is left could not end here: 10 - 0
    // stays 10, and 10 - (-5) grows to 15. The experience must therefore stay at 10.
    level.AddExperience(10);
    EXPECT_EQ(level.level, 0) << step;
    EXPECT_EQ(levels, 0) << step;
    EXPECT_EQ(level.experience, 10) << step;
    // The bar shows 0 instead of a division by 0 or 10 / -5 = -2.
    EXPECT_FLOAT_EQ(level.GetExperienceNormalize(), 0.0f) << step;
  }
}

TEST(TypedMessages, OneCharacterAStepWhateverItsLength) {
  const std::string text = "a\xC3\xA9\xE2\x9C\x93\xF0\x9F\x8E\x89\xC3";  // a, é, ✓, 🎉, a cut-off lead byte
  // The lengths add up to the 11 bytes of the text. The final 0xC3 announces two bytes but only
  // one is left, so its length is 1 and a reader never steps past the end.
  const size_t expected[] = {1, 2, 3, 4, 1};
  size_t at = 0;
  for (size_t length : expected) {
    ASSERT_LT(at, text.size());
    EXPECT_EQ(EmptyEvent::Utf8SequenceLength(text, at), length) << at;
    // Moves on by the expected length, not the returned one, so one wrong answer does not shift
    // the later positions.
    at += length;
  }
  EXPECT_EQ(at, text.size());
}

struct QuietDay : JourneyFixture {};

TEST_F(QuietDay, AMessageIsTypedWithoutHalfCharacters) {
  StartRun({Day("d1", EventTypes::EMPTY)});
  hud().NextBtn->onClick().Invoke();
  ASSERT_TRUE(h.RunUntil([&] { return static_cast<bool>(events().currentEvent); }, 5));
  auto* empty = dynamic_cast<EmptyEvent*>(events().currentEvent.get());
  ASSERT_NE(empty, nullptr);
  empty->message = "Caf\xC3\xA9 \xE2\x9C\x93";
  std::vector<std::string> shown;
  // The condition doubles as a recorder: it stores every new text it sees and ends the run once
  // the whole message stands there.
  h.RunUntil(
      [&] {
        const std::string& now = empty->text->text();
        if (shown.empty() || shown.back() != now) shown.push_back(now);
        return now == empty->message;
      },
      15);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), empty->message);
  for (const std::string& step : shown) {
    ASSERT_EQ(empty->message.compare(0, step.size(), step), 0) << step;
    if (step.empty()) continue;
    // The next byte of the message starts a character: no step ends inside one.
    if (step.size() < empty->message.size())
      EXPECT_NE(static_cast<unsigned char>(empty->message[step.size()]) & 0xC0, 0x80) << step;
  }
}

struct CoinLoss : JourneyFixture {
  void SetUp() override {
    JourneyFixture::SetUp();
    StartRun({});
  }
  int& collected() { return CollectedResourceManager::GetInstance()->collectedCoin; }
};

TEST_F(CoinLoss, ALossReadsAsCoinsAndTakesAtMostWhatTheRunHolds) {
  EXPECT_EQ(StoryBoxUI::RewardRowText({RewardType::Gold, -30}), std::string("-30 Gold"));
  EXPECT_EQ(StoryBoxUI::RewardRowText({RewardType::Exp, -0.5f}), std::string("-50% Exp"));
  EXPECT_EQ(StoryBoxUI::RewardRowText({RewardType::Gold, 30}), std::string("+30 Gold"));
  collected() = 10;
  RewardManager::GetInstance()->RewardForEvent({{RewardType::Gold, -30}}, true, "");
  // A loss of 30 from 10 coins stops at 0, not at -20, while the story line below still names the
  // full 30.
  EXPECT_EQ(collected(), 0);
  h.RunFrames(2);
  EXPECT_TRUE(HasStoryLine("You have received: -30 Gold."));
  CurrencyExt::SetCurrency(CurrencyId::coin, 100);
  CollectedResourceManager::GetInstance()->SaveColletectedResources();
  // The run holds 0 when it is saved, so the player's own 100 coins are not reduced by the part of
  // the loss the run could not cover.
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::coin), 100);
}

}  // namespace
