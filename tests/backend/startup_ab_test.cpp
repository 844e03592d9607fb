/*
 * Drives the remote configuration chain through a local service and checks what ABService and the
 * code built on it return before a fetch, after one and when one fails. A test stages values on
 * the service, calls Init and then advances frames until the fetch completes or its failure shows
 * in the log. The service is shared with the engine through Install, so that call has to come
 * before Init. The campaign table rebuilds engine and service for every row, so staged flags do
 * not pass from one row to the next.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backend/ABTest/ABCampaignConstructPrice.h"
#include "backend/ABTest/ABKey.h"
#include "backend/ABTest/ABService.h"
#include "engine/services/RemoteConfig.h"
#include "engine/testing/Harness.h"
#include "foundation/Loaders/DataLoader.h"

using Tessmor::ABCampaignConstructPrice;
using Tessmor::ABKey;
using Tessmor::ABService;
using OrvaneTeam::CurrencyId;

namespace {

class RemoteConfigTest : public ::testing::Test {
 protected:
  // Both members are already built when this body runs, so the service installed here is never
  // null.
  RemoteConfigTest() { engine::RemoteConfig::Install(service); }

  // Runs the whole chain against the staged remote values.
  void FetchWith(std::map<std::string, std::string> values) {
    service->SetRemoteValues(std::move(values));
    ABService::Init();
    // A failed ASSERT here leaves only this helper, and the calling test carries on with whatever
    // values it has. The limit of 1.0 keeps a fetch that never completes from hanging the run.
    ASSERT_TRUE(harness->RunUntil([] { return ABService::IsFetchCompleted(); }, 1.0));
  }

  // A clean engine and a new service, for each case of a table.
  void Fresh() {
    // The old harness is gone before the next is constructed, so two engines never exist at the
    // same time.
    harness.reset();
    harness.emplace();
    service = std::make_shared<engine::LocalRemoteConfig>();
    // The new service must be installed again, since the rebuilt engine would otherwise not read
    // from the object that the test stages its values on.
    engine::RemoteConfig::Install(service);
  }

  // Declared before the service, so the engine is built first and outlives the fixture's own
  // pointer to the service.
  std::optional<engine::testing::Harness> harness{std::in_place};
  std::shared_ptr<engine::LocalRemoteConfig> service = std::make_shared<engine::LocalRemoteConfig>();
};

TEST_F(RemoteConfigTest, BeforeAFetchEveryReadIsItsInCodeDefault) {
  EXPECT_FALSE(ABService::IsFetchCompleted());
  EXPECT_FLOAT_EQ(ABService::GetValue<float>(ABKey::SAMPLE_0724_PARAM_0), 1.0f);
  EXPECT_EQ(ABService::GetValue<std::string>(ABKey::ECON_28112024_VARIANT), "A");
  EXPECT_FALSE(ABService::GetValue<bool>(ABKey::CONSTRUCT_PIRCE_0824_ID));
  EXPECT_EQ(ABService::GetValue<std::string>(ABKey::SAMPLE_0724_VARIANT), "");
  // This count has to come before the reads below, which log errors on purpose.
  EXPECT_EQ(harness->CountLogs(engine::LogLevel::Error), 0);

  // The two Halloween keys have no entry in the default table. Reading one before a fetch yields
  // the type's zero value (false, 0) and logs an error that names the key.
  EXPECT_FALSE(ABService::GetValue<bool>(ABKey::HALLOWEEN_EVENT_ENABLE));
  EXPECT_TRUE(harness->HasLog(engine::LogLevel::Error,
                             "ABService | GetValue event_halloween_2024_enable fail! Default value not found!"));
  EXPECT_EQ(ABService::GetValue<int>(ABKey::HALLOWEEN_EVENT_DURATION), 0);
  EXPECT_TRUE(harness->HasLog(engine::LogLevel::Error, "event_halloween_2024_duration fail!"));
}

TEST_F(RemoteConfigTest, DefaultsKeepTableOrderAndCampaignsAreTheThreeIds) {
  const auto& defaults = ABService::DEFAULT_VALUES();
  ASSERT_EQ(defaults.size(), 12u);
  EXPECT_EQ(defaults.front().first, "sample_0724_id");
  EXPECT_EQ(defaults.back().first, "econ_28112024_variable");
  EXPECT_EQ(ABService::CAMPAIGN_IDS(),
            (std::vector<std::string>{"sample_0724_id", "construct_price_0824_id", "econ_28112024_id"}));
}

TEST_F(RemoteConfigTest, CampaignListsFollowTheFetchedFlags) {
  struct Case {
    std::map<std::string, std::string> remote;
    std::string ids;
    std::string variants;
  };
  // Ids and variants are comma-joined in campaign order, and both strings stay empty when no
  // campaign is on. In the third row no economy variant is fetched, so its in-code default "A"
  // fills the last place of "s1,c2,A".
  const Case cases[] = {
      // The economy campaign is switched by its "variable" key, not by its id.
      {{{"econ_28112024_variable", "true"}, {"econ_28112024_variant", "B"}}, "econ_28112024_id", "B"},
      {{{"econ_28112024_id", "true"}, {"econ_28112024_variant", "B"}}, "", ""},
      {{{"sample_0724_id", "true"},
        {"sample_0724_variant", "s1"},
        {"construct_price_0824_id", "true"},
        {"construct_price_0824_variant", "c2"},
        {"econ_28112024_variable", "true"}},
       "sample_0724_id,construct_price_0824_id,econ_28112024_id",
       "s1,c2,A"},
      {{}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ids);
    Fresh();
    FetchWith(c.remote);
    EXPECT_EQ(ABService::EventCampaignIDs(), c.ids);
    EXPECT_EQ(ABService::EventVariants(), c.variants);
  }
}

TEST_F(RemoteConfigTest, FetchedValuesReplaceDefaultsAndAreLogged) {
  FetchWith({{"construct_price_0824_build_coin", "0.5"},
             {"construct_price_0824_upgrade_coin", "0.75"},
             {"construct_price_0824_upgrade_gem", "2"},
             {"event_halloween_2024_duration", "14"}});
  EXPECT_TRUE(harness->HasLog("RemoteConfig configured and ready!"));
  EXPECT_TRUE(harness->HasLog("ABService | GetToken | taskStatus: "));
  EXPECT_TRUE(harness->HasLog("build_price_coin 0.5 | upgrade_price_coin 0.75 | upgrade_price_gem 2"));
  EXPECT_TRUE(harness->HasLog("ABService | FetchComplete | AB_GROUP: A"));
  // The same key gave 0 and an error before a fetch; a fetched value is enough without a default.
  EXPECT_EQ(ABService::GetValue<int>(ABKey::HALLOWEEN_EVENT_DURATION), 14);
  EXPECT_FLOAT_EQ(ABService::GetValue<float>(ABKey::SAMPLE_0724_PARAM_1), 1.0f);  // not fetched: the default

  // Takes any slot from the exclusion list, which must not be empty for front() to be valid.
  const std::string ignored = ABCampaignConstructPrice::IGNORE_SLOTS().front();
  struct Case {
    std::string slot;
    CurrencyId currency;
    bool build;
    float rate;
  };
  // Only build coin, upgrade coin and upgrade gem have a fetched rate, so building with gems or
  // paying in meat stays at 1. An ignored slot loses the coin rates (0.5 and 0.75 become 1) but
  // keeps the gem upgrade rate of 2.
  for (const Case& c : {Case{"slot_a", CurrencyId::coin, true, 0.5f}, Case{"slot_a", CurrencyId::coin, false, 0.75f},
                        Case{"slot_a", CurrencyId::gem, false, 2.0f}, Case{"slot_a", CurrencyId::gem, true, 1.0f},
                        Case{"slot_a", CurrencyId::meat, false, 1.0f}, Case{ignored, CurrencyId::coin, true, 1.0f},
                        Case{ignored, CurrencyId::coin, false, 1.0f}, Case{ignored, CurrencyId::gem, false, 2.0f}}) {
    SCOPED_TRACE(c.slot + (c.build ? " build " : " upgrade ") + std::to_string(static_cast<int>(c.currency)));
    EXPECT_FLOAT_EQ(ABCampaignConstructPrice::GetBuildRate(c.slot, c.currency, c.build), c.rate);
  }
}

TEST_F(RemoteConfigTest, FailuresLeaveTheDefaultsInPlace) {
  service->SetDependencyStatus(engine::DependencyStatus::UnavailableMissing);
  ABService::Init();
  // A fixed number of frames is run because completion, which FetchWith waits for, never comes on
  // this path.
  harness->RunFrames(5);
  EXPECT_TRUE(harness->HasLog(engine::LogLevel::Error, "UnavailableMissing"));
  EXPECT_FALSE(harness->HasLog("RemoteConfig configured and ready!"));

  Fresh();
  service->SetFetchFails(true);
  // The staged "B" makes the last check meaningful: reading "A" afterwards shows that a failed
  // fetch did not let the staged value through.
  service->SetRemoteValues({{"econ_28112024_variant", "B"}});
  ABService::Init();
  harness->RunFrames(10);
  EXPECT_FALSE(ABService::IsFetchCompleted());
  EXPECT_TRUE(harness->HasLog(engine::LogLevel::Error, "FetchComplete was unsuccessful\nLastFetchStatus: Failure"));
  EXPECT_EQ(ABService::GetValue<std::string>(ABKey::ECON_28112024_VARIANT), "A");
}

TEST_F(RemoteConfigTest, TheTemplateLoaderFollowsTheEconomyVariant) {
  // Installed once, before the fetch, yet the key changes from A to B afterwards. The variant is
  // therefore looked up on each call and not captured at installation.
  ABService::InstallDataLoaderVariant();
  std::string error;
  EXPECT_EQ(OrvaneTeam::DataLoader::ABGroupKey("Shop", error), "A_TemplateData_Shop");
  // The spaces and the lower case are deliberate: " b " has to be normalised to "B" before it
  // becomes a key prefix.
  FetchWith({{"econ_28112024_variant", " b "}});
  EXPECT_EQ(OrvaneTeam::DataLoader::ABGroupKey("Shop", error), "B_TemplateData_Shop");
}

}  // namespace
