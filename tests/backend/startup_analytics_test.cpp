/*
 * Follows analytics events from the manager to the platform log and to the batching collector, and
 * checks the separate hub that serves the online services. The manager puts the common parameters
 * in front of an event's own and hands the result to its sinks in turn. The collector queues
 * events, posts them once four are waiting and removes them only when delivery is reported. A fake
 * poster keeps the callbacks of each batch, so the tests decide when a post succeeds or fails; one
 * test swaps it for the real client over a fake transport.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/Analystic/AnalyticService.h"
#include "backend/Analystic/AnalyticsManager.h"
#include "backend/Analystic/BackendAnalysticManager.h"
#include "backend/Analystic/PlatformAnalytics.h"
#include "backend/Analystic/PlatformServices.h"
#include "backend/DB/DBHandler.h"
#include "engine/core/GameObject.h"
#include "engine/net/FakeTransport.h"
#include "engine/services/Analytics.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/Harness.h"
#include "foundation/Data/PlayerData.h"

using namespace Tessmor;

namespace {

// Returns the keys in iteration order, so comparing the result with a list checks the order of the
// parameters as well as their presence.
std::vector<std::string> Keys(const EventValues& values) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : values) keys.push_back(k);
  return keys;
}

// These 13 names are compared in exact order, and an event's own parameters follow them at index
// 13 onwards. Adding or moving a name means changing the indices used in the button click test
// too.
const std::vector<std::string> kCommonKeys{"install_dt", "event_dt",  "media_source", "country",
                                           "uuid",       "platform",  "campaign",     "app_version",
                                           "playtime",   "days_since_install", "device_model", "online_time",
                                           "local_time"};

// Records every batch and lets the test answer it.
struct FakeCollector {
  struct Post {
    std::string url;
    std::string body;
    // A batch counts as in flight until the test calls one of these two callbacks.
    BackendAnalysticManager::TextAction delivered;
    BackendAnalysticManager::TextAction failed;
  };
  std::vector<Post> posts;
  void Install() {
    // The lambda keeps a pointer to this collector, so the poster must not be called once the
    // collector is gone.
    BackendAnalysticManager::SetPoster([this](const std::string& url, const std::string& body,
                                              BackendAnalysticManager::TextAction delivered,
                                              BackendAnalysticManager::TextAction failed) {
      posts.push_back({url, body, std::move(delivered), std::move(failed)});
    });
  }
  // How many events a posted batch carried.
  static int Count(const Post& post) {
    // Each event object has one "eventName" key, so counting the quoted key counts the events
    // without parsing the JSON.
    int n = 0;
    for (std::size_t at = post.body.find("\"eventName\""); at != std::string::npos;
         at = post.body.find("\"eventName\"", at + 1))
      ++n;
    return n;
  }
};

// A sink that fails on the two-argument overload only, which is the one the manager's button click
// is expected to reach.
class ThrowingSink : public engine::Behaviour, public IAnalytics {
 public:
  void sendEvent(const std::string&, const EventValues&) override { throw std::runtime_error("sink down"); }
  void sendEvent(const std::string&, const EventValues&, const EventValuesDouble&) override {}
};

class AnalyticsTest : public ::testing::Test {
 protected:
  // The player data must exist before any event is sent, because events take their user id from
  // this profile.
  AnalyticsTest() {
    OrvaneTeam::PlayerData::storageData = std::make_shared<OrvaneTeam::PlayerStorageDataEntity>();
    OrvaneTeam::PlayerData::storageData->profile->userId = "user-7";
    collector.Install();
  }

  // Sinks are reached in component order, so the throwing one is added before the platform sink
  // when asked for. The collector sits on a child object, and the manager is added last, when all
  // the sinks are in place.
  AnalyticsManager* CreateManager(bool throwingSinkFirst = false) {
    auto* root = engine::GameObject::Create("Analytics");
    if (throwingSinkFirst) root->AddComponent<ThrowingSink>();
    root->AddComponent<PlatformAnalytics>();
    auto* child = engine::GameObject::Create("Collector", &root->transform());
    backend = child->AddComponent<BackendAnalysticManager>();
    return root->AddComponent<AnalyticsManager>();
  }

  // Declared first so that the engine is already running when the constructor body and the other
  // members need it, and is torn down after them.
  engine::testing::Harness harness;
  FakeCollector collector;
  BackendAnalysticManager* backend = nullptr;
};

TEST_F(AnalyticsTest, CommonParametersComeInTheirFixedOrderAndTheFirstEventStoresTheInstallTime) {
  auto* manager = CreateManager();
  // Creating the manager must not store the install time; the first request for the parameters
  // does.
  EXPECT_FALSE(engine::Prefs::HasKey("install_dt"));
  EventValues values = manager->GetDefaultEventParam();
  EXPECT_EQ(Keys(values), kCommonKeys);
  EXPECT_EQ(values.at("install_dt"), "01/05/2026 09:00:00");
  EXPECT_EQ(engine::Prefs::GetString("install_dt"), "01/05/2026 09:00:00");
  EXPECT_EQ(values.at("days_since_install"), "0");
  EXPECT_EQ(values.at("local_time"), values.at("event_dt"));
  EXPECT_EQ(values.at("uuid"), "user-7");
  EXPECT_EQ(values.at("media_source"), "");

  // Three days and five hours move 01/05 09:00 to 01/08 14:00. The day count drops the odd hours
  // and gives 3, while the install time comes back unchanged from the stored preference.
  harness.AdvanceWallClock(engine::TimeSpan(3, 5, 0, 0));
  values = manager->GetDefaultEventParam();
  EXPECT_EQ(values.at("days_since_install"), "3");
  EXPECT_EQ(values.at("install_dt"), "01/05/2026 09:00:00");
  EXPECT_EQ(values.at("event_dt"), "01/08/2026 14:00:00");

  // The value set is a base that running time is added to: 100 plus 2.5 seconds gives 102.5. The
  // tolerance absorbs the rounding to whole frames.
  AnalyticsManager::SetPlayTime(100.0f);
  harness.RunFor(2.5);
  EXPECT_NEAR(std::stod(manager->GetDefaultEventParam().at("playtime")), 102.5, 0.05);
}

TEST_F(AnalyticsTest, AButtonClickReachesBothSinksAndTheCollectorSeesItsParametersInEventData) {
  auto* manager = CreateManager();
  manager->SendButtonClick("main_menu", "market");

  const auto& logged = engine::AnalyticsLog::events();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].name, "button_click");
  ASSERT_EQ(logged[0].parameters.size(), kCommonKeys.size() + 2);
  EXPECT_EQ(logged[0].parameters[13].name, "source");
  EXPECT_EQ(logged[0].parameters[14].name, "subSource");

  auto queued = backend->lstEvents();
  // One event is below the four that trigger a post, so it can still be inspected in the queue.
  ASSERT_EQ(queued.size(), 1u);
  // The two sinks are expected to differ here: the platform log keeps "button_click", while the
  // collector's entry carries this name and holds the parameters in eventData.
  EXPECT_EQ(queued[0].eventName, "resources_spend");
  EXPECT_EQ(queued[0].userID, "user-7");
  EXPECT_EQ(queued[0].sourceUser, "Android");
  EXPECT_EQ(queued[0].project, "Pallowin");
  EXPECT_NE(queued[0].eventData.find("\"install_dt\":"), std::string::npos);
  // The closing brace in the search text pins the event's own parameters to the end of the object,
  // after the common ones.
  EXPECT_NE(queued[0].eventData.find("\"source\":\"main_menu\",\"subSource\":\"market\"}"), std::string::npos);

  manager->TutorialTracking("loading_end");
  EXPECT_EQ(engine::AnalyticsLog::events().back().parameters.back().name, "tutorial_step");
}

TEST_F(AnalyticsTest, AFailingSinkIsLoggedAndCutsTheRestOff) {
  auto* manager = CreateManager(/*throwingSinkFirst=*/true);
  manager->SendButtonClick("main_menu", "quest");
  // The exception is caught and logged, not passed on to the caller, but it ends the round: the
  // platform sink and the collector come after the throwing sink and receive nothing.
  EXPECT_TRUE(harness.HasLog(engine::LogLevel::Error, "tracking event fail: sink down"));
  EXPECT_TRUE(engine::AnalyticsLog::events().empty());
  EXPECT_EQ(backend->queuedCount(), 0u);
}

TEST_F(AnalyticsTest, TheCollectorPostsOneBatchAtATimeAndRemovesExactlyWhatItPosted) {
  CreateManager();
  for (int i = 0; i < 3; ++i) backend->SendEvent("resources_spend", "{}");
  EXPECT_TRUE(collector.posts.empty());
  // The user id is read when an event is queued, not when the batch is posted. The first three
  // events therefore keep "user-7" and only the fourth, which triggers the post, carries null.
  OrvaneTeam::PlayerData::storageData->profile->userId.clear();  // no user yet: null on the wire
  backend->SendEvent("resources_spend", "{}");
  ASSERT_EQ(collector.posts.size(), 1u);
  EXPECT_NE(collector.posts[0].body.find(
                R"({"eventName":"resources_spend","userID":"user-7","eventData":"{}","sourceUser":"Android","project":"Pallowin"})"),
            std::string::npos);
  EXPECT_NE(collector.posts[0].body.find(R"("userID":null)"), std::string::npos);
  EXPECT_EQ(collector.posts[0].url, BackendAnalysticManager::CollectorAddress() + "api/event/Event/post-events");
  EXPECT_EQ(FakeCollector::Count(collector.posts[0]), 4);
  EXPECT_EQ(collector.posts[0].body.front(), '[');

  // While the batch is out, new events wait for it.
  backend->SendEvent("resources_spend", "{\"n\":5}");
  // Six events are now queued, four of them in flight. Delivery removes those four from the front
  // and leaves n=5 and n=6, too few to start another post by themselves.
  backend->SendEvent("resources_spend", "{\"n\":6}");
  EXPECT_EQ(collector.posts.size(), 1u);
  collector.posts[0].delivered("");
  EXPECT_EQ(backend->queuedCount(), 2u);
  EXPECT_EQ(backend->lstEvents()[0].eventData, "{\"n\":5}");
  EXPECT_EQ(collector.posts.size(), 1u);

  // An explicit flush posts whatever is waiting, even below the threshold of four.
  backend->SendAllEvent();
  ASSERT_EQ(collector.posts.size(), 2u);
  EXPECT_EQ(FakeCollector::Count(collector.posts[1]), 2);
  collector.posts[1].delivered("");
  EXPECT_EQ(backend->queuedCount(), 0u);
}

TEST_F(AnalyticsTest, AFailedBatchStaysQueuedAndIsSentAgainLater) {
  CreateManager();
  for (int i = 0; i < 4; ++i) backend->SendEvent("resources_spend", "{}");
  ASSERT_EQ(collector.posts.size(), 1u);
  collector.posts[0].failed("");
  // Failure clears the in-flight state but keeps the events, so the same four can be posted again.
  EXPECT_EQ(backend->queuedCount(), 4u);
  EXPECT_FALSE(backend->postInFlight());

  // Stops one second short of the retry, then runs 1.5 seconds more to end half a second past it.
  // The second post comes from the timer alone, as no event is added in between.
  harness.RunFor(BackendAnalysticManager::kRetrySeconds - 1.0);
  EXPECT_EQ(collector.posts.size(), 1u);
  harness.RunFor(1.5);
  ASSERT_EQ(collector.posts.size(), 2u);
  EXPECT_EQ(FakeCollector::Count(collector.posts[1]), 4);
  collector.posts[1].delivered("");
  EXPECT_EQ(backend->queuedCount(), 0u);
}

TEST_F(AnalyticsTest, TheQueueIsCappedAndBatchesAreBounded) {
  CreateManager();
  // Going 20 over the cap drops the 20 oldest events, so the front of the queue becomes n=20. The
  // only batch out holds n=0 to n=3, posted when the fourth event arrived.
  const int total = static_cast<int>(BackendAnalysticManager::kMaxQueue) + 20;
  for (int i = 0; i < total; ++i) backend->SendEvent("resources_spend", "{\"n\":" + std::to_string(i) + "}");
  EXPECT_EQ(backend->queuedCount(), BackendAnalysticManager::kMaxQueue);
  EXPECT_EQ(backend->lstEvents().front().eventData, "{\"n\":20}");
  ASSERT_EQ(collector.posts.size(), 1u);
  EXPECT_EQ(FakeCollector::Count(collector.posts[0]), 4);  // what was queued when it went out

  collector.posts[0].delivered("");  // those four were already dropped: nothing else goes
  EXPECT_EQ(backend->queuedCount(), BackendAnalysticManager::kMaxQueue);
  // Enough events are still waiting after the delivery, so the next batch starts at once, limited
  // to kMaxBatch.
  ASSERT_EQ(collector.posts.size(), 2u);
  EXPECT_EQ(FakeCollector::Count(collector.posts[1]), static_cast<int>(BackendAnalysticManager::kMaxBatch));
  collector.posts[1].delivered("");
  // Posted events count as queued until their delivery is reported, so only the one full batch has
  // been subtracted.
  EXPECT_EQ(backend->queuedCount(), BackendAnalysticManager::kMaxQueue - BackendAnalysticManager::kMaxBatch);
}

TEST_F(AnalyticsTest, BatchesGoThroughThePathTableClientWithoutTheGameServersToken) {
  // Removes the fake poster that the fixture installed, so that batches travel through DBHandler
  // and the transport.
  BackendAnalysticManager::SetPoster(nullptr);
  auto transport = engine::FakeTransport::Install();
  transport->RespondAlways("post-events", 200, "{}");
  auto* client = engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
  // A recognisable token, set before anything is sent, so that finding it in a header or a log
  // line would show a leak to the collector.
  client->authorizationToken = "secret-access-token";
  CreateManager();
  for (int i = 0; i < 4; ++i) backend->SendEvent("resources_spend", "{}");
  harness.RunFrames(5);
  ASSERT_EQ(transport->requests().size(), 1u);
  EXPECT_FALSE(transport->last().GetRequestHeader("Authorization"));
  EXPECT_EQ(backend->queuedCount(), 0u);
  for (const auto& line : harness.logs()) EXPECT_EQ(line.message.find("secret-access-token"), std::string::npos);
}

TEST_F(AnalyticsTest, TheHubListsASenderOnceAndTheOnlineServicesTakeEventsOnlyOnceInitialised) {
  auto* services = engine::GameObject::Create("PlatformServices")->AddComponent<PlatformServices>();
  EventValues params;
  params.insert_or_assign("a", "1");
  params.insert_or_assign("b", "2");
  // Each pair ends with a separator, the last one included, and a null pointer gives an empty
  // string.
  EXPECT_EQ(AnalyticService::GetFormatParams(&params), "a=1|b=2|");
  EXPECT_EQ(AnalyticService::GetFormatParams(nullptr), "");

  harness.RunFrames(1);  // Start: initialisation begins, the sender registers
  EXPECT_EQ(AnalyticService::senderCount(), 1);
  // The sender has already registered itself in Start, so a second registration must leave the
  // count at 1.
  AnalyticService::AddSender(services);
  EXPECT_EQ(AnalyticService::senderCount(), 1);
  // Initialisation may finish within the first frame or need more. The early event is sent only
  // while it is unfinished, so the log holds exactly one event further down in either case.
  if (!PlatformServices::Initialized()) {
    AnalyticService::SendEvent("early", params);  // dropped
    harness.RunFrames(2);
  }
  ASSERT_TRUE(PlatformServices::Initialized());
  AnalyticService::SendEvent("level_up", params);
  ASSERT_EQ(engine::AnalyticsLog::events().size(), 1u);
  EXPECT_EQ(engine::AnalyticsLog::events()[0].service, "online");
  EXPECT_EQ(engine::AnalyticsLog::events()[0].name, "level_up");

  // A sender has to leave the hub when its object is destroyed, or the hub would go on addressing
  // a dead component. The extra frame lets the destruction take effect.
  engine::Object::Destroy(&services->gameObject());
  harness.RunFrames(1);
  EXPECT_EQ(AnalyticService::senderCount(), 0);
}

}  // namespace
