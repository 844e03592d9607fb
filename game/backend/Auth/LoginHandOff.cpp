/*
 * Turns an accepted server login into running game services, and a failed one into a message with
 * buttons to try again. Complete spreads the token data over shared singletons, then gives control
 * to the user-data loader, which gets the two callbacks. ShowFailure stands apart: Complete does
 * not call it, so a caller puts it in its own failed callback.
 */
#include "backend/Auth/LoginHandOff.h"

#include "backend/Api/ApiExt.h"
#include "backend/Auth/GoogleTokenManager.h"
#include "backend/Auth/LoginRecords.h"
#include "backend/DB/DBHandler.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/SceneManager/LoadingPanel.h"
#include "foundation/SceneManager/ScenesManagement.h"

namespace Tessmor {

namespace {
void ShowButton(const engine::Ref<engine::Button>& button) {
  if (engine::Button* b = button.get()) b->gameObject().SetActive(true);
}
}  // namespace

void LoginHandOff::Complete(std::shared_ptr<LoginCallBackData> data, std::function<void()> done, Failed failed) {
  // Without token data nothing is touched: the current tokens stay in place and done is not
  // called.
  if (!data) {
    if (failed) failed("The server sent no login data");
    return;
  }
  if (DBHandler* db = DBHandler::GetInstance()) db->authorizationToken = data->accessToken;
  OrvaneTeam::ApiExt::SetUserToken(data->accessToken);
  GoogleTokenManager* tokens = GoogleTokenManager::GetInstance();
  if (tokens == nullptr) tokens = engine::GameObject::Create("GoogleTokenManager")->AddComponent<GoogleTokenManager>();
  // The data must be in place before the watch starts, because a check without it returns at once
  // and the next comes a minute later. If the loop already runs, it picks up the new data at its
  // next check.
  tokens->CurrentTokenData = data;
  tokens->StartWatch();
  UserDataLoader* loader = UserDataLoader::GetInstance();
  if (loader == nullptr) loader = engine::GameObject::Create("UserDataLoader")->AddComponent<UserDataLoader>();
  loader->StartDownload(std::move(done), std::move(failed));
}

void LoginHandOff::ShowFailure(const std::string& reason, bool platformRetry) {
  LoadingPanel* panel = nullptr;
  if (ScenesManagement* scenes = ScenesManagement::GetInstance()) panel = scenes->GetLoadingPanel();
  if (panel == nullptr) panel = engine::FindObjectOfType<LoadingPanel>(true);
  // The sign-in cover goes away so that the retry button can be reached, unless it holds the panel itself.
  if (auto* main = OrvaneTeam::MainContext::GetInstance()) {
    if (engine::GameObject* cover = main->loadingPanel.get()) {
      cover->SetActive(false);
      // Whether the panel sits under the cover shows only once the cover is off, hence hide first,
      // then look.
      if (panel != nullptr && !panel->gameObject().activeInHierarchy()) cover->SetActive(true);
    }
  }
  if (panel == nullptr) return;
  if (engine::Text* text = panel->loadingTxt.get()) text->SetText(reason);
  if (platformRetry) {
    ShowButton(panel->btnLoginGPGS);
  } else {
    ShowButton(panel->btnLoginFast);
    ShowButton(panel->openLoginPanel);
  }
}

}  // namespace Tessmor
