// The event reward popup: the amount texts, the reveal and its Back button, fresh boxes on every reveal, an
// empty row, and a common-skill card.
#include "engine/ui/CanvasGroup.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "journey/EndGame/RewardBox.h"
#include "journey/EndGame/RewardEndGameUI.h"
#include "journey/EndGame/RewardPanel.h"
#include "journey/SkillChoice/StatBuffCard.h"
#include "journey_fixture.h"
#include "templates/RunEndTemplates.h"
#include "ui_shell/HUDSystem.h"

using namespace OrvaneTeam;
using namespace journeytest;

namespace {

TEST(RewardBoxText, FractionsArePercentagesAndTheRestPlainNumbers) {
  // Values up to 1 in size read as fractions: 0.5 becomes 50% and -0.25 becomes -25%, with 1.0
  // still on that side as 100%. Larger ones stay plain numbers, so 3 is "3", -3 is "-3" and 2.5
  // keeps its decimal.
  const std::pair<float, std::string> cases[] = {
      {0.5f, "50%"}, {0.1f, "10%"}, {1.0f, "100%"}, {-0.25f, "-25%"}, {0.0f, "0%"}, {3.0f, "3"}, {20.0f, "20"},
      {-3.0f, "-3"}, {2.5f, "2.5"},
  };
  for (const auto& [amount, text] : cases) EXPECT_EQ(RewardBox::AmountText(amount), text) << amount;
}

struct RewardPopup : JourneyFixture {
  void SetUp() override {
    JourneyFixture::SetUp();
    RegisterRunEndTemplates();
    // An empty run is enough, since the popup needs the scene and its panels but no day.
    StartRun({});
  }
  // The pool keeps boxes from earlier reveals, switched off. Filtering by activeSelf leaves the
  // current ones in pool order, so index 0 is the first reward passed in.
  static std::vector<RewardBox*> Shown(RewardPanel& panel) {
    std::vector<RewardBox*> shown;
    for (auto& box : panel.rewardPool)
      if (box && box->gameObject().activeSelf()) shown.push_back(box.get());
    return shown;
  }
};

TEST_F(RewardPopup, RevealsEveryBoxThenBackRunsTheCloseHandlerOnce) {
  RewardPanel* panel = RewardPanel::Open();
  ASSERT_NE(panel, nullptr);
  int closed = 0;
  // Holds a reference to the local counter, so the handler must not run after this test has
  // returned.
  panel->onClose = [&closed] { ++closed; };
  panel->GenerateRewards({{RewardType::Atk, 0.5f, nullptr}, {RewardType::Gold, 3.0f, nullptr}});
  h.RunFrames(1);
  ASSERT_EQ(Shown(*panel).size(), 2u);
  EXPECT_EQ(Shown(*panel)[0]->numberReward->text(), "50%");
  EXPECT_EQ(Shown(*panel)[1]->numberReward->text(), "3");
  EXPECT_FALSE(panel->backBtn->gameObject().activeSelf()) << "Back waits for the reveal";
  // The reveal runs over several frames, so the test waits for its end, for at most 3 s, before it
  // looks at Back.
  ASSERT_TRUE(h.RunUntil([&] { return panel->RevealDone(); }, 3.0));
  EXPECT_TRUE(panel->backBtn->gameObject().activeSelf());
  // Every group must be fully opaque at the end, not merely close to it.
  for (auto& group : panel->cgList) EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  // Back does two things, checked below: it calls the handler one time and takes the popup off the
  // active panels.
  panel->backBtn->onClick().Invoke();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(HUDSystem::Existing()->GetActivePanel<RewardPanel>(), nullptr);
}

TEST_F(RewardPopup, EachRevealMakesNewBoxesAndAnEmptyRowStillEnds) {
  RewardPanel* panel = RewardPanel::Open();
  ASSERT_NE(panel, nullptr);
  panel->GenerateRewards({{RewardType::Hp, 0.2f, nullptr}});
  ASSERT_TRUE(h.RunUntil([&] { return panel->RevealDone(); }, 3.0));
  // at() throws when no box is shown, where plain indexing would be undefined.
  RewardBox* first = Shown(*panel).at(0);
  panel->GenerateRewards({{RewardType::Def, 5.0f, nullptr}});
  EXPECT_FALSE(first->gameObject().activeSelf()) << "the earlier box is hidden, never reused";
  // One hidden box and one new box: the pool grows with each reveal, so its size is not the number
  // of rewards on show.
  EXPECT_EQ(panel->rewardPool.size(), 2u);
  // With no boxes there is nothing to fade in, yet the reveal must still reach its end. Back
  // appears there, and without it the player could not leave the popup.
  panel->GenerateRewards({});
  EXPECT_TRUE(Shown(*panel).empty());
  ASSERT_TRUE(h.RunUntil([&] { return panel->RevealDone(); }, 3.0));
  EXPECT_TRUE(panel->backBtn->gameObject().activeSelf());
}

TEST_F(RewardPopup, ACommonSkillShowsItsCardsName) {
  RewardPanel* panel = RewardPanel::Open();
  ASSERT_NE(panel, nullptr);
  auto card = std::make_shared<StatBuffCard>();
  card->name = "Iron Skin";
  // The amount is 0, which AmountText would turn into "0%". The card's name must take its place.
  panel->GenerateRewards({{RewardType::CommonSkill, 0.0f, card}});
  ASSERT_EQ(Shown(*panel).size(), 1u);
  EXPECT_EQ(Shown(*panel)[0]->numberReward->text(), "Iron Skin");
}

TEST_F(RewardPopup, AnEndOfRunEntryTakesItsKindsIconOrKeepsItsImage) {
  // The entry is built straight from its template with no parent, so no popup is involved.
  engine::GameObject* made = engine::Instantiate(engine::Templates::Get("RewardEndGameUI"), nullptr);
  auto* entry = made->GetComponent<RewardEndGameUI>();
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(entry->rewardIconData, nullptr);
  entry->SetupReward(120, RewardEndGameType::Gold);
  EXPECT_EQ(entry->numberReward->text(), "120");
  ASSERT_TRUE(entry->iconReward->sprite());
  EXPECT_EQ(entry->iconReward->sprite()->name, "Gold");
  // The same entry is set up again, so both text and icon have to be replaced and not just filled
  // in once.
  entry->SetupReward(3, RewardEndGameType::Hamster);
  EXPECT_EQ(entry->iconReward->sprite()->name, "HeroIcon_Hamster");
  // Without an icon the image stays as it was.
  entry->rewardIconData = std::make_shared<RewardIconData>();
  entry->SetupReward(7, RewardEndGameType::Meat);
  // The new table has no icon for Meat. The number still changes to 7 while the image keeps the
  // hamster from the call before.
  EXPECT_EQ(entry->numberReward->text(), "7");
  EXPECT_EQ(entry->iconReward->sprite()->name, "HeroIcon_Hamster");
}

}  // namespace
