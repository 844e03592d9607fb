#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/services/Analytics.h"
#include "engine/services/AppUpdate.h"
#include "engine/services/GameServices.h"
#include "engine/services/Platform.h"
#include "engine/services/RemoteConfig.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

class ServicesTest : public ::testing::Test {
 protected:
  engine::testing::Harness harness;
};

// Turns text into the byte container the saved game calls take, so contents can be compared as
// strings.
SavedGameBytes Bytes(const std::string& s) { return SavedGameBytes(s.begin(), s.end()); }

TEST_F(ServicesTest, SignInIssuesTheConfiguredCodeOnLaterFrames) {
  LocalGameServices services;
  services.SetAuthCode("code-1");
  // Empty until a callback has run, which tells "no answer yet" apart from an actual status.
  std::optional<SignInStatus> status;
  services.Authenticate([&](SignInStatus s) { status = s; });
  EXPECT_FALSE(status);  // never inside the call
  harness.RunFrames(1);
  ASSERT_EQ(status, SignInStatus::Success);
  EXPECT_TRUE(services.IsAuthenticated());
  std::string code;
  services.RequestServerSideAccess(true, {"openid", "email", "profile"}, [&](std::string c) { code = c; });
  harness.RunFrames(1);
  EXPECT_EQ(code, "code-1");

  LocalGameServices refusing;
  // Makes sign-in on this separate instance end as canceled; the first instance is unaffected.
  refusing.SetSignInResult(SignInStatus::Canceled);
  refusing.Authenticate([&](SignInStatus s) { status = s; });
  harness.RunFrames(1);
  EXPECT_EQ(status, SignInStatus::Canceled);
  refusing.RequestServerSideAccess(true, {}, [&](std::string c) { code = c; });
  harness.RunFrames(1);
  // The variable still held the earlier code, so an empty string shows that the callback ran and
  // delivered no code.
  EXPECT_EQ(code, "");
}

TEST_F(ServicesTest, SavedGameSlotWritesReadsAndHandsAConflictToTheRule) {
  LocalGameServices services;
  // The result is not needed here, so no callback is passed; the frame that follows lets the
  // sign-in complete.
  services.Authenticate(nullptr);
  harness.RunFrames(1);

  SavedGameMetadata slot;
  // No conflict exists yet, so no resolver is passed. The callback keeps the slot's metadata,
  // which the commit then needs.
  services.OpenWithManualConflictResolution("Tessmor", true, nullptr,
                                            [&](SavedGameRequestStatus, SavedGameMetadata m) { slot = m; });
  harness.RunFrames(1);
  ASSERT_EQ(slot.filename, "Tessmor");
  std::optional<SavedGameRequestStatus> committed;
  services.CommitUpdate(slot, "Saved game at now", Bytes("{\"version\":\"1\"}"),
                        [&](SavedGameRequestStatus s, SavedGameMetadata) { committed = s; });
  harness.RunFrames(1);
  EXPECT_EQ(committed, SavedGameRequestStatus::Success);

  // Plants a second version beside the committed one, so the next open has two to choose between
  // and calls the resolver.
  services.StageConflict("Tessmor", Bytes("{\"version\":\"2\"}"));
  std::string seenBase, seenOther;
  services.OpenWithManualConflictResolution(
      "Tessmor", true,
      [&](IConflictResolver& r, const SavedGameMetadata&, const SavedGameBytes& base, const SavedGameMetadata& other,
          const SavedGameBytes& otherData) {
        // Copied out because the byte references are looked at only after the callback has
        // returned.
        seenBase.assign(base.begin(), base.end());
        seenOther.assign(otherData.begin(), otherData.end());
        // Settles the conflict in favour of the planted version. The open can then complete, and
        // the read below must return version 2, not the committed version 1.
        r.ChooseMetadata(other);
      },
      [&](SavedGameRequestStatus, SavedGameMetadata m) { slot = m; });
  harness.RunFrames(1);
  EXPECT_EQ(seenBase, "{\"version\":\"1\"}");
  EXPECT_EQ(seenOther, "{\"version\":\"2\"}");
  std::string read;
  services.ReadBinaryData(slot, [&](SavedGameRequestStatus, SavedGameBytes b) { read.assign(b.begin(), b.end()); });
  harness.RunFrames(1);
  EXPECT_EQ(read, "{\"version\":\"2\"}");

  // A slot name never reaches outside the slot folder.
  std::optional<SavedGameRequestStatus> bad;
  // The name climbs out of its folder, so the open must report bad input through the callback.
  services.OpenWithManualConflictResolution("../prefs", true, nullptr,
                                            [&](SavedGameRequestStatus s, SavedGameMetadata) { bad = s; });
  harness.RunFrames(1);
  EXPECT_EQ(bad, SavedGameRequestStatus::BadInputError);
}

TEST_F(ServicesTest, RemoteConfigReadsDefaultsUntilAFetchIsActivated) {
  auto path = harness.dataPath() / "remote.json";
  // The file differs from the defaults set below in both shared keys, so a value shows which
  // source it came from. The temporary stream closes here, before a fetch can read the file.
  std::ofstream(path) << R"({"econ_28112024_variant":"B","sample_0724_param_0":2.5,"flag":true})";
  LocalRemoteConfig config;
  config.SetSettingsFile(path.string());
  config.SetDefaults({{"econ_28112024_variant", std::string("A")}, {"sample_0724_param_0", 1.0}}, nullptr);
  EXPECT_EQ(config.GetValue("econ_28112024_variant").StringValue(), "A");
  // A key with no default and no fetched value still returns a value object, with isSet false.
  EXPECT_FALSE(config.GetValue("unknown").isSet);
  EXPECT_EQ(config.lastFetchStatus(), LastFetchStatus::Pending);

  bool fetched = false, activated = false;
  config.Fetch(0, [&](bool completed) { fetched = completed; });
  harness.RunFrames(1);
  ASSERT_TRUE(fetched);
  EXPECT_EQ(config.lastFetchStatus(), LastFetchStatus::Success);
  EXPECT_EQ(config.GetValue("econ_28112024_variant").StringValue(), "A");  // not active yet
  // Records only that the callback ran; its argument is ignored. The fetched values are checked
  // through GetValue instead.
  config.Activate([&](bool) { activated = true; });
  harness.RunFrames(1);
  EXPECT_TRUE(activated);
  EXPECT_EQ(config.GetValue("econ_28112024_variant").StringValue(), "B");
  EXPECT_DOUBLE_EQ(config.GetValue("sample_0724_param_0").DoubleValue(), 2.5);
  // This key had no default, so its value can only have come from the activated file.
  EXPECT_TRUE(config.GetValue("flag").BooleanValue());
}

TEST_F(ServicesTest, UpdateInfoAnswersNoUpdateUnlessToldAndCanBeLateOrSilent) {
  struct Case {
    bool available;
    double delay;
    double runFor;
    // Empty means that no answer is expected within runFor.
    std::optional<UpdateAvailability> expected;
  };
  // The 1.9 s rows bracket the deadline: nothing after 1.8 s, an answer after 2.0 s. A delay of -1
  // stands for a service that does not answer at all.
  const Case cases[] = {
      {false, 0, 0.05, UpdateAvailability::UpdateNotAvailable},
      {true, 0, 0.05, UpdateAvailability::UpdateAvailable},
      {false, 1.9, 1.8, std::nullopt},
      {false, 1.9, 2.0, UpdateAvailability::UpdateNotAvailable},
      {true, -1, 5.0, std::nullopt},
  };
  for (const auto& c : cases) {
    LocalAppUpdateService service;
    service.SetUpdateAvailable(c.available);
    service.SetAnswerDelay(c.delay);
    std::optional<UpdateAvailability> got;
    service.RequestUpdateInfo([&](AppUpdateInfo info) { got = info.availability; });
    harness.RunFor(c.runFor);
    EXPECT_EQ(got, c.expected) << "delay " << c.delay << " after " << c.runFor;
    harness.RunFor(3.0);  // let late answers land before `got` goes out of scope
  }
}

TEST_F(ServicesTest, AnalyticsAndLinksAreRecorded) {
  Analytics::Mobile().LogEvent("button_click", {{"source", std::string("home")}, {"playtime", 12.5}});
  // Must be exactly one, and checked with ASSERT because the next line indexes the first event.
  ASSERT_EQ(AnalyticsLog::events().size(), 1u);
  EXPECT_EQ(AnalyticsLog::events()[0].name, "button_click");
  // The log line joins the parameters as key=value in the order they were passed.
  EXPECT_TRUE(harness.HasLog("[Analytics:mobile] button_click source=home playtime=12.5"));
  bool initialised = false;
  Analytics::Online().Initialize([&](bool ok) { initialised = ok; });
  // Checked before a frame runs: the call changes the state at once, while completion waits for
  // the next frame.
  EXPECT_EQ(Analytics::Online().state(), ServicesState::Initializing);
  harness.RunFrames(1);
  EXPECT_TRUE(initialised);
  EXPECT_EQ(Analytics::Online().state(), ServicesState::Initialized);

  Platform::OpenURL("https://example.test/store/apps/details?id=x");
  EXPECT_EQ(Platform::openedUrls().back(), "https://example.test/store/apps/details?id=x");
  Platform::SetClipboard("ABC");
  EXPECT_EQ(Platform::clipboard(), "ABC");
}

}  // namespace
