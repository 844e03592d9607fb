/*
 * Picks the player state the game starts with and puts it in PlayerData::storageData. LoadData
 * first clears the save path of leftovers and non-files, then reads and parses the local file,
 * then parses the cloud copy if there is one, and takes the later of the two. Without a readable
 * local copy, the cloud state, a state already in place or a new one is saved at once. Damaged
 * files have to be moved aside before that save, which would otherwise replace them.
 */
#include "foundation/Data/PlayerStorageDataLoader.h"

#include <fmt/format.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/log/Debug.h"
#include "engine/storage/Storage.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "foundation/Parsers/JsonParser.h"

namespace OrvaneTeam {

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

// Keeps an unreadable save (or whatever stands in its place) for inspection instead of overwriting it; a
// previous damaged file is replaced, a previous damaged folder kept beside it.
void MoveAside(const std::filesystem::path& path) {
  std::filesystem::path target = path;
  target += PlayerStorageDataLoader::kDamagedSuffix;
  std::error_code ec;
  std::filesystem::rename(path, target, ec);
  // The plain name can be refused, for instance when a folder already stands there, so the
  // suffixes .damaged.1 to .damaged.9 are tried next. An occupied name sets file_exists, which
  // keeps the loop going; the first successful rename leaves ec clear and ends it.
  for (int n = 1; ec && n <= 9; ++n) {
    target = path;
    target += std::string(PlayerStorageDataLoader::kDamagedSuffix) + "." + std::to_string(n);
    ec.clear();
    // symlink_status looks at the link itself, so a dangling link also counts as taken.
    if (!std::filesystem::exists(std::filesystem::symlink_status(target))) std::filesystem::rename(path, target, ec);
    else ec = std::make_error_code(std::errc::file_exists);
  }
  if (ec) {
    engine::Debug::LogError(fmt::format("PlayerData: could not move the damaged save aside: {}", ec.message()));
  } else {
    engine::Debug::LogWarning(fmt::format("PlayerData: damaged save kept as {}", target.filename().string()));
  }
}

}  // namespace

engine::Task<void> PlayerStorageDataLoader::LoadData() {
  std::shared_ptr<PlayerStorageDataEntity> local;
  bool localRead = false;
  const auto path = PlayerData::PlayerStorageDataPath();
  // This process is the data folder's one writer: what killed writes left behind is no one's.
  engine::Storage::RemoveStaleTemps(path);
  // A folder, FIFO or device at the save's place would stop every save (or hang a read): move it out of the way.
  if (const std::string kind = engine::Storage::NotAFileKind(path); !kind.empty()) {
    PlayerDataStorage::ReportFailure(fmt::format("'{}' is not a file ({})", path.string(), kind));
    MoveAside(path);
  }

  if (engine::Storage::Exists(path)) {
    const auto read = engine::Storage::ReadText(path, kMaxSaveBytes);
    // An unexplained read error stops the load here, before the save below could replace a file
    // that may still be intact.
    if (!read.text && !read.notFound && !read.notAFile && !read.tooLarge)
      throw std::runtime_error("PlayerData: cannot read the save file: " + read.error);
    if (read.notAFile) {
      PlayerDataStorage::ReportFailure(read.error);
      MoveAside(path);
    } else if (read.tooLarge) {
      engine::Debug::LogError(fmt::format("PlayerData: the save is not read: {}", read.error));
      MoveAside(path);
    }
    if (read.text) {
      JsonParser parser;
      if (parser.TryParse(*read.text, local) && local) {
        localRead = true;
      } else if (!parser.ErrorMessage.empty()) {
        local.reset();
        MoveAside(path);
      }
    }
    engine::Debug::Log(fmt::format("PlayerData: Parse local success: {}", BoolText(localRead)));
  }

  bool cloudTaken = false;
  if (PlayerData::CloudSavedGame && !PlayerData::CloudSavedGame->empty()) {
    JsonParser parser;
    std::shared_ptr<PlayerStorageDataEntity> cloud;
    if (parser.TryParse(*PlayerData::CloudSavedGame, cloud) && cloud) {
      if (localRead) {
        // Strictly later: on equal times the local copy wins.
        const bool cloudLater = cloud->lastOnlineTime > local->lastOnlineTime;
        engine::Debug::Log(fmt::format("PlayerData: Update Data From Cloud:{}", BoolText(cloudLater)));
        engine::Debug::Log(fmt::format("PlayerData: Update Data From Cloud:{}", cloud->lastOnlineTime.ToString()));
        engine::Debug::Log(fmt::format("PlayerData: Update Data From Local:{}", local->lastOnlineTime.ToString()));
        PlayerData::storageData = cloudLater ? cloud : local;
      } else {
        PlayerData::storageData = cloud;
      }
      cloudTaken = true;
    }
  }

  if (!cloudTaken && localRead) PlayerData::storageData = local;

  if (!localRead) {
    // storageData can already be set here, by the cloud branch or from before the load, and must
    // not be replaced by an empty state.
    if (!PlayerData::storageData) PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    co_await PlayerDataStorage::SaveData(*PlayerData::storageData);
  }
}

}  // namespace OrvaneTeam
