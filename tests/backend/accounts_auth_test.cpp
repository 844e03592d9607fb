// Sign-in providers, the cloud-save conflict rule, token refresh and username and password accounts.
#include <gtest/gtest.h>

#include "accounts_fixture.h"
#include "backend/Auth/AuthExt.h"
#include "backend/Auth/CloudSaveConflict.h"
#include "backend/Auth/GooglePlayAuthProvider.h"
#include "backend/Auth/LoginRecords.h"
#include "backend/Auth/UserPasswordAuthProvider.h"
#include "engine/services/GameServices.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SecureStore.h"
#include "engine/storage/Storage.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Contexts/AuthContext.h"
#include "foundation/SceneManager/LoadingPanel.h"

using namespace accounts_test;
using Tessmor::AuthExt;
using Tessmor::CloudSaveConflict;
using Tessmor::GooglePlayAuthProvider;
using Tessmor::UserPasswordAuthProvider;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The access token expires an hour after the test clock's 09:00 UTC, so a freshly accepted reply
// is not yet due for a refresh. The token texts are distinctive, which lets the log checks search
// for them.
constexpr const char* kLoginReply =
    R"({"code":20000,"message":"ok","data":{"accessToken":"acc-SECRET-1","refreshToken":"ref-SECRET-1",
        "accessTokenExpiry":"2026-01-05T10:00:00Z","refreshTokenExpiry":"2026-02-05T10:00:00Z"}})";

// ---------------------------------------------------------------------------------------------------------
// The conflict rule

TEST(AccountsConflict, VersionsCompareByNumericComponents) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  // 1.10 beats 1.9 because 10 is greater than 9, where a plain text comparison would say the
  // opposite. A missing component counts as zero, so 1.2 equals 1.2.0 and an empty version equals
  // 0. The twenty-digit components do not fit in 64 bits: if both were clamped to the same value,
  // .1 against .9 would decide and turn the sign round.
  const Case cases[] = {{"1.10", "1.9", 1}, {"1.9", "1.10", -1}, {"1.2", "1.2.0", 0}, {"2", "10", -1},
                        {"01.2", "1.2", 0}, {"1.0a", "1.0b", -1}, {"", "0", 0},       {"1.2.3", "1.2", 1},
                        {"99999999999999999999.1", "99999999999999999998.9", 1}};
  for (const Case& c : cases) {
    const int got = CloudSaveConflict::CompareVersions(c.a, c.b);
    // Reduces the result to -1, 0 or 1, so the comparison may return a value of any size: 5
    // becomes 1 - 0 = 1.
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
  }
}

// True means the unmerged copy replaces the base. Missing or unreadable bytes are settled first,
// then the version, and versionSave decides only between equal versions.
TEST(AccountsConflict, RuleTable) {
  struct Case {
    const char* base;
    const char* unmerged;
    bool unmergedWins;
    const char* why;
  };
  // The version outranks the save count: nine saves without a version lose to 0.0.1 without a
  // count. With 1.2 on both sides, 5 against 6 picks the unmerged copy, and 6 against 6 keeps the
  // base. The UTF-8 row is an ordinary literal because a raw string would not turn the hex escapes
  // into bytes.
  const Case cases[] = {
      {"", R"({"version":"1.0"})", true, "no base bytes"},
      {R"({"version":"1.0"})", "", false, "no unmerged bytes"},
      {R"({"JourneyLevel":3})", R"({"version":"0.1"})", true, "the base has no version"},
      {R"({"version":"0.1"})", R"({"JourneyLevel":3})", false, "the unmerged copy has no version"},
      {R"({"version":"1.10"})", R"({"version":"1.9"})", false, "1.10 is later than 1.9"},
      {R"({"version":"1.9"})", R"({"version":"1.10"})", true, "1.10 is later than 1.9"},
      {R"({"version":"1.2","versionSave":5})", R"({"version":"1.2","versionSave":6})", true, "more saves"},
      {R"({"version":"1.2","versionSave":6})", R"({"version":"1.2","versionSave":5})", false, "fewer saves"},
      {R"({"version":"1.2","versionSave":6})", R"({"version":"1.2","versionSave":6})", false, "a tie keeps the base"},
      {R"({"versionSave":3})", R"({"versionSave":4})", true, "two absent versions are equal"},
      {R"({"versionSave":9})", R"({"version":"0.0.1"})", true, "an absent version is the earliest"},
      {R"({"version":"1.0"})", R"({"version":)", false, "an unreadable copy loses"},
      {R"({"version": 7, "junk")", R"({"version":"0.1"})", true, "an unreadable base loses"},
      {R"({"version":"1.0"})", "{\"version\":\"2.0\",\"currentPlayerMap\":\"\xC5\xA0koda \xE6\x9D\x91\"}", true,
       "UTF-8 text reads"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CloudSaveConflict::ChooseUnmerged(Bytes(c.base), Bytes(c.unmerged)), c.unmergedWins) << c.why;
  }
}

// ---------------------------------------------------------------------------------------------------------
// Token refresh

class AccountsTokens : public AccountsScene {
 protected:
  // Puts a signed-in state in place without any request. The access token is held twice, by the
  // token record and by the database client, and a refresh has to replace both.
  void Login(const char* expiry) {
    auto data = std::make_shared<Tessmor::LoginCallBackData>();
    data->accessToken = "acc-OLD";
    data->refreshToken = "ref-SECRET-OLD";
    data->accessTokenExpiry = expiry;
    tokens->CurrentTokenData = data;
    db->authorizationToken = "acc-OLD";
  }
  int Refreshes() const {
    int n = 0;
    // Counts on the current transport, so ClearRequests or a newly installed fake starts again
    // from zero. Each comparison adds 0 or 1.
    for (const auto& r : fake->requests()) n += r.url().find("auth/refresh-token") != std::string::npos;
    return n;
  }
};

// The rows close in on the limit from both sides: eleven minutes before expiry sends nothing, nine
// minutes before sends one request.
TEST_F(AccountsTokens, RefreshBoundaryAndZoneTable) {
  // With local time two hours ahead, a zoneless 09:11 misread as local would be 07:11 UTC, already
  // past, and would wrongly trigger a refresh. The row with an explicit +02:00 goes the other way:
  // 11:09 there is 09:09 UTC, which is due.
  engine::DateTime::SetLocalOffset(engine::TimeSpan::FromHours(2));
  struct Case {
    const char* expiry;
    bool due;
  };
  // The clock reads 2026-01-05T09:00:00Z. A text without a zone is UTC (read as local time, each would flip).
  const Case cases[] = {{"2026-01-05T09:11:00Z", false}, {"2026-01-05T09:09:00Z", true},
                        {"2026-01-05T09:11:00", false},  {"2026-01-05T11:09:00+02:00", true},
                        {"2026-01-05 09:11:00", false},  {"2026-01-04T12:00:00Z", true}};
  for (const Case& c : cases) {
    // Without this, requests from earlier rows would be counted again.
    fake->ClearRequests();
    Login(c.expiry);
    tokens->RefreshAccessToken();
    h.RunFrames(2);
    EXPECT_EQ(Refreshes(), c.due ? 1 : 0) << c.expiry;
  }
  EXPECT_TRUE(h.HasLog("Access token expire date raw: 2026-01-05T09:11:00Z"));
  EXPECT_TRUE(h.HasLog("Access token expired, refreshing..."));

  fake->ClearRequests();
  // An expiry that cannot be parsed counts as not due: it leaves a warning with the raw text and
  // sends no request.
  Login("soon");
  tokens->RefreshAccessToken();
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "Failed to parse accessTokenExpiry: soon"));
  EXPECT_EQ(Refreshes(), 0);
}

// No expiry the server sends can end the watch: one at the very start of the date range is long past (refresh
// now, and keep watching); one at its very end is not due.
TEST_F(AccountsTokens, ExpiriesAtTheEndsOfTheDateRange) {
  // Both ends invite overflow. Taking about ten minutes of lead time from 00:05 on the first day
  // falls before the earliest date, and adding a two-hour offset to the last second of the range
  // runs past the latest.
  engine::DateTime::SetLocalOffset(engine::TimeSpan::FromHours(2));
  // A refused refresh leaves the old expiry in place, so the token stays due and the next check
  // sends another request. That is what makes the count a measure of the checks made.
  fake->RespondAlways("auth/refresh-token", 200, R"({"code":50000})");
  Login("0001-01-01T00:05:00Z");
  tokens->StartWatch();
  h.RunFrames(2);
  EXPECT_EQ(Refreshes(), 1);
  // One second more than the 60-second interval, which lets exactly one further check happen.
  h.RunFor(61);
  EXPECT_EQ(Refreshes(), 2) << "the watch goes on";
  // Swaps the record under the running watch; the next check must read the new expiry rather than
  // one remembered from the start.
  Login("0001-01-01T00:00:00");
  h.RunFor(61);
  EXPECT_EQ(Refreshes(), 3);
  EXPECT_FALSE(h.HasLog(engine::LogLevel::Error, "Exception"));

  fake->ClearRequests();
  Login("9999-12-31T23:59:59Z");
  tokens->RefreshAccessToken();
  h.RunFrames(2);
  EXPECT_EQ(Refreshes(), 0);
}

// Walks through three outcomes on one token: a success code without data, a failed transfer and a
// full reply. The first two must leave the old token in place and due, which is why the same call
// can simply be repeated.
TEST_F(AccountsTokens, RefreshReplaceTokensOnlyOnSuccessWithData) {
  Login("2026-01-05T09:05:00Z");
  // The success code alone is not enough; with null data there is nothing to put in place of the
  // old tokens.
  fake->Respond("auth/refresh-token", 200, R"({"code":20000,"data":null})");
  tokens->RefreshAccessToken();
  h.RunFrames(2);
  EXPECT_TRUE(h.HasLog("Refresh token fail!!!!"));
  EXPECT_EQ(tokens->CurrentTokenData->accessToken, "acc-OLD");
  EXPECT_EQ(db->authorizationToken, "acc-OLD");
  // The refresh token travels in the request body, which is why it is also among the texts
  // searched for in the log below.
  EXPECT_NE(fake->last().body().find("ref-SECRET-OLD"), std::string::npos);

  fake->FailConnection("auth/refresh-token", "Cannot connect to destination host");
  tokens->RefreshAccessToken();
  h.RunFrames(2);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Refresh token fail: "));

  fake->Respond("auth/refresh-token", 200, kLoginReply);
  tokens->RefreshAccessToken();
  h.RunFrames(2);
  EXPECT_EQ(tokens->CurrentTokenData->accessToken, "acc-SECRET-1");
  EXPECT_EQ(db->authorizationToken, "acc-SECRET-1");
  ExpectNoLogHolds({"acc-SECRET-1", "ref-SECRET-1", "ref-SECRET-OLD", "acc-OLD"});
}

// One loop however often a login starts it, checking every 60 s of real time (also while the game is paused),
// one refresh request at a time, and a check at once on returning from the background.
TEST_F(AccountsTokens, OneLoopInRealTimeOneRefreshAtATime) {
  // Five minutes before expiry is inside the refresh window, so each check that runs would send a
  // request and show up in the count.
  Login("2026-01-05T09:05:00Z");
  fake->RespondAlways("auth/refresh-token", 200, R"({"code":50000})");
  tokens->StartWatch();
  // A second loop would make its own first check and its own check a minute later; the counts of
  // one and then two rule that out.
  tokens->StartWatch();
  h.RunFrames(2);
  EXPECT_EQ(Refreshes(), 1);
  // Scaled time now stands still, so a wait that followed game time would not end and the count
  // would stay at one.
  engine::Time::SetTimeScale(0);
  h.RunFor(61);
  EXPECT_EQ(Refreshes(), 2) << "the wait runs in real time";
  engine::Time::SetTimeScale(1);

  // The new transport starts the count at zero, and its held reply keeps the first request in
  // flight until ReleaseHeld.
  fake = engine::FakeTransport::Install();
  fake->Respond("auth/refresh-token", 200, R"({"code":50000})", engine::FakeTransport::kHoldForever);
  tokens->OnApplicationPause(true);
  h.RunFrames(2);
  EXPECT_EQ(Refreshes(), 0) << "going to the background does nothing";
  tokens->OnApplicationPause(false);
  // Three triggers in a row, two returns from the background and a direct call, must share one
  // request.
  tokens->OnApplicationPause(false);
  tokens->RefreshAccessToken();
  h.RunFrames(2);
  EXPECT_EQ(Refreshes(), 1) << "no second request while one is in flight";
  EXPECT_TRUE(tokens->IsRefreshing());
  // The released reply is a refusal, so this also shows that a failed refresh clears the in-flight
  // state and does not block later ones.
  fake->ReleaseHeld();
  h.RunFrames(2);
  EXPECT_FALSE(tokens->IsRefreshing());
}

// ---------------------------------------------------------------------------------------------------------
// The providers on a scene with the start-up context and the loading panel

class AccountsProviders : public AccountsScene {
 protected:
  // The base set-up runs first because the harness used below comes from it. The default provider
  // is then the platform one; tests for username accounts replace it through InstallAccounts.
  void SetUp() override {
    AccountsScene::SetUp();
    engine::GameServices::Install(services);
    context = engine::GameObject::Create("Services")->AddComponent<AuthContext>();
    auto* go = engine::GameObject::Create("LoadingPanel");
    // The panel's fields are filled by hand before a frame runs, since its start step already
    // reaches for the buttons.
    panel = go->AddComponent<LoadingPanel>();
    panel->loadingTxt = engine::GameObject::Create("Text", &go->transform())->AddComponent<engine::Text>();
    panel->btnLoginGPGS = engine::GameObject::Create("Gpgs", &go->transform())->AddComponent<engine::Button>();
    panel->btnLoginFast = engine::GameObject::Create("Fast", &go->transform())->AddComponent<engine::Button>();
    panel->openLoginPanel = engine::GameObject::Create("Open", &go->transform())->AddComponent<engine::Button>();
    h.RunFrames(1);  // the panel hides its buttons when it starts
  }
  // Null when the context holds another kind of provider, so a test that needs the platform one
  // should assert on it.
  GooglePlayAuthProvider* Platform() { return dynamic_cast<GooglePlayAuthProvider*>(context->authProvider.get()); }
  // Sets the context's provider type along with the provider so that the two agree. The returned
  // pointer is borrowed and does not keep the provider alive.
  UserPasswordAuthProvider* InstallAccounts() {
    context->authProviderType = Tessmor::AuthProviderType::USER_PASSWORD;
    AuthExt::SetAuthProvider(std::make_shared<UserPasswordAuthProvider>());
    return dynamic_cast<UserPasswordAuthProvider*>(AuthExt::Provider());
  }
  std::string PanelText() const { return panel->loadingTxt->text(); }
  // Reads the button's own active flag, which says nothing about whether its parents are active.
  bool Shown(const engine::Ref<engine::Button>& b) const { return b->gameObject().activeSelf(); }
  // The pointers refer to the transport's own requests, so use them at once and do not keep them
  // across a newly installed fake.
  std::vector<const engine::WebRequest*> RequestsTo(std::string_view part) const {
    std::vector<const engine::WebRequest*> found;
    for (const auto& r : fake->requests()) {
      if (r.url().find(part) != std::string::npos) found.push_back(&r);
    }
    return found;
  }

  // Built together with the fixture, before SetUp installs it. The test keeps its share so that it
  // can script sign-in results and conflicts and read the call counts.
  std::shared_ptr<engine::LocalGameServices> services = std::make_shared<engine::LocalGameServices>();
  AuthContext* context = nullptr;
  LoadingPanel* panel = nullptr;
};

// Follows the whole chain: platform sign-in, exchange of its auth code for tokens, start of the
// token watch and the seven download steps. Being logged in is reported only at the end, so the
// later checks need no further frames.
TEST_F(AccountsProviders, PlatformSignInDownloadsThenReportsLoggedIn) {
  engine::Prefs::SetString("TOSAgreed", "False");  // any value skips the policy panel
  fake->Respond("auth/google", 200, kLoginReply);
  ScriptDownload();
  GooglePlayAuthProvider* provider = Platform();
  ASSERT_NE(provider, nullptr);
  loader->StartRoutine(provider->LoginAsync());
  ASSERT_TRUE(h.RunUntil([&] { return AuthExt::IsLoggedIn(); }, 10.0));

  EXPECT_TRUE(provider->IsLoadataDone());
  EXPECT_TRUE(services->activated());
  EXPECT_EQ(engine::Prefs::GetString("TOSAgreed"), "True");
  EXPECT_EQ(db->authorizationToken, "acc-SECRET-1");
  EXPECT_EQ(tokens->CurrentTokenData->refreshToken, "ref-SECRET-1");
  EXPECT_TRUE(tokens->IsWatching());
  ASSERT_EQ(RequestsTo("auth/google").size(), 1u);
  EXPECT_EQ(RequestsTo("auth/google")[0]->body(), R"({"serverAuthCode":"local-auth-code"})");
  EXPECT_EQ(StepsSent(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  ExpectNoLogHolds({"local-auth-code", "acc-SECRET-1", "ref-SECRET-1"});
  // No value means that the cloud slot has not been read; a slot that was read but held no save
  // gives an empty string instead.
  EXPECT_FALSE(provider->GetCloudSaveData().has_value());
}

// A refused code exchange or a failed download: no hang, the reason on the loading panel and its sign-in button
// to retry; the retry signs in.
TEST_F(AccountsProviders, FailuresShowTheReasonAndTheRetryButton) {
  GooglePlayAuthProvider* provider = Platform();
  struct Case {
    const char* google;  // reply to the code exchange; nullptr: a transfer failure
    int failingStep;     // -1: none
    const char* shown;
  };
  const Case cases[] = {{R"({"code":40012})", -1, "Sign-in was refused by the game server"},
                        {nullptr, -1, "The game server cannot be reached"},
                        {kLoginReply, 3, "Failed to get owned characters"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // A fresh transport per row keeps scripted replies and recorded requests of one row out of the
    // next.
    fake = engine::FakeTransport::Install();
    // Cleared so that the emptiness check below speaks for this row alone.
    db->authorizationToken.clear();
    // The previous row left the button showing. Without hiding it, the wait below would end at
    // once, before this row's sign-in had failed.
    panel->btnLoginGPGS->gameObject().SetActive(false);
    if (c.google) {
      fake->Respond("auth/google", 200, c.google);
    } else {
      fake->FailConnection("auth/google", "Cannot connect to destination host");
    }
    auto replies = GoodReplies();
    // With -1 the loop does not run and no step is scripted. With 3, steps 0 to 2 get good replies
    // and step 3 gets the refusal.
    for (int i = 0; i < c.failingStep; ++i) fake->Respond(kStepPaths[i], 200, replies[i]);
    if (c.failingStep >= 0) fake->Respond(kStepPaths[c.failingStep], 200, R"({"code":50000})");

    provider->LoginGooglePlayGames();
    ASSERT_TRUE(h.RunUntil([&] { return Shown(panel->btnLoginGPGS); }, 10.0));
    EXPECT_EQ(PanelText(), c.shown);
    EXPECT_FALSE(provider->IsLoggedIn());
    EXPECT_FALSE(provider->IsSignInInFlight());
    // In the download row the exchange was accepted, so tokens and sent steps are expected there
    // and these two checks do not apply.
    if (c.failingStep < 0) {
      EXPECT_TRUE(db->authorizationToken.empty()) << "no tokens without an accepted exchange";
      EXPECT_TRUE(StepsSent().empty()) << "no download without an accepted exchange";
    }
  }

  // The panel's sign-in button retries the whole sign-in.
  fake = engine::FakeTransport::Install();
  fake->Respond("auth/google", 200, kLoginReply);
  ScriptDownload();
  // Goes through the panel's handler rather than the provider, which also covers the link between
  // the two. After three failures, nothing left behind may block this attempt.
  panel->OnLoginGPGS();
  ASSERT_TRUE(h.RunUntil([&] { return provider->IsLoggedIn(); }, 10.0));
}

TEST_F(AccountsProviders, PlatformSignInFailureAndOneSignInInFlight) {
  GooglePlayAuthProvider* provider = Platform();
  // A cancelled platform sign-in stops before the code exchange, yet it must still bring up the
  // retry button and free the provider for the next attempt.
  services->SetSignInResult(engine::SignInStatus::Canceled);
  provider->LoginGooglePlayGames();
  h.RunFrames(3);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Login Unsuccessful: Canceled. "));
  EXPECT_TRUE(Shown(panel->btnLoginGPGS));

  services->SetSignInResult(engine::SignInStatus::Success);
  fake->Respond("auth/google", 200, kLoginReply, engine::FakeTransport::kHoldForever);
  provider->LoginGooglePlayGames();
  provider->LoginGooglePlayGames();
  // The second call came straight after the first. These frames let the sign-in reach the held
  // exchange, so the third call arrives at a later stage and must be ignored as well.
  h.RunFrames(60);
  provider->LoginGooglePlayGames();
  // One call for the cancelled attempt and one for the sign-in still in flight; the two repeated
  // calls add none.
  EXPECT_EQ(services->authenticateCalls(), 2);
  EXPECT_EQ(RequestsTo("auth/google").size(), 1u);
}

TEST_F(AccountsProviders, CloudSlotRoundTripConflictAndOneWriteAtATime) {
  GooglePlayAuthProvider* provider = Platform();
  // Signs in to the platform services directly, since the slot can be tested without a game-server
  // login or a download.
  services->Authenticate(nullptr);
  h.RunFrames(1);
  const std::string first = "{\"version\":\"1.9\",\"currentPlayerMap\":\"\xE6\x9D\x91\"}";
  AuthExt::SavedGameToCloud(first);
  // Sent while the first write is still running. It is dropped rather than queued, so a caller
  // that must not lose a save has to check IsSaving first.
  AuthExt::SavedGameToCloud(R"({"version":"9.9"})");
  EXPECT_TRUE(AuthExt::IsSaving());
  h.RunFrames(3);
  EXPECT_FALSE(AuthExt::IsSaving());
  EXPECT_EQ(OrvaneTeam::PlayerData::CloudSavedGame, first) << "the second write was dropped";

  provider->LoadData();
  ASSERT_TRUE(h.RunUntil([&] { return provider->IsLoadataDone(); }, 2.0));
  EXPECT_EQ(provider->GetCloudSaveData(), first) << "UTF-8 read back as written";

  // Another device's copy 1.10 against the slot's 1.9: the later version is kept.
  services->StageConflict("Tessmor", Bytes(R"({"version":"1.10"})"));
  // This wait relies on LoadData lowering the done flag when it starts; a flag left up from the
  // load before would end the wait early, with the old text still in place.
  provider->LoadData();
  ASSERT_TRUE(h.RunUntil([&] { return provider->IsLoadataDone(); }, 2.0));
  EXPECT_EQ(provider->GetCloudSaveData(), R"({"version":"1.10"})");

  // Writes the slot file directly, past the provider. Content of a single byte must come back as
  // an empty save, not as the text x.
  engine::Storage::WriteTextAtomic(engine::LocalGameServices::SlotPath("Tessmor"), "x");
  provider->LoadData();
  ASSERT_TRUE(h.RunUntil([&] { return provider->IsLoadataDone(); }, 2.0));
  EXPECT_EQ(provider->GetCloudSaveData(), "") << "one byte is no save";
}

// ---------------------------------------------------------------------------------------------------------
// Username and password accounts

TEST(AccountsInput, CleanInputAndDeviceNames) {
  // Letters, digits, dots, at signs and underscores stay; spaces and the other signs in the table
  // are dropped, inside the text as well as at its ends.
  const std::pair<const char*, const char*> cases[] = {
      {"John Smith", "JohnSmith"}, {"  a.b@c_d!#$%-+  ", "a.b@c_d"}, {"1767000000", "1767000000"}, {"", ""}};
  for (const auto& [raw, clean] : cases) EXPECT_EQ(UserPasswordAuthProvider::CleanInput(raw), clean) << raw;

  // Both names get the same time, so the part after the underscore has to make them differ.
  const std::string a = UserPasswordAuthProvider::DeviceAccountName(1767000000);
  const std::string b = UserPasswordAuthProvider::DeviceAccountName(1767000000);
  EXPECT_NE(a, b) << "two devices in the same second";
  // A search from the back limited to position 0 is a starts-with test: it gives 0 on a match and
  // npos otherwise.
  EXPECT_EQ(a.rfind("1767000000_", 0), 0u);
  // If cleaning changed a generated name, a login that cleans its input would ask for an account
  // other than the one registered.
  EXPECT_EQ(UserPasswordAuthProvider::CleanInput(a), a);
  EXPECT_NE(UserPasswordAuthProvider::GeneratePassword(), UserPasswordAuthProvider::GeneratePassword());
  EXPECT_EQ(UserPasswordAuthProvider::GeneratePassword().size(), UserPasswordAuthProvider::kDevicePasswordLength);
}

// Registers a generated account, logs in with the same credentials and then downloads. The
// username goes to the preferences, the password to the secure store.
TEST_F(AccountsProviders, DeviceAccountRegistersLogsInAndRemembersSafely) {
  UserPasswordAuthProvider* provider = InstallAccounts();
  fake->Respond("auth/register", 200, R"({"code":20000})");
  fake->Respond("auth/login", 200, kLoginReply);
  ScriptDownload();
  loader->StartRoutine(provider->LoginAsync());
  h.RunFrames(1);
  EXPECT_FALSE(provider->IsLoggedIn());
  ASSERT_TRUE(h.RunUntil([&] { return provider->IsLoggedIn(); }, 10.0));
  EXPECT_TRUE(provider->IsLoadataDone());

  ASSERT_EQ(RequestsTo("auth/register").size(), 1u);
  Tessmor::UserRegister sent;
  std::string error;
  // The name and password are generated anew on each run, so the expected values are read back
  // from the registration body that was sent.
  ASSERT_TRUE(engine::json::TryParse(RequestsTo("auth/register")[0]->body(), sent, error)) << error;
  EXPECT_EQ(sent.displayName, sent.username);
  EXPECT_EQ(sent.email, sent.username + "@" + UserPasswordAuthProvider::DeviceMailDomain);
  const auto stored = engine::SecureStore::Get(UserPasswordAuthProvider::kPasswordKey);
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, sent.password);
  Tessmor::UserLogin login;
  ASSERT_TRUE(engine::json::TryParse(RequestsTo("auth/login")[0]->body(), login, error)) << error;
  EXPECT_EQ(login.username, sent.username);
  EXPECT_EQ(login.password, sent.password);

  EXPECT_EQ(engine::Prefs::GetString("username"), sent.username);
  // Searches the raw preferences file instead of asking for a key, so the password would be found
  // under whatever name it had been stored.
  const auto prefs = engine::Storage::ReadText(engine::Storage::PersistentDataPath() / "prefs.json");
  ASSERT_TRUE(prefs.text);
  EXPECT_EQ(prefs.text->find(sent.password), std::string::npos);
  EXPECT_EQ(db->authorizationToken, "acc-SECRET-1");
  ExpectNoLogHolds({sent.password, "acc-SECRET-1", "ref-SECRET-1"});
}

TEST_F(AccountsProviders, LoginKeepsThePasswordAsTypedAndRejectedLoginKeepsCredentials) {
  UserPasswordAuthProvider* provider = InstallAccounts();
  // Remembered credentials from an earlier login, which a rejected attempt must leave alone and
  // the quick login further down then uses.
  engine::Prefs::SetString("username", "old");
  engine::SecureStore::Set(UserPasswordAuthProvider::kPasswordKey, "old pw");

  fake->Respond("auth/login", 200, R"({"code":40001,"message":"Wrong username or password"})");
  // Cleaning would strip the space and the exclamation mark, so the password must bypass it. The
  // last three bytes are the euro sign in UTF-8, which has to reach the body unescaped.
  provider->Login("new.user", "p@ss w0rd!\xE2\x82\xAC");
  h.RunFrames(3);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Cannot login for some reason"));
  EXPECT_TRUE(h.HasLog("Login with username: new.user"));
  EXPECT_NE(RequestsTo("auth/login")[0]->body().find("p@ss w0rd!\xE2\x82\xAC"), std::string::npos);
  EXPECT_EQ(engine::Prefs::GetString("username"), "old");
  EXPECT_EQ(engine::SecureStore::Get(UserPasswordAuthProvider::kPasswordKey), "old pw");
  EXPECT_FALSE(provider->IsLoggedIn());
  // The server's own message is shown here, whereas a registration refused without a message gets
  // a fixed text.
  EXPECT_EQ(PanelText(), "Wrong username or password");
  EXPECT_TRUE(Shown(panel->btnLoginFast));

  // The quick login with the remembered credentials; a login in flight takes no second one.
  fake->Respond("auth/login", 200, kLoginReply, 2);
  ScriptDownload();
  panel->OnLoginFast();
  // Arrives while the quick login is in flight. The total of two requests is the rejected login
  // plus the quick one, and the stored name stays the old one.
  provider->Login("other", "x");
  ASSERT_TRUE(h.RunUntil([&] { return provider->IsLoggedIn(); }, 10.0));
  EXPECT_EQ(RequestsTo("auth/login").size(), 2u);
  EXPECT_EQ(engine::Prefs::GetString("username"), "old");
  ExpectNoLogHolds({"old pw", "p@ss w0rd", "acc-SECRET-1"});

  // Starts as true so that a false afterwards proves two things: the callback ran before
  // SaveDataToCloud returned, and it reported failure.
  bool reported = true;
  provider->SaveDataToCloud("{}", [&](bool ok) { reported = ok; });
  EXPECT_FALSE(reported);
}

// Login normally follows registration, so a refusal has to end the chain there, with no login
// request and a reason on the panel.
TEST_F(AccountsProviders, RegistrationRejectedLogsInNobody) {
  UserPasswordAuthProvider* provider = InstallAccounts();
  fake->Respond("auth/register", 200, R"({"code":40900})");
  Tessmor::UserRegister record{"name", "secret pw", "name", "a@b.c"};
  provider->Register(record);
  h.RunFrames(3);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Cannot register user for some reason!"));
  EXPECT_TRUE(RequestsTo("auth/login").empty());
  EXPECT_EQ(PanelText(), "The account could not be created");
  ExpectNoLogHolds({"secret pw"});
}

}  // namespace
