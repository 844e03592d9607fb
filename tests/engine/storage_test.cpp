/*
 * Exercises file storage, preferences and the in-memory secret store in a scratch folder made
 * afresh for each test. The code under test keeps static state, so the fixture resets the registry
 * before and after a test, and tests reset it midway to act out a restart. A reset also forgets
 * the data path, so the path has to be set again before files are used. Reading a value after such
 * a reset shows what had really reached the disk.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SecureStore.h"
#include "engine/storage/Storage.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;
using engine::Storage;

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart, and the counter separates
    // tests within one process.
    static std::atomic<int> counter{0};
    folder_ = fs::temp_directory_path() /
              ("pallowin-storage-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(folder_);
    // Must come before the path is set, because the reset would clear it.
    engine::StaticRegistry::ResetAll();
    Storage::SetPersistentDataPath(folder_ / "data");  // not created yet: writes create it
  }
  void TearDown() override {
    // Clears the data path and any write fault a test installed, so they do not carry over into
    // the next test.
    engine::StaticRegistry::ResetAll();
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

// The temporary files of writes of PlayerData.dat in the data folder.
int TempFiles(const fs::path& folder) {
  int count = 0;
  // With an error code the iterator does not throw on a missing folder but starts at its end, so
  // the count is 0.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    count += entry.path().filename().string().starts_with("PlayerData.dat.tmp") ? 1 : 0;
  return count;
}

TEST_F(StorageTest, AtomicWriteReplacesTheFileAndReadsItBack) {
  // The data folder itself does not exist yet, and that too must read as "not found".
  EXPECT_TRUE(Storage::ReadText("PlayerData.dat").notFound);
  ASSERT_TRUE(Storage::WriteTextAtomic("PlayerData.dat", "first")) << "creates the data folder on demand";
  ASSERT_TRUE(Storage::WriteTextAtomic("PlayerData.dat", "second"));
  auto read = Storage::ReadText("PlayerData.dat");
  ASSERT_TRUE(read);
  EXPECT_EQ(*read.text, "second");
  EXPECT_EQ(Storage::Resolve("PlayerData.dat"), folder_ / "data" / "PlayerData.dat");
  EXPECT_EQ(TempFiles(folder_ / "data"), 0);
  ASSERT_TRUE(Storage::WriteTextAtomic("empty.txt", ""));
  // An empty file yields an empty text, which is different from having no text at all.
  EXPECT_EQ(*Storage::ReadText("empty.txt").text, "");
}

TEST_F(StorageTest, AnInterruptedWriteLeavesTheOldFileIntact) {
  ASSERT_TRUE(Storage::WriteTextAtomic("PlayerData.dat", R"({"versionSave":1})"));
  fs::path faulted;
  // Called with the final target path during the write; returning true makes that write fail.
  Storage::SetWriteFaultForTesting([&](const fs::path& target) {
    faulted = target;
    // The temporary sits in the target's own folder, and exactly one belongs to this write.
    EXPECT_EQ(TempFiles(target.parent_path()), 1) << "the fault strikes after the temporary is written";
    return true;
  });
  const auto result = Storage::WriteTextAtomic("PlayerData.dat", R"({"versionSave":2})");
  EXPECT_FALSE(result);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(faulted, folder_ / "data" / "PlayerData.dat");
  EXPECT_EQ(*Storage::ReadText("PlayerData.dat").text, R"({"versionSave":1})");
  // The failed write has to remove its temporary as well as keep the old contents.
  EXPECT_EQ(TempFiles(folder_ / "data"), 0);

  engine::StaticRegistry::ResetAll();  // the reset removes the fault (and the data path)
  Storage::SetPersistentDataPath(folder_ / "data");
  EXPECT_TRUE(Storage::WriteTextAtomic("PlayerData.dat", "3"));
}

TEST_F(StorageTest, AWriteIntoAnUnwritablePlaceFailsWithAMessage) {
  std::ofstream(folder_ / "file") << "x";  // a file where a folder is needed
  fs::create_directories(folder_);
  std::ofstream(folder_ / "file") << "x";
  // The parent of this path is a regular file, so no folder can be created there and the write
  // cannot succeed.
  const auto result = Storage::WriteTextAtomic(folder_ / "file" / "child.txt", "x");
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find("file"), std::string::npos) << result.error;
}

TEST_F(StorageTest, PrefsKeepTheirTypesAndPersistOnlyWhenSaved) {
  EXPECT_FALSE(Prefs::HasKey("MasterVolume"));
  EXPECT_EQ(Prefs::GetFloat("MasterVolume", 1.0f), 1.0f);
  Prefs::SetFloat("MasterVolume", 0.35f);
  Prefs::SetInt("play_time", 120);
  // The quotes must survive being escaped on save and parsed again on load.
  Prefs::SetString("username", "orvane \"player\"");
  Prefs::SetString("TOSAgreed", "True");
  // Reading under the wrong type returns the caller's default; nothing is converted.
  EXPECT_EQ(Prefs::GetInt("MasterVolume", -1), -1) << "a float key is not an int";
  EXPECT_EQ(Prefs::GetString("play_time", "d"), "d");
  EXPECT_FALSE(fs::exists(folder_ / "data" / "prefs.json")) << "nothing is written before Save";

  ASSERT_TRUE(Prefs::Save());
  engine::StaticRegistry::ResetAll();  // drop the cache: the next read loads the file
  Storage::SetPersistentDataPath(folder_ / "data");
  // Compared exactly: 0.35f must come back from the file as the same float.
  EXPECT_EQ(Prefs::GetFloat("MasterVolume"), 0.35f);
  EXPECT_EQ(Prefs::GetInt("play_time"), 120);
  EXPECT_EQ(Prefs::GetString("username"), "orvane \"player\"");

  Prefs::DeleteKey("play_time");
  Prefs::SetInt("TOSAgreed", 1);  // a new type replaces the old value
  EXPECT_FALSE(Prefs::HasKey("play_time"));
  // The key was loaded as a string and is now an int, so a string read falls back to its default.
  EXPECT_EQ(Prefs::GetString("TOSAgreed", "none"), "none");
  ASSERT_TRUE(Prefs::Save());
  engine::StaticRegistry::ResetAll();
  Storage::SetPersistentDataPath(folder_ / "data");
  EXPECT_FALSE(Prefs::HasKey("play_time"));
  EXPECT_EQ(Prefs::GetInt("TOSAgreed"), 1);

  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("username"));
  // Deleting changes the cached values; it takes this save for the deletion to hold after the
  // reload below.
  ASSERT_TRUE(Prefs::Save());
  engine::StaticRegistry::ResetAll();
  Storage::SetPersistentDataPath(folder_ / "data");
  EXPECT_FALSE(Prefs::HasKey("MasterVolume"));
}

TEST_F(StorageTest, AnUnreadablePrefsFileStartsEmptyWithAWarning) {
  ASSERT_TRUE(Storage::WriteTextAtomic("prefs.json", "{not json"));
  std::vector<std::string> warnings;
  // The callback writes to a local of this test, so the listener has to be removed before the test
  // ends.
  const int listener = engine::Debug::AddListener([&](engine::LogLevel level, std::string_view message) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(message);
  });
  // The first access loads the file, and that is when the parse failure is reported. The caller
  // simply gets its default.
  EXPECT_EQ(Prefs::GetInt("x", 4), 4);
  // Removed ahead of the ASSERT, which returns from the test when it fails and would otherwise
  // leave the listener behind.
  engine::Debug::RemoveListener(listener);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("prefs.json"), std::string::npos);
  EXPECT_EQ(*Storage::ReadText("prefs.json").text, "{not json") << "left alone until the next Save";
}

TEST_F(StorageTest, SecureStoreKeepsSecretsInMemoryAndNeverInFilesOrLogs) {
  std::vector<std::string> lines;
  const int listener =
      engine::Debug::AddListener([&](engine::LogLevel, std::string_view message) { lines.emplace_back(message); });
  EXPECT_FALSE(engine::SecureStore::Get("password"));
  EXPECT_TRUE(engine::SecureStore::Set("password", "hunter2"));
  EXPECT_EQ(engine::SecureStore::Get("password"), "hunter2");
  // A second Set under the same key replaces the value and also reports success.
  EXPECT_TRUE(engine::SecureStore::Set("password", "correct horse"));
  EXPECT_EQ(engine::SecureStore::Get("password"), "correct horse");
  EXPECT_TRUE(engine::SecureStore::Delete("password"));
  // Deleting a key that is already gone still counts as success.
  EXPECT_TRUE(engine::SecureStore::Delete("password"));
  EXPECT_FALSE(engine::SecureStore::Get("password"));
  engine::SecureStore::Set("token", "abc");
  // Gives Save something to write, so there is a real preferences file to search for the secret.
  Prefs::SetInt("k", 1);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_EQ(Storage::ReadText("prefs.json").text->find("abc"), std::string::npos);
  engine::Debug::RemoveListener(listener);
  // The listener was in place from the start, so this covers what was logged during the store
  // calls and the save.
  for (const auto& line : lines) EXPECT_EQ(line.find("abc"), std::string::npos) << line;
  engine::StaticRegistry::ResetAll();
  EXPECT_FALSE(engine::SecureStore::Get("token")) << "secrets last for the process (and a test) only";
}

}  // namespace
