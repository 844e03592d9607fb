// What can stand at the save's path, and what a start makes of it: what loads, what is kept aside, what is
// reported, and whether the next save reaches the disk. Nothing here may block the main thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "foundation/Data/PlayerStorageDataLoader.h"
#include "foundation/Parsers/JsonParser.h"

using namespace OrvaneTeam;
namespace fs = std::filesystem;

namespace {

// An energy of 60 after a start means nothing was loaded, since the readable saves below hold 11.
constexpr int kDefaultEnergy = 60;

// Goes through the game's own serializer, so the text is laid out as a real save is. The rows
// below build on its version 3 and its single slot.
std::string StateText(int energy) {
  PlayerStorageDataEntity state;
  state.Energy = energy;
  state.versionSave = 3;
  state.listPlayerHeroSlots[FormationSlots::Slot01] = PlayerHeroSlotData{};
  JsonParser parser;
  std::string json;
  EXPECT_TRUE(parser.TrySerialize(state, json));
  return json;
}

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next line runs. The parent folder must exist.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Drives the load frame by frame, letting the writer finish before each frame; 600 frames bound a
// load that never completes. A failed ASSERT leaves only this helper, not the test that called it.
void RunLoad(engine::testing::Harness& h) {
  PlayerStorageDataLoader loader;
  auto task = loader.LoadData();
  task.Start();
  for (int frame = 0; frame < 600 && !task.IsCompleted(); ++frame) {
    PlayerDataStorage::WaitForWrites();
    h.RunFrames(1);
  }
  ASSERT_TRUE(task.IsCompleted());
  task.Result();
}

struct PathCase {
  const char* name;
  std::function<void(const fs::path& save)> arrange;
  int wantEnergy;           // what the live state holds after the start
  bool wantKeptAside;       // the thing at the path was moved to "PlayerData.dat.damaged"
  const char* wantLog;      // a line the start or the save logs ("" for none in particular)
  bool wantSaveWritten;     // the next guarded save reaches the file
};

TEST(DataSavePath, WhatStandsAtTheSavePath) {
  // Root passes permission checks, so the read-only row expects its save to succeed when the tests
  // run as root.
  const bool root = ::geteuid() == 0;
  const PathCase cases[] = {
      {"missing", [](const fs::path&) {}, kDefaultEnergy, false, "", true},
      {"garbage", [](const fs::path& p) { Write(p, "\x01\x02{{garbage"); }, kDefaultEnergy, true, "Error parse ", true},
      {"directory", [](const fs::path& p) { fs::create_directories(p / "inside"); }, kDefaultEnergy, true,
       "the save cannot be written: ", true},
      {"temp-path directory",
       [](const fs::path& p) {
         Write(p, StateText(11));
         // The += joins without a separator, so the folder stands beside the save as
         // "PlayerData.dat.tmp", and the next save still has to get through.
         fs::create_directories(fs::path(p) += ".tmp");
       },
       11, false, "", true},
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, kDefaultEnergy, true,
       "is not a file (a FIFO)", true},
      {"symlink to a save",
       [](const fs::path& p) {
         Write(p.parent_path() / "elsewhere.json", StateText(11));
         fs::create_symlink(p.parent_path() / "elsewhere.json", p);
       },
       11, false, "", true},
      {"symlink to a FIFO",
       [](const fs::path& p) {
         ASSERT_EQ(::mkfifo((p.parent_path() / "pipe").c_str(), 0600), 0);
         fs::create_symlink(p.parent_path() / "pipe", p);
       },
       kDefaultEnergy, true, "is not a file (a FIFO)", true},
      {"oversize",
       [](const fs::path& p) {
         Write(p, StateText(11));
         // Growing the file pads it with zero bytes to one byte over the limit. It still begins
         // with a state of energy 11, so a result of 60 shows that the size decided.
         fs::resize_file(p, PlayerStorageDataLoader::kMaxSaveBytes + 1);
       },
       kDefaultEnergy, true, "is larger than 16 MB", true},
      {"unknown enum key",
       [](const fs::path& p) {
         std::string text = StateText(11);
         const std::string slots = "\"listPlayerHeroSlots\":{";
         // Puts the unknown member first in the slots object; its trailing comma is valid because
         // Slot01 follows.
         text.insert(text.find(slots) + slots.size(), "\"Slot99\":{\"star\":3},");
         Write(p, text);
       },
       11, false, "'Slot99' is not a member", true},
      {"full disk (the write fails)",
       [](const fs::path& p) {
         Write(p, StateText(11));
         // The fault hits every path Storage writes, but the file above was written directly, so
         // the load still finds 11.
         engine::Storage::SetWriteFaultForTesting([](const fs::path&) { return true; });
       },
       11, false, "the save cannot be written: ", false},
      {"read-only folder",
       [root](const fs::path& p) {
         Write(p, StateText(11));
         // Read and execute let the save be opened, but no entry can be created or renamed in the
         // folder.
         if (!root) fs::permissions(p.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
       },
       11, false, root ? "" : "the save cannot be written: ", root},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::Harness h;
    const fs::path save = PlayerData::PlayerStorageDataPath();
    fs::create_directories(save.parent_path());
    c.arrange(save);
    RunLoad(h);
    ASSERT_TRUE(PlayerData::storageData);
    EXPECT_EQ(PlayerData::storageData->Energy, c.wantEnergy);
    fs::path aside = save;
    aside += PlayerStorageDataLoader::kDamagedSuffix;
    // symlink_status looks at the entry itself, so a link that was moved aside counts whatever it
    // points to.
    EXPECT_EQ(fs::exists(fs::symlink_status(aside)), c.wantKeptAside);
    if (c.wantEnergy == 11) {
      EXPECT_EQ(PlayerData::storageData->listPlayerHeroSlots.size(), 1u) << "the known slot loads, the unknown is left";
    }

    // SaveData raises the version by one, so 4 becomes 5 in the file. The arranged states hold 3,
    // which tells an old save left in place from a new one.
    PlayerData::storageData->versionSave = 4;
    PlayerData::SaveData();
    PlayerDataStorage::WaitForWrites();
    h.RunFrames(1);
    const auto read = engine::Storage::ReadText(save);
    EXPECT_EQ(read.text && read.text->find(R"("versionSave":5,)") != std::string::npos, c.wantSaveWritten)
        << read.error;
    if (*c.wantLog) EXPECT_TRUE(h.HasLog(c.wantLog)) << c.wantLog;
    EXPECT_EQ(fs::is_symlink(save), false) << "a save replaces a link at its path, never what it points to";

    // Both settings outlive the loop pass: a fault left set would fail the next row's save, and a
    // read-only folder could not be emptied.
    engine::Storage::SetWriteFaultForTesting(nullptr);
    fs::permissions(save.parent_path(), fs::perms::owner_all);
  }
}

TEST(DataSavePath, ALinkedFileIsReadButNeverWritten) {
  engine::testing::Harness h;
  const fs::path save = PlayerData::PlayerStorageDataPath();
  fs::create_directories(save.parent_path());
  const fs::path elsewhere = save.parent_path() / "elsewhere.json";
  Write(elsewhere, StateText(11));
  fs::create_symlink(elsewhere, save);
  RunLoad(h);
  PlayerData::storageData->versionSave = 4;
  PlayerData::SaveData();
  PlayerDataStorage::WaitForWrites();
  // Still version 3, byte for byte: the save put its own file at the path and left the link's
  // target alone.
  EXPECT_EQ(engine::Storage::ReadText(elsewhere).text.value_or(""), StateText(11));
}

}  // namespace
