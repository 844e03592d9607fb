// The content loader against fixture content: records by key and by path, single assets, labels, the
// pool route, quitting while waiting, and the A/B variant key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/json/Json.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Harness.h"
#include "foundation/Loaders/DataLoader.h"
#include "foundation/Pool/ObjectPool.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace infra_loader {

// A plain value with visible defaults: a failed load must leave level at 0.
struct Settings {
  int level = 0;
  std::string name;
};
// Names the members that are matched to JSON keys; one left out here would not be read from the
// fixture files.
ENGINE_JSON(Settings, level, name)

}  // namespace infra_loader

namespace {

using namespace OrvaneTeam;
using infra_loader::Settings;

// Gives each test a small content folder of its own in place of the real content, and runs load
// tasks to their end.
class InfraLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    // The content root is shared by the whole process, so it is kept here and put back in
    // TearDown; otherwise later tests would read from this fixture.
    savedRoot = engine::ContentStore::Root();
    root = h.dataPath() / "fixture-content";
    Write("text/Good.json", R"({"level":3,"name":"forest"})");
    // Valid JSON with the wrong type for level, while the next file is cut off in the middle. Both
    // must end as parse failures.
    Write("text/Bad.json", R"({"level":"three"})");
    Write("text/Broken.json", R"({"level":3,)");
    Write("text/Empty.json", "");
    Write("text/Null.json", " null ");
    // The variant letter stands before the shared part of the key, so "Prices" resolves to one of
    // these two files.
    Write("text/A_TemplateData_Prices.json", R"({"level":1,"name":"A"})");
    Write("text/B_TemplateData_Prices.json", R"({"level":2,"name":"B"})");
    Write("sprites.json", R"({"Emblem1":{"width":64,"height":32},"Emblem2":{"width":8,"height":8}})");
    // The order in "Emblems" is the reverse of sprites.json, which shows whose order a label load
    // follows. "Holes" mixes a known sprite with one that does not exist.
    Write("labels.json", R"({"Emblems":["Emblem2","Emblem1"],"Holes":["Emblem1","Missing"]})");
    engine::ContentStore::SetRoot(root);
  }
  void TearDown() override { engine::ContentStore::SetRoot(savedRoot); }

  // Paths are taken relative to root, so root has to be set before the first call. The stream is a
  // temporary and closes with the statement.
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((root / relative).parent_path());
    std::ofstream(root / relative, std::ios::binary) << text;
  }

  // Starts the task and runs frames until it completes or the limit is reached. Tests that must
  // act while a load is waiting start their task themselves instead.
  template <class T>
  T Await(engine::Task<T> task, double limit = 5.0) {
    task.Start();
    EXPECT_TRUE(h.RunUntil([&] { return task.IsCompleted(); }, limit)) << "the load never completed";
    return task.Result();
  }

  engine::testing::Harness h;
  std::filesystem::path savedRoot;
  std::filesystem::path root;
};

TEST_F(InfraLoader, RecordsLoadByKeyAndFailuresCarryTheirMessages) {
  DataLoader::Init();
  // The flag chooses the route: true treats the text as a content key, false as a path.
  auto good = Await(DataLoader::LoadAndParseJson<Settings>("Good", true));
  EXPECT_EQ(good.ErrorMessage, "");
  EXPECT_TRUE(good.IsSuccess());
  EXPECT_EQ(good.ResultData.level, 3);
  EXPECT_EQ(good.ResultData.name, "forest");

  // Only the start of the message is fixed, because a parse failure goes on with the parser's own
  // reason.
  struct Case {
    const char* key;
    const char* messageStart;
  };
  // The first two rows fail before there is any text to parse. A key that climbs out of the
  // content folder gets the same message as an unknown one.
  const Case cases[] = {
      {"Missing", "Load Text File from addressable: Missing fail!"},
      {"../outside", "Load Text File from addressable: ../outside fail!"},
      {"Bad", "Parse json from path: Bad fail!, Message: "},
      {"Broken", "Parse json from path: Broken fail!, Message: "},
      // A text with no record is a failure, not an empty success.
      {"Empty", "Parse json from path: Empty fail!, Message: "},
      {"Null", "Parse json from path: Null fail!, Message: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Without this, the parse error of an earlier row would satisfy the log check of a later one.
    h.ClearLogs();
    auto info = Await(DataLoader::LoadAndParseFromAssetKey<Settings>(c.key));
    EXPECT_TRUE(info.ErrorMessage.starts_with(c.messageStart)) << info.ErrorMessage;
    EXPECT_FALSE(info.IsSuccess());  // even though Settings is a plain value
    EXPECT_EQ(info.ResultData.level, 0);
    // Load failures have no further reason to add, so only parse failures are checked for extra
    // text and a logged error.
    if (std::string(c.messageStart).starts_with("Parse")) {
      EXPECT_GT(info.ErrorMessage.size(), std::string(c.messageStart).size());  // the parser's reason follows
      EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Error parse "));
    }
  }
  // The loop compares beginnings only; this fixes the whole message and so shows that nothing
  // follows it.
  auto missing = Await(DataLoader::LoadAndParseFromAssetKey<Settings>("Missing"));
  EXPECT_EQ(missing.ErrorMessage, "Load Text File from addressable: Missing fail!");
}

TEST_F(InfraLoader, AKeyLoadBeforeInitMakesTheKeepAliveObjectItself) {
  EXPECT_FALSE(DataLoader::Initialized());
  // The key route sets the loader up on demand, where LoadText reports that it is not initialized.
  auto good = Await(DataLoader::LoadAndParseFromAssetKey<Settings>("Good"));
  EXPECT_TRUE(good.IsSuccess());
  EXPECT_TRUE(DataLoader::Initialized());
  engine::GameObject* keepAlive = engine::GameObject::Find("DataLoader");
  ASSERT_NE(keepAlive, nullptr);
  ASSERT_NE(keepAlive->scene(), nullptr);
  EXPECT_EQ(keepAlive->scene()->name(), "DontDestroyOnLoad");  // it survives scene loads
  // Calling Init twice must not replace the object, since waiting downloads end when it is
  // destroyed.
  DataLoader::Init();  // again: still one keep-alive object
  EXPECT_EQ(engine::GameObject::Find("DataLoader"), keepAlive);
}

TEST_F(InfraLoader, RecordsLoadFromPathsWithTheirOwnMessages) {
  DataLoader::Init();
  const std::string good = (root / "text" / "Good.json").string();
  auto info = Await(DataLoader::LoadAndParseJson<Settings>(good, false));
  EXPECT_EQ(info.ErrorMessage, "");
  EXPECT_EQ(info.ResultData.name, "forest");

  const std::string missing = (root / "nope.json").string();
  // The path route words its failures differently from the key route: "Download json" instead of
  // "Load Text File", and two exclamation marks.
  EXPECT_EQ(Await(DataLoader::LoadAndParseFromPath<Settings>(missing)).ErrorMessage,
            "Download json from path: " + missing + " fail!!");
  const std::string bad = (root / "text" / "Bad.json").string();
  auto parse = Await(DataLoader::LoadAndParseFromPath<Settings>(bad));
  EXPECT_TRUE(parse.ErrorMessage.starts_with("Parse json from path: " + bad + " fail!!, Message: "))
      << parse.ErrorMessage;
  // An empty path is reported like an unreadable one, leaving two spaces where the path would
  // stand.
  EXPECT_EQ(Await(DataLoader::LoadAndParseFromPath<Settings>("")).ErrorMessage,
            "Download json from path:  fail!!");
}

TEST_F(InfraLoader, TextDownloadsFailClearlyBeforeInitAndOnEmptyPaths) {
  // Deliberately before Init: the call still completes, with an error and empty text, and does not
  // wait for an object that is not there.
  auto early = Await(DataLoader::LoadText((root / "text" / "Good.json").string()));
  EXPECT_FALSE(early.IsSuccess());
  EXPECT_TRUE(early.ErrorMessage.starts_with("DataLoader is not initialized")) << early.ErrorMessage;
  EXPECT_EQ(early.ResultData, "");

  DataLoader::Init();
  EXPECT_EQ(Await(DataLoader::LoadText("")).ErrorMessage, "Cant Download Null Or Empty Path!");
  // LoadText hands back the file's text as it stands, without parsing it.
  auto local = Await(DataLoader::LoadText((root / "text" / "Good.json").string()));
  EXPECT_EQ(local.ResultData, R"({"level":3,"name":"forest"})");
}

TEST_F(InfraLoader, WebAddressesGoThroughTheWebRequests) {
  // Installed before any request is made, so replies come from the table below and the test needs
  // no network.
  auto transport = engine::FakeTransport::Install();
  transport->Respond("cdn.example/ok", 200, R"({"level":9,"name":"web"})");
  transport->Respond("cdn.example/gone", 404, "missing");
  transport->FailConnection("cdn.example/down", "Cannot resolve destination host");
  DataLoader::Init();

  auto ok = Await(DataLoader::LoadAndParseFromPath<Settings>("https://cdn.example/ok"));
  EXPECT_EQ(ok.ErrorMessage, "");
  EXPECT_EQ(ok.ResultData.level, 9);
  EXPECT_EQ(transport->last().method(), "GET");
  EXPECT_TRUE(transport->last().headers().empty());

  // The body of a 404 reply is not passed on as data, although the server did send text.
  auto gone = Await(DataLoader::LoadText("https://cdn.example/gone"));
  EXPECT_FALSE(gone.ErrorMessage.empty());
  EXPECT_EQ(gone.ResultData, "");
  // LoadText passes on the connection's own reason, while the parsing route in the next check
  // replaces it with its general download message.
  EXPECT_EQ(Await(DataLoader::LoadText("https://cdn.example/down")).ErrorMessage, "Cannot resolve destination host");
  EXPECT_EQ(Await(DataLoader::LoadAndParseFromPath<Settings>("https://cdn.example/down")).ErrorMessage,
            "Download json from path: https://cdn.example/down fail!!");
}

TEST_F(InfraLoader, ADownloadWaitingWhenTheKeepAliveObjectGoesAwayStops) {
  auto transport = engine::FakeTransport::Install();
  // The reply never arrives, so the task can only end by being stopped.
  transport->Respond("slow", 200, "{}", engine::FakeTransport::kHoldForever);
  DataLoader::Init();
  auto download = DataLoader::LoadText("https://cdn.example/slow");
  // Started by hand, because Await would run frames until its limit before the object could be
  // destroyed.
  download.Start();
  engine::Object::Destroy(engine::GameObject::Find("DataLoader"));  // the application quits
  ASSERT_TRUE(h.RunUntil([&] { return download.IsCompleted(); }, 2.0));
  EXPECT_EQ(download.Result().ErrorMessage, "OnQuitApp");
  // Completing the task is not enough: a transfer left running would still count here.
  EXPECT_EQ(transport->inFlight(), 0u);  // the transfer was cancelled with the request

  // The key route makes a new keep-alive object when it finds none.
  EXPECT_EQ(engine::GameObject::Find("DataLoader"), nullptr);
  EXPECT_TRUE(Await(DataLoader::LoadAndParseFromAssetKey<Settings>("Good")).IsSuccess());
  EXPECT_NE(engine::GameObject::Find("DataLoader"), nullptr);
}

TEST_F(InfraLoader, SingleAssetsAndLabels) {
  auto task = DataLoader::LoadAssetAsync<engine::Sprite>("");
  task.Start();
  // No frame has run yet, so the check for an empty name must answer within Start itself.
  ASSERT_TRUE(task.IsCompleted()) << "an empty name must not wait for the store";
  EXPECT_EQ(task.Result().ErrorMessage, "Asset Name is empty");
  // The empty name is refused before the loader sets itself up.
  EXPECT_FALSE(DataLoader::Initialized());

  auto sprite = Await(DataLoader::LoadAssetAsync<engine::Sprite>("Emblem1"));
  EXPECT_TRUE(sprite.IsSuccess());
  EXPECT_EQ(sprite.ResultData.width, 64);
  EXPECT_EQ(Await(DataLoader::LoadAssetAsync<engine::Sprite>("Emblem9")).ErrorMessage, "Load Asset Async Fail!!!");
  auto unknownTemplate = Await(DataLoader::LoadAssetAsync<engine::GameObject>("NoSuchTemplate"));
  EXPECT_FALSE(unknownTemplate.IsSuccess());
  // For a pointer result, failure also means null, so callers have nothing to instantiate.
  EXPECT_EQ(unknownTemplate.ResultData, nullptr);

  auto emblems = Await(DataLoader::LoadAssetByLabel<engine::Sprite>("Emblems"));
  ASSERT_EQ(emblems.size(), 2u);
  // Follows the label's list, not the order of the sprites file.
  EXPECT_EQ(emblems[0].name, "Emblem2");
  EXPECT_EQ(emblems[1].name, "Emblem1");
  EXPECT_TRUE(Await(DataLoader::LoadAssetByLabel<engine::Sprite>("NoLabel")).empty());
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "can not load with label: NoLabel"));
  // One missing member empties the whole result: Emblem1 exists but is not returned alone.
  EXPECT_TRUE(Await(DataLoader::LoadAssetByLabel<engine::Sprite>("Holes")).empty());
}

TEST_F(InfraLoader, TemplatesLoadedByKeyComeFromOnePoolPerTemplate) {
  engine::Templates::Register("InfraEvent", [](engine::GameObject&) {});
  auto* services = engine::GameObject::Create("Services");
  // LoadAndUseAssetAsync takes its instances from this pool, so the pool has to be in place before
  // the first load.
  ObjectPoolExt::Init(services->AddComponent<ObjectPool>());
  DataLoader::Init();

  engine::GameObject* first = Await(DataLoader::LoadAndUseAssetAsync("InfraEvent"));
  engine::GameObject* second = Await(DataLoader::LoadAndUseAssetAsync("InfraEvent"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The first instance is still in use, so the second load has to make another one.
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->activeSelf());
  ObjectPoolExt::Recycle(first);
  // The recycled instance is handed out again before a new one is made.
  EXPECT_EQ(Await(DataLoader::LoadAndUseAssetAsync("InfraEvent")), first);
  // Parked instances are counted under the template's own ID; taking the only one out leaves none.
  EXPECT_EQ(ObjectPool::ParkedCount(engine::Templates::Get("InfraEvent")->GetInstanceID()), 0);
  EXPECT_EQ(Await(DataLoader::LoadAndUseAssetAsync("NotATemplate")), nullptr);
  // A template is no font material; neither is a key that loads nothing.
  EXPECT_EQ(Await(DataLoader::LoadFontMaterialAssetAsync("InfraEvent")), nullptr);
  EXPECT_EQ(Await(DataLoader::LoadFontMaterialAssetAsync("NotATemplate")), nullptr);
}

TEST_F(InfraLoader, TheABGroupKeyTakesOnlyKnownVariants) {
  DataLoader::Init();
  // With no provider set, the variant is A.
  auto byDefault = Await(DataLoader::LoadAndParseJsonFromABGroup<Settings>("Prices"));
  EXPECT_EQ(byDefault.ErrorMessage, "");
  EXPECT_EQ(byDefault.ResultData.name, "A");

  // The provider's answer is trimmed and its case ignored, so this counts as B.
  DataLoader::SetABVariantProvider([] { return std::string("  b \n"); });
  EXPECT_EQ(Await(DataLoader::LoadAndParseJsonFromABGroup<Settings>("Prices")).ResultData.name, "B");

  // These would otherwise become part of a content key, so each is refused with an error instead
  // of falling back to the default variant or reaching another file.
  for (const char* variant : {"C", "", "../../text/Good", "A_TemplateData_Prices"}) {
    SCOPED_TRACE(variant);
    const std::string v = variant;
    // Holds its own copy of the text, as the provider outlives the loop pass in which v exists.
    DataLoader::SetABVariantProvider([v] { return v; });
    auto refused = Await(DataLoader::LoadAndParseJsonFromABGroup<Settings>("Prices"));
    EXPECT_FALSE(refused.IsSuccess());
    EXPECT_TRUE(refused.ErrorMessage.starts_with("Unknown A/B variant")) << refused.ErrorMessage;
  }
}

}  // namespace
