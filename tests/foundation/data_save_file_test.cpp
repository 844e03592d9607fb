/*
 * Exercises the save file end to end: start-up loading chooses between the text on disk and a
 * cloud text, and later saves go back to disk through PlayerDataStorage. The tests share static
 * state in PlayerData, PlayerDataStorage and engine::Storage, so each one sets up a Harness before
 * it touches them. Writes finish apart from the calling code, so a test calls WaitForWrites or
 * Drain before it looks at the file. Most checks compare Energy or exact JSON text, because those
 * show which state reached the disk.
 */
#include <gtest/gtest.h>

#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "foundation/Data/PlayerStorageDataLoader.h"
#include "foundation/Parsers/JsonParser.h"

using namespace OrvaneTeam;

namespace {

std::string Text(const PlayerStorageDataEntity& state) {
  JsonParser parser;
  std::string json;
  EXPECT_TRUE(parser.TrySerialize(state, json));
  return json;
}

std::string FileText() {
  const auto read = engine::Storage::ReadText(PlayerData::PlayerStorageDataPath());
  // The marker is not valid JSON, so an unreadable file cannot be mistaken for a rendered state.
  return read.text.value_or("<missing>");
}

// Runs frames until `done`, finishing file writes at each frame so the outcome never races the disk.
bool Drain(engine::testing::Harness& h, const std::function<bool()>& done) {
  // The limit of 600 frames turns a condition that never holds into a failed assertion in the
  // caller. A condition that already holds runs no frame.
  for (int frame = 0; frame < 600 && !done(); ++frame) {
    PlayerDataStorage::WaitForWrites();
    h.RunFrames(1);
  }
  // Asked once more, because the last permitted frame may be the one that met the condition.
  return done();
}

// ASSERT_TRUE only leaves this helper, not the calling test, so callers still have to check what
// was loaded. The loader is declared before the task and therefore outlives it.
void RunLoad(engine::testing::Harness& h) {
  PlayerStorageDataLoader loader;
  auto task = loader.LoadData();
  task.Start();
  ASSERT_TRUE(Drain(h, [&] { return task.IsCompleted(); }));
  task.Result();
}

// The year decides which text is newer, and energy acts as a tag: the Energy found after loading
// tells which text won.
std::string StateAt(int year, int energy) {
  PlayerStorageDataEntity state;
  state.lastOnlineTime = engine::DateTime(year, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
  state.Energy = energy;
  state.versionSave = 3;
  return Text(state);
}

// A row that expects no rewrite or expects a damaged copy must supply a file, because those checks
// dereference it.
struct LoadCase {
  const char* name;
  std::optional<std::string> file;   // nullopt: no file
  std::optional<std::string> cloud;  // nullopt: no cloud text
  int wantEnergy;
  bool wantFileRewritten;
  bool wantDamagedCopy;
};

TEST(DataSaveFile, LoadTable) {
  // Energy 60 is the default of a new record. A cloud text must be strictly later to win: against
  // a local 2025, cloud 2025 and 2024 leave 11, while 2026 gives 22. The file is rewritten only
  // where it was absent, null or damaged, so a winning cloud text leaves a good local file as it
  // was.
  const LoadCase cases[] = {
      {"no file, no cloud", std::nullopt, std::nullopt, 60, true, false},
      {"file holding null", std::string("null"), std::nullopt, 60, true, false},
      {"damaged file", std::string(R"({"Energy":12,"currencies":[{"id":)"), std::nullopt, 60, true, true},
      {"local only", StateAt(2025, 11), std::nullopt, 11, false, false},
      {"equal cloud time keeps local", StateAt(2025, 11), StateAt(2025, 22), 11, false, false},
      {"later cloud wins", StateAt(2025, 11), StateAt(2026, 22), 22, false, false},
      {"earlier cloud loses", StateAt(2025, 11), StateAt(2024, 22), 11, false, false},
      {"cloud only", std::nullopt, StateAt(2026, 22), 22, true, false},
      {"damaged cloud ignored", StateAt(2025, 11), std::string("{oops"), 11, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Harness per row, since rows such as "cloud only" count on not finding a file from an
    // earlier row.
    engine::testing::Harness h;
    const auto path = PlayerData::PlayerStorageDataPath();
    if (c.file) {
      ASSERT_TRUE(engine::Storage::WriteTextAtomic(path, *c.file));
    }
    // Assigned even when empty, which clears the cloud text of the row before.
    PlayerData::CloudSavedGame = c.cloud;
    RunLoad(h);
    ASSERT_TRUE(PlayerData::storageData);
    EXPECT_EQ(PlayerData::storageData->Energy, c.wantEnergy);
    const std::string now = FileText();
    if (c.wantFileRewritten) {
      EXPECT_EQ(now, Text(*PlayerData::storageData));
    } else {
      EXPECT_EQ(now, *c.file);
    }
    auto damaged = path;
    damaged += ".damaged";
    EXPECT_EQ(engine::Storage::Exists(damaged), c.wantDamagedCopy);
    if (c.wantDamagedCopy) {
      EXPECT_EQ(engine::Storage::ReadText(damaged).text.value_or(""), *c.file);
      EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Error parse "));
    }
    // The expected text stops before the outcome, so the rows with a null or damaged file satisfy
    // it too.
    if (c.file) {
      EXPECT_TRUE(h.HasLog(engine::LogLevel::Info, "PlayerData: Parse local success: "));
    }
  }
}

TEST(DataSaveFile, FirstStartThenGuardedSaves) {
  engine::testing::Harness h;
  RunLoad(h);
  EXPECT_NE(FileText().find(R"("versionSave":-1,)"), std::string::npos);

  const std::string before = FileText();
  PlayerData::SaveData();  // before start-up finished: refused
  PlayerDataStorage::WaitForWrites();
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Error version save < 0"));
  EXPECT_EQ(FileText(), before);

  // A version of zero or more lifts the guard. SaveData raises it by one before writing, so 4
  // becomes 5 both in memory and in the file.
  PlayerData::storageData->versionSave = 4;
  PlayerData::SaveData();
  PlayerDataStorage::WaitForWrites();
  EXPECT_EQ(PlayerData::storageData->versionSave, 5);
  EXPECT_NE(FileText().find(R"("versionSave":5,)"), std::string::npos);
}

TEST(DataSaveFile, WritesOneAtATimeNewestLast) {
  engine::testing::Harness h;
  PlayerStorageDataEntity state;
  // The counter is static and may already include earlier writes, so only the difference is
  // compared.
  const uint64_t before = PlayerDataStorage::CompletedWrites();
  std::vector<engine::Task<void>> waits;
  for (int energy = 1; energy <= 5; ++energy) {
    state.Energy = energy;
    waits.push_back(PlayerDataStorage::SaveData(state));
  }
  for (auto& w : waits) w.Start();
  // All five tasks must complete, including those whose own text was replaced by a newer one.
  ASSERT_TRUE(Drain(h, [&] {
    for (auto& w : waits)
      if (!w.IsCompleted()) return false;
    return true;
  }));
  // The first text went out at once; the later ones were coalesced into one write of the newest.
  EXPECT_LE(PlayerDataStorage::CompletedWrites() - before, 2u);
  EXPECT_NE(FileText().find(R"("Energy":5,)"), std::string::npos);
  EXPECT_FALSE(PlayerDataStorage::IsWriting());
}

TEST(DataSaveFile, FailedWriteIsLoggedAndKeepsTheOldFile) {
  engine::testing::Harness h;
  PlayerStorageDataEntity state;
  state.Energy = 9;
  Forget(PlayerDataStorage::SaveData(state));
  PlayerDataStorage::WaitForWrites();
  const std::string good = FileText();
  // Returning true for every path makes each write fail until the hook is removed.
  engine::Storage::SetWriteFaultForTesting([](const std::filesystem::path&) { return true; });
  state.Energy = 10;
  Forget(PlayerDataStorage::SaveData(state));
  PlayerDataStorage::WaitForWrites();
  // The hook is static, so leaving it set would also break the writes of later tests.
  engine::Storage::SetWriteFaultForTesting(nullptr);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "PlayerData: the save cannot be written"));
  EXPECT_EQ(FileText(), good);
}

TEST(DataSaveFile, ATextCutInsideACharacterIsSavedAsAReplacementAndLoadsBack) {
  engine::testing::Harness h;
  PlayerStorageDataEntity state;
  state.Energy = 17;
  state.profile->displayName = "Shiba\xE6\x97";  // cut by bytes inside the next character
  Forget(PlayerDataStorage::SaveData(state));
  PlayerDataStorage::WaitForWrites();
  EXPECT_FALSE(h.HasLog(engine::LogLevel::Error, "PlayerData: the save cannot be written"));

  // Dropping the live state ensures that the values checked below come from the loader.
  PlayerData::storageData.reset();
  RunLoad(h);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Info, "PlayerData: Parse local success: True"));
  auto damaged = PlayerData::PlayerStorageDataPath();
  damaged += ".damaged";
  EXPECT_FALSE(engine::Storage::Exists(damaged));
  ASSERT_TRUE(PlayerData::storageData && PlayerData::storageData->profile);
  EXPECT_EQ(PlayerData::storageData->Energy, 17);
  // EF BF BD is U+FFFD in UTF-8. The two leftover bytes E6 97 become one replacement character,
  // not two.
  EXPECT_EQ(PlayerData::storageData->profile->displayName, "Shiba\xEF\xBF\xBD");
}

// Both settings return the same time; the difference is the single warning logged when
// useLocalTime is off. Exact equality works because the Harness clock stands still between the two
// calls.
TEST(DataSaveFile, TimeNow) {
  engine::testing::Harness h;
  PlayerData::storageData->useLocalTime = true;
  EXPECT_EQ(PlayerData::TimeNow(), engine::DateTime::UtcNow());
  EXPECT_EQ(h.CountLogs(engine::LogLevel::Warning), 0);
  PlayerData::storageData->useLocalTime = false;
  EXPECT_EQ(PlayerData::TimeNow(), engine::DateTime::UtcNow());
  EXPECT_EQ(h.CountLogs(engine::LogLevel::Warning), 1);
}

}  // namespace
