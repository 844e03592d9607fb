// One writer per data folder: a second copy of the game finds the folder taken, and writers that race anyway
// (two processes writing one file) never share a temporary file, so the save never tears.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/storage/DataFolderLock.h"
#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Parsers/JsonParser.h"

using namespace OrvaneTeam;
namespace fs = std::filesystem;

namespace {

TEST(DataSaveWriters, ASecondCopyFindsTheDataFolderTakenUntilTheFirstEnds) {
  engine::testing::Harness h;
  const fs::path folder = engine::Storage::PersistentDataPath();
  {
    engine::DataFolderLock first = engine::DataFolderLock::Acquire(folder);
    ASSERT_TRUE(first) << first.error();
    // A lock is held per open file, so a second taker in this process meets it as another copy would.
    const engine::DataFolderLock second = engine::DataFolderLock::Acquire(folder);
    EXPECT_FALSE(second);
    EXPECT_NE(second.error().find("is in use by another copy of the game (process " + std::to_string(::getpid())),
              std::string::npos)
        << second.error();
    const engine::DataFolderLock elsewhere = engine::DataFolderLock::Acquire(folder / "other");
    EXPECT_TRUE(elsewhere) << "another folder is another game";
  }
  EXPECT_TRUE(engine::DataFolderLock::Acquire(folder)) << "the first copy's end frees the folder";
}

TEST(DataSaveWriters, TwoWritersOnOneFileWithSlowWritesNeverTearIt) {
  engine::testing::Harness h;
  engine::Storage::SetWriteDelayForTesting(std::chrono::milliseconds(30));
  const fs::path save = PlayerData::PlayerStorageDataPath();
  auto text = [](int energy) {
    PlayerStorageDataEntity state;
    state.Energy = energy;
    std::string json;
    JsonParser parser;
    EXPECT_TRUE(parser.TrySerialize(state, json));
    return json;
  };
  const std::string texts[2] = {text(1), text(2) + std::string(3000, ' ')};  // of different lengths
  ASSERT_TRUE(engine::Storage::WriteTextAtomic(save, texts[0]));

  std::atomic<bool> done{false};
  std::atomic<int> failedWrites{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < 2; ++w) {
    writers.emplace_back([&, w] {
      for (int i = 0; i < 6; ++i)
        if (!engine::Storage::WriteTextAtomic(save, texts[w])) ++failedWrites;
    });
  }
  int reads = 0, torn = 0;
  std::thread reader([&] {
    while (!done) {
      const auto read = engine::Storage::ReadText(save);
      ++reads;
      if (!read.text || (*read.text != texts[0] && *read.text != texts[1])) ++torn;
    }
  });
  for (auto& t : writers) t.join();
  done = true;
  reader.join();
  engine::Storage::SetWriteDelayForTesting(std::chrono::milliseconds(0));
  EXPECT_EQ(failedWrites, 0);
  EXPECT_GT(reads, 0);
  EXPECT_EQ(torn, 0);
  int temps = 0;
  for (const auto& entry : fs::directory_iterator(save.parent_path()))
    temps += entry.path().filename().string().starts_with("PlayerData.dat.tmp") ? 1 : 0;
  EXPECT_EQ(temps, 0);
}

}  // namespace
