#include "ReplyScene.h"

#include "backend/Api/ApiConfigs.h"
#include "backend/Api/BackendApiService.h"
#include "backend/DB/DBHandler.h"
#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "support/FuzzCheck.h"

namespace pallowin::fuzz {
namespace {
constexpr const char* kServer = "https://game.example/";
constexpr const char* kRoot = "https://game.example";
}  // namespace

ReplyScene::ReplyScene(const std::string& reply) {
  engine::Debug::SetEnabled(false);
  engine::ContentStore::SetRoot(PALLOWIN_FUZZ_CONTENT_DIR);
  fake_->RespondAlways("", 200, reply);
  DBHandler::API_ADDRESS = kServer;
  engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
  // The request table is content, not input: read once.
  static const OrvaneTeam::ApiConfigs kTable = [] {
    OrvaneTeam::ApiConfigs configs = *OrvaneTeam::ApiConfigs::LoadFromContent();
    configs.apiRoot = kRoot;
    configs.preventPostRequestTime = 0;
    return configs;
  }();
  auto table = std::make_shared<OrvaneTeam::ApiConfigs>(kTable);
  engine::GameObject::Create("Backend")->AddComponent<OrvaneTeam::BackendApiService>(table);
  loader_ = engine::GameObject::Create("UserDataLoader")->AddComponent<Tessmor::UserDataLoader>();
  Tessmor::UserDataLoader::SetLocalSaveLoaded(true);
  OrvaneTeam::PlayerData::storageData = std::make_shared<OrvaneTeam::PlayerStorageDataEntity>();
}

ReplyScene::~ReplyScene() {
  // Saves are written on a worker thread into the harness's data folder, which goes with the harness.
  OrvaneTeam::PlayerDataStorage::WaitForWrites();
}

bool ReplyScene::RunStep(engine::Routine (Tessmor::UserDataLoader::*step)(Tessmor::UserDataLoader::BoolAction,
                                                                           Tessmor::UserDataLoader::Action)) {
  bool finished = false;
  bool result = false;
  loader_->StartRoutine((loader_->*step)(
      [&](bool ok) {
        finished = true;
        result = ok;
      },
      nullptr));
  RunUntil([&finished] { return finished; });
  return result;
}

bool ReplyScene::RunStep(engine::Routine (Tessmor::UserDataLoader::*step)(Tessmor::UserDataLoader::BoolAction)) {
  bool finished = false;
  bool result = false;
  loader_->StartRoutine((loader_->*step)([&](bool ok) {
    finished = true;
    result = ok;
  }));
  RunUntil([&finished] { return finished; });
  return result;
}

void ReplyScene::RunUntil(const std::function<bool()>& done) {
  // Replies arrive on the next frame; the limit is past every client time-out, so a stuck step is a finding.
  if (!h_.RunUntil(done, 2.0 * DBHandler::kTimeoutSeconds, 10.0)) Fail("reply", "the request never completed");
  // Follow-up requests (the default profile) finish too.
  h_.RunFrames(3, 10.0);
}

void ReplyScene::CheckState(const char* what) const {
  if (OrvaneTeam::PlayerData::storageData) CheckRoundTrip(*OrvaneTeam::PlayerData::storageData, what);
}

}  // namespace pallowin::fuzz
