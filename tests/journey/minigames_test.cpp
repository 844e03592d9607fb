// The coin mini-games of the journey: the flip-card deal, its values and its claim, and the slot machine's
// values, payout and report.
#include <map>
#include <set>

#include "backend/Api/ApiConfigs.h"
#include "backend/Api/BackendApiService.h"
#include "engine/core/Random.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Pointer.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "journey/MiniGames/FlipCardEvent.h"
#include "journey/MiniGames/FlipCardPanel.h"
#include "journey/MiniGames/GoblinCard.h"
#include "journey/MiniGames/SlotMachineEvent.h"
#include "journey/MiniGames/SlotMachinePanel.h"
#include "engine/ui/RectTransform.h"
#include "journey/EndGame/RewardBox.h"
#include "journey/EndGame/RewardPanel.h"
#include "journey/RewardSystem/CollectedResourceManager.h"
#include "journey/RewardSystem/RewardManager.h"
#include "journey_fixture.h"
#include "templates/BattleHudTemplates.h"
#include "templates/MiniGameTemplates.h"
#include "templates/RunEndTemplates.h"
#include "ui_shell/HUDSystem.h"

using namespace OrvaneTeam;
using namespace journeytest;

namespace {

// The numbers fit a tenth of the base per level: 500 gives 550 at level 1 and 1000 at level 10,
// and a slot base of 100 gives 110 and 200. Flip values stand as 1 : 2 : 6, slot values as 1 : 2 :
// 3.
TEST(MiniGameValues, GrowWithTheJourneyLevelInSinglePrecision) {
  struct Case {
    int level;
    std::array<int, 3> flip;
    int slotBase;
  };
  for (const Case& c : {Case{1, {550, 1100, 3300}, 110}, Case{10, {1000, 2000, 6000}, 200}}) {
    EXPECT_EQ(FlipCardPanel::ValuesFor(c.level, 500), c.flip) << c.level;
    EXPECT_EQ(SlotMachineEvent::ValueFor(CoinRollTypes::Small, c.level), c.slotBase);
    EXPECT_EQ(SlotMachineEvent::ValueFor(CoinRollTypes::Medium, c.level), 2 * c.slotBase);
    EXPECT_EQ(SlotMachineEvent::ValueFor(CoinRollTypes::Big, c.level), 3 * c.slotBase);
  }
}

// Three equal coins pay five times their sum, the other spins here the plain sum. With b = 110,
// three of 3b make 990 * 5 = 4950, one of each makes 660, and a pair earns nothing extra: b + b +
// 2b = 4b.
TEST(MiniGameValues, SlotPayoutTable) {
  const int b = SlotMachineEvent::ValueFor(CoinRollTypes::Small, 1);
  const std::pair<std::vector<int>, int> table[] = {
      {{b, b, b}, 15 * b},          {{2 * b, 2 * b, 2 * b}, 30 * b}, {{3 * b, 3 * b, 3 * b}, 45 * b},
      {{b, 2 * b, 3 * b}, 660},     {{3 * b, 3 * b, 3 * b}, 4950},   {{b, b, 2 * b}, 4 * b},
      {{3 * b, b, 3 * b}, 7 * b},
  };
  for (auto& [values, pay] : table) EXPECT_EQ(SlotMachineEvent::PayFor(values), pay);
}

// A run whose days are mini-games, with the typed client answered by a fake transport.
struct MiniGames : JourneyFixture {
  // Installed when the fixture is constructed, so the fake is in place before SetUp creates the
  // API service.
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();
  void SetUp() override {
    JourneyFixture::SetUp();
    RegisterMiniGameTemplates();
    RegisterRunEndTemplates();
    auto table = ApiConfigs::LoadFromContent();
    table->SetApiRoot("https://game.example");
    auto* api = engine::GameObject::Create("Backend");
    api->AddComponent<BackendApiService>(table);
    // StartRun loads a scene later, and the service has to outlive that load.
    engine::DontDestroyOnLoad(api);
  }
  int Collected() { return CollectedResourceManager::GetInstance()->collectedCoin; }
  // The day's reward popup, once it has revealed its boxes, is closed with its Back button.
  void CloseRewardPopup() {
    // A failed assertion leaves just this helper, not the calling test; the failure is recorded
    // and the test goes on.
    ASSERT_TRUE(h.RunUntil(
        [] {
          auto* popup = HUDSystem::Instance()->GetActivePanel<RewardPanel>();
          return popup != nullptr && popup->RevealDone();
        },
        15));
    HUDSystem::Instance()->GetActivePanel<RewardPanel>()->backBtn->onClick().Invoke();
    h.RunFrames(2);
  }
  // Matches a part of the URL. The pointers lead into the transport's own request list, so use
  // them before running more frames and ask again afterwards.
  std::vector<const engine::WebRequest*> RequestsTo(const std::string& part) {
    std::vector<const engine::WebRequest*> list;
    for (auto& r : fake->requests())
      if (r.url().find(part) != std::string::npos) list.push_back(&r);
    return list;
  }
  // Runs frames until the request count to `part` reaches n; the game time then.
  std::vector<float> SendTimes(const std::string& part, size_t n, double limit = 20) {
    // A time is taken at the check that first sees the request, so it can be late by a frame,
    // which the callers' tolerance of 0.1 allows for. If the limit is reached first, the list is
    // shorter than n; callers assert its size before comparing.
    std::vector<float> times;
    h.RunUntil(
        [&] {
          while (times.size() < RequestsTo(part).size()) times.push_back(engine::Time::time());
          return times.size() >= n;
        },
        limit);
    return times;
  }
};

struct FlipCards : MiniGames {
  // Follows the active panel without a null check, so call it just while the flip-card panel is
  // open.
  FlipCardPanel& panel() { return *HUDSystem::Instance()->GetActivePanel<FlipCardPanel>(); }
  FlipCardEvent& event() { return *dynamic_cast<FlipCardEvent*>(events().currentEvent.get()); }
  // Starts a run of one flip-card day and opens the treasure.
  void StartFlipDay() {
    StartRun({Day("flip-1", EventTypes::FlipCard, {}, 1)});
    PressNext();
    h.RunFor(3.2);
    ASSERT_NE(HUDSystem::Instance()->GetActivePanel<FlipCardPanel>(), nullptr);
    panel().btnOpenTreasure->onClick().Invoke();
  }
  // Returns the first card of the type still face down, in the order of goblinCards, or null when
  // none is left.
  GoblinCard* FaceDown(FlipCardType type) {
    for (auto& card : panel().goblinCards)
      if (card && card->cardType == type && !card->IsFlipped()) return card.get();
    return nullptr;
  }
  // Turns the double card (when the deal has one) and then three big cards.
  bool TurnDoubleThenThreeBig() {
    GoblinCard* doubleCard = FaceDown(FlipCardType::Double);
    if (doubleCard == nullptr) return false;
    doubleCard->OnClick();
    // Looks the card up anew for each click, since a clicked card is no longer face down. A deal
    // has at least three big cards, so three lookups succeed.
    for (int i = 0; i < 3; ++i) FaceDown(FlipCardType::Big)->OnClick();
    return true;
  }
};

// Enabling the panel deals anew, so switching it off and on gives one deal per seed. Twelve cards
// with three of each of the three coins leave three places, of which one at most may be a double.
TEST_F(FlipCards, EveryDealHoldsTwelveCardsWithThreeOfEachCoinAndAtMostOneDouble) {
  StartFlipDay();
  for (uint32_t seed = 0; seed < 300; ++seed) {
    // Seeded before the panel is enabled, because the deal draws its cards at that point.
    engine::Random::InitState(seed);
    panel().gameObject().SetActive(false);
    panel().gameObject().SetActive(true);
    std::map<FlipCardType, int> kinds;
    for (auto& card : panel().goblinCards) {
      ASSERT_FALSE(card->IsFlipped());
      ASSERT_TRUE(card->CanFlip());
      ++kinds[card->cardType];
    }
    ASSERT_EQ(panel().goblinCards.size(), 12u);
    EXPECT_GE(kinds[FlipCardType::Small], 3) << seed;
    EXPECT_GE(kinds[FlipCardType::Medium], 3) << seed;
    EXPECT_GE(kinds[FlipCardType::Big], 3) << seed;
    EXPECT_LE(kinds[FlipCardType::Double], 1) << seed;
    EXPECT_EQ(panel().smallAmount, kinds[FlipCardType::Small]);
    EXPECT_EQ(panel().doubleAmount, kinds[FlipCardType::Double]);
    // Checks that earlier deals leave no cards behind in the container.
    EXPECT_EQ(panel().cardContainer->childCount(), 12);
  }
}

TEST_F(FlipCards, TheShuffleReordersTheCardsOnScreen) {
  StartFlipDay();
  std::set<std::vector<FlipCardType>> orders;
  for (uint32_t seed = 0; seed < 20; ++seed) {
    engine::Random::InitState(seed);
    panel().gameObject().SetActive(false);
    panel().gameObject().SetActive(true);
    std::vector<FlipCardType> order;
    // Reads the order from the container's children, not from goblinCards, because the child order
    // is what the screen shows.
    for (int i = 0; i < panel().cardContainer->childCount(); ++i)
      order.push_back(panel().cardContainer->GetChild(i)->gameObject().GetComponent<GoblinCard>()->cardType);
    orders.insert(order);
  }
  // Orders are compared by card type, so swapping two cards of one type makes no new order. Some
  // repeats among the 20 deals are allowed for.
  EXPECT_GT(orders.size(), 10u);
}

TEST_F(FlipCards, EachCardLiesInItsOwnPlaceWhereATapReachesIt) {
  StartFlipDay();
  h.RunFrames(1);
  std::set<std::pair<float, float>> places;
  for (int i = 0; i < panel().cardContainer->childCount(); ++i) {
    engine::GameObject& card = panel().cardContainer->GetChild(i)->gameObject();
    const engine::Vector2 at = engine::testing::Pointer::CenterOf(card);
    places.insert({at.x, at.y});
    const engine::RaycastResult hit = engine::EventSystem::Raycast(at);
    ASSERT_TRUE(hit.isValid());
    EXPECT_EQ(hit.gameObject, &card) << "card " << i << " is hit itself, not its face or a neighbour";
  }
  // Cards with the same centre would fall together in the set and leave fewer than twelve.
  EXPECT_EQ(places.size(), 12u);
}

TEST_F(FlipCards, DoubleThenThreeBigWinsAndLocksTheRest) {
  // The answer of 1000 differs from the panel's own 3300 and 6600, so the later checks show which
  // number is credited.
  fake->RespondAlways("flip-card", 200, R"({"code":20000,"data":1000})");
  StartFlipDay();
  // Deals again until a double turns up; the limit keeps the test from looping for ever if none
  // comes.
  for (int deal = 0; !FaceDown(FlipCardType::Double); ++deal) {
    ASSERT_LT(deal, 50) << "no deal with a double card";
    panel().gameObject().SetActive(false);
    panel().gameObject().SetActive(true);
  }
  ASSERT_TRUE(TurnDoubleThenThreeBig());
  EXPECT_TRUE(panel().hasDoneFLip);
  // The big value of level 1 is 3300 and the panel shows it doubled. The event's goldAmount stays
  // at 3300, and the double goes to the server as a flag.
  EXPECT_EQ(panel().textBigValue->text(), "6600");
  // No further card changes the game.
  const int small = panel().smallCoinCount;
  FaceDown(FlipCardType::Small)->OnClick();
  EXPECT_EQ(panel().smallCoinCount, small);
  h.RunFrames(2);
  auto sent = RequestsTo("flip-card");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0]->body().find(R"("flipCardType":2)"), std::string::npos) << sent[0]->body();
  EXPECT_NE(sent[0]->body().find(R"("hasDoubleFlip":true)"), std::string::npos) << sent[0]->body();
  h.RunFor(2.5);
  EXPECT_EQ(event().goldAmount, 3300);
  EXPECT_EQ(Collected(), 1000);
  h.RunFrames(5);
  EXPECT_TRUE(HasStoryLine("You received 1000 coins!"));
  EXPECT_EQ(HUDSystem::Instance()->GetActivePanel<FlipCardPanel>(), nullptr);
}

TEST_F(FlipCards, AClaimFailingThreeTimesIsSentFourTimesTwoSecondsApart) {
  // Three queued failures come before the standing success, so the fourth send is the one that
  // succeeds, and its 200 is what gets credited.
  for (int i = 0; i < 3; ++i) fake->Respond("flip-card", 500, R"({"code":50000,"data":null})");
  fake->RespondAlways("flip-card", 200, R"({"code":20000,"data":200})");
  StartFlipDay();
  for (int i = 0; i < 3; ++i) FaceDown(FlipCardType::Medium)->OnClick();
  auto times = SendTimes("flip-card", 4);
  ASSERT_EQ(times.size(), 4u);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 2.0f, 0.1f);
  // Longer than the two-second gap, so a fifth send would be seen.
  h.RunFor(3);
  EXPECT_EQ(RequestsTo("flip-card").size(), 4u);
  EXPECT_EQ(Collected(), 200);
  EXPECT_TRUE(HasStoryLine("You received 200 coins!"));
}

TEST_F(FlipCards, WhenEveryClaimFailsTheDayEndsWithoutCoinsAndSaysSo) {
  fake->RespondAlways("flip-card", 500, R"({"code":50000,"data":null})");
  StartFlipDay();
  for (int i = 0; i < 3; ++i) FaceDown(FlipCardType::Small)->OnClick();
  // Four sends two seconds apart take about six seconds, so ten cover the last failure and the
  // story line that follows it.
  h.RunFor(10);
  EXPECT_EQ(RequestsTo("flip-card").size(), 4u);
  EXPECT_EQ(Collected(), 0);
  // The value won is still recorded, 550 for three small cards at level 1, though nothing was
  // credited.
  EXPECT_EQ(event().goldAmount, 550);
  EXPECT_TRUE(HasStoryLine(event().TextClaimFailed));
  for (auto& line : StoryLines()) EXPECT_EQ(line.find("You received"), std::string::npos) << line;
  // Even without coins the day shows its reward popup, and "Continue" is checked after it is
  // closed.
  CloseRewardPopup();
  EXPECT_EQ(NextLabel(), "Continue");
}

struct SlotMachine : MiniGames {
  SlotMachinePanel& panel() { return *HUDSystem::Instance()->GetActivePanel<SlotMachinePanel>(); }
  // The cast gives null for another kind of event, and the result is followed unchecked; call this
  // during a slot-machine day.
  SlotMachineEvent& event() { return *dynamic_cast<SlotMachineEvent*>(events().currentEvent.get()); }
  void StartSlotDay() {
    StartRun({Day("slot-1", EventTypes::SlotMachineEvent, {}, 1)});
    PressNext();
    h.RunFor(3.2);
    ASSERT_NE(HUDSystem::Instance()->GetActivePanel<SlotMachinePanel>(), nullptr);
  }
  void OpenAndSpin() {
    panel().openTreasureBtn->onClick().Invoke();
    h.RunFor(0.4);
    ASSERT_TRUE(panel().spinBtn->gameObject().activeSelf());
    panel().spinBtn->onClick().Invoke();
  }
};

TEST_F(SlotMachine, ThreeReelsStopInOrderCreditTheirPayAndReportIt) {
  // Payouts at level 1 are multiples of 110, so 400 cannot be mistaken for one; the coins must
  // come from the spin, not from the answer.
  fake->RespondAlways("slot", 200, R"({"code":20000,"data":400})");
  StartSlotDay();
  OpenAndSpin();
  EXPECT_FALSE(panel().spinBtn->gameObject().activeSelf());
  panel().spinBtn->onClick().Invoke();  // once per event
  // Long enough for the third reel to stop and the pay to be credited, yet before the report goes
  // out, as the empty request list shows.
  h.RunFor(4.6);
  ASSERT_EQ(event().slotValues.size(), 3u);
  const int pay = SlotMachineEvent::PayFor(event().slotValues);
  EXPECT_EQ(event().coinSum, pay);
  EXPECT_EQ(Collected(), pay);
  // The panel shows the plain sum of the reels, while coinSum also has the factor for three equal
  // coins.
  EXPECT_EQ(panel().ShownSum(), event().slotValues[0] + event().slotValues[1] + event().slotValues[2]);
  EXPECT_EQ(panel().coinSumText->text(), std::to_string(panel().ShownSum()));
  EXPECT_TRUE(RequestsTo("slot").empty());
  h.RunFor(1.5);
  auto sent = RequestsTo("slot");
  ASSERT_EQ(sent.size(), 1u);
  std::string slots = "[";
  for (CoinRollTypes t : event().coinRollTypes) slots += std::to_string(static_cast<int>(t)) + ",";
  // Turns the last comma into the closing bracket: "[0,1,1," becomes "[0,1,1]".
  slots.back() = ']';
  EXPECT_NE(sent[0]->body().find(slots), std::string::npos) << sent[0]->body();
  h.RunFrames(5);
  EXPECT_EQ(Collected(), pay);  // the report changes nothing
  EXPECT_TRUE(HasStoryLine("The party received " + std::to_string(pay) + " coins!"));
  CloseRewardPopup();
  EXPECT_EQ(NextLabel(), "Continue");
}

// Feeds the coins to the event directly, so no random reel is involved. The panel shows 3 * 330 =
// 990, and the five-fold pay is 4950; nothing is credited until the third coin.
TEST_F(SlotMachine, ThreeEqualCoinsPayFiveTimesAndShowThePenta) {
  StartSlotDay();
  // Kept from the start, so the check after 1.1 seconds does not depend on the panel still being
  // the active one.
  auto* penta = panel().pentaIcon.get();
  event().AddCoinValue(CoinRollTypes::Big);
  event().AddCoinValue(CoinRollTypes::Big);
  EXPECT_EQ(Collected(), 0);
  event().AddCoinValue(CoinRollTypes::Big);
  EXPECT_EQ(event().coinSum, 4950);
  EXPECT_EQ(Collected(), 4950);
  EXPECT_EQ(panel().coinSumText->text(), "990");
  h.RunFor(1.1);
  EXPECT_FLOAT_EQ(penta->localScale().x, 1.0f);
}

// The coins are credited when the reels stop, so failed reports take nothing back. The first send
// counts among the four, which leaves three gaps to measure.
TEST_F(SlotMachine, AFailedReportIsRetriedFourTimesAndTheCoinsStay) {
  fake->RespondAlways("slot", 500, R"({"code":50000,"data":null})");
  StartSlotDay();
  OpenAndSpin();
  // The limit is longer than the default because the reels have to stop before the first send.
  auto times = SendTimes("slot", 4, 30);
  ASSERT_EQ(times.size(), 4u);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 2.0f, 0.1f);
  h.RunFor(5);
  EXPECT_EQ(RequestsTo("slot").size(), 4u);
  EXPECT_EQ(Collected(), event().coinSum);
  EXPECT_GT(event().coinSum, 0);
  EXPECT_EQ(HUDSystem::Instance()->GetActivePanel<SlotMachinePanel>(), nullptr);
  CloseRewardPopup();
  EXPECT_EQ(NextLabel(), "Continue");
}

// The days' reward popup and the coin counter, with the popup and the HUD's burst templates present.
struct MiniGamePopups : MiniGames {
  void SetUp() override {
    MiniGames::SetUp();
    RegisterRunEndTemplates();
    RegisterBattleHudTemplates();
  }
  RewardPanel* Popup() { return HUDSystem::Instance()->GetActivePanel<RewardPanel>(); }
  // Skips inactive boxes in the pool, which are not on show. Without a popup the list is empty.
  std::vector<std::string> PopupTexts() {
    std::vector<std::string> texts;
    if (RewardPanel* popup = Popup())
      for (auto& box : popup->rewardPool)
        if (box && box->gameObject().activeSelf()) texts.push_back(box->numberReward->text());
    return texts;
  }
  float CounterX() { return hud().coinCounterRect->anchoredPosition().x; }
  void CloseWhenRevealed() {
    ASSERT_TRUE(h.RunUntil([&] { return Popup() && Popup()->RevealDone(); }, 5));
    Popup()->backBtn->onClick().Invoke();
  }
  GoblinCard* FaceDown(FlipCardType type) {
    auto* panel = HUDSystem::Instance()->GetActivePanel<FlipCardPanel>();
    for (auto& card : panel->goblinCards)
      if (card && card->cardType == type && !card->IsFlipped()) return card.get();
    return nullptr;
  }
};

// Three small cards are worth 550 at level 1, but the popup, the counter and the total use the
// answer's 1000. The second day repeats the checks to show that the burst count and counter
// position start afresh while the total grows to 2000.
TEST_F(MiniGamePopups, AFlipCardDayListsTheCreditedCoinsAndClosingBurstsThem) {
  fake->RespondAlways("flip-card", 200, R"({"code":20000,"data":1000})");
  StartRun({Day("flip-1", EventTypes::FlipCard, {}, 1), Day("flip-2", EventTypes::FlipCard, {}, 2)});
  for (int day = 0; day < 2; ++day) {
    PressNext();
    h.RunFor(3.2);
    auto* panel = HUDSystem::Instance()->GetActivePanel<FlipCardPanel>();
    ASSERT_NE(panel, nullptr);
    panel->btnOpenTreasure->onClick().Invoke();
    for (int i = 0; i < 3; ++i) FaceDown(FlipCardType::Small)->OnClick();
    ASSERT_TRUE(h.RunUntil([&] { return Popup() != nullptr; }, 10));
    EXPECT_EQ(PopupTexts(), std::vector<std::string>{"1000"});
    EXPECT_NE(NextLabel(), "Continue") << "the day ends when the popup closes";
    EXPECT_EQ(hud().coinExplodeCount, 0);
    CloseWhenRevealed();
    EXPECT_EQ(hud().coinExplodeCount, 1) << "closing plays the burst";
    // Within 0.3 seconds the counter has slid into view while the effects container still holds
    // flying coins.
    h.RunFor(0.3);
    EXPECT_FLOAT_EQ(CounterX(), MainPanel::kCounterShownX);
    EXPECT_GT(hud().UIVFXContainer->transform().childCount(), 0);
    h.RunFor(3);
    EXPECT_EQ(hud().coinExplodeCount, 0);
    EXPECT_FLOAT_EQ(CounterX(), MainPanel::kCounterHiddenX) << "the counter slides back after every burst";
    EXPECT_EQ(hud().coinText->text(), std::to_string(1000 * (day + 1)));
    EXPECT_EQ(NextLabel(), "Continue");
  }
  EXPECT_EQ(Collected(), 2000);
}

// Unlike the flip-card day, the burst plays as soon as the third reel stops, before the popup
// opens; closing the popup is still what ends the day.
TEST_F(MiniGamePopups, ASlotMachineDayListsItsPayInThePopupThenEnds) {
  fake->RespondAlways("slot", 200, R"({"code":20000,"data":400})");
  StartRun({Day("slot-1", EventTypes::SlotMachineEvent, {}, 1)});
  PressNext();
  h.RunFor(3.2);
  auto* machine = HUDSystem::Instance()->GetActivePanel<SlotMachinePanel>();
  ASSERT_NE(machine, nullptr);
  auto* event = dynamic_cast<SlotMachineEvent*>(events().currentEvent.get());
  machine->openTreasureBtn->onClick().Invoke();
  h.RunFor(0.4);
  machine->spinBtn->onClick().Invoke();
  h.RunFor(4.6);
  ASSERT_EQ(event->slotValues.size(), 3u);
  EXPECT_EQ(hud().coinExplodeCount, 1) << "the coins fly when the third reel stops";
  ASSERT_TRUE(h.RunUntil([&] { return Popup() != nullptr; }, 10));
  EXPECT_EQ(PopupTexts(), std::vector<std::string>{std::to_string(event->coinSum)});
  EXPECT_NE(NextLabel(), "Continue");
  CloseWhenRevealed();
  h.RunFor(3);
  EXPECT_EQ(NextLabel(), "Continue");
  EXPECT_EQ(hud().coinExplodeCount, 0);
  EXPECT_FLOAT_EQ(CounterX(), MainPanel::kCounterHiddenX);
  EXPECT_EQ(hud().coinText->text(), std::to_string(event->coinSum));
}

TEST_F(MiniGamePopups, EveryCoinRewardBurstsAndTheCounterComesBack) {
  StartRun({});
  // Two gold rewards in one call make two bursts, one each, and the counter ends at 30 + 12 = 42.
  RewardManager::GetInstance()->RewardForEvent({{RewardType::Gold, 30}, {RewardType::Gold, 12}}, true, "");
  EXPECT_EQ(hud().coinExplodeCount, 2);
  EXPECT_GT(hud().UIVFXContainer->transform().childCount(), 0) << "the coins of the burst are flying";
  h.RunFor(3);
  EXPECT_EQ(hud().coinExplodeCount, 0);
  EXPECT_FLOAT_EQ(CounterX(), MainPanel::kCounterHiddenX);
  EXPECT_EQ(hud().coinText->text(), "42");
}

TEST_F(SlotMachine, ATemplateTextWithoutItsMarkIsShownAsItStands) {
  StartSlotDay();
  // Set before the coins are added, so the story line is built from a text with no place for the
  // number. The pay is unaffected: 15 * 110 = 1650.
  event().TextReceived = "Coins for the party!";
  for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(event().AddCoinValue(CoinRollTypes::Small));
  EXPECT_EQ(Collected(), 15 * SlotMachineEvent::ValueFor(CoinRollTypes::Small, 1));
  h.RunFrames(3);
  EXPECT_TRUE(HasStoryLine("Coins for the party!"));
}

TEST_F(FlipCards, ATemplateTextWithoutItsMarkIsShownAsItStands) {
  fake->RespondAlways("flip-card", 200, R"({"code":20000,"data":300})");
  StartFlipDay();
  event().TextReceived = "Treasure!";
  for (int i = 0; i < 3; ++i) FaceDown(FlipCardType::Medium)->OnClick();
  h.RunFor(3);
  h.RunFrames(3);
  EXPECT_TRUE(HasStoryLine("Treasure!"));
  // The missing mark affects the line alone; the answer's 300 coins are still credited.
  EXPECT_EQ(Collected(), 300);
}

}  // namespace
