/*
 * Reads the test-net link from a content setting when the panel wakes, opens it on a click of the
 * go button, and runs a stored action when the panel closes.
 */
#include "home/Account/TestNetPanel.h"

#include "engine/content/ContentStore.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "home/Account/AccountText.h"

namespace OrvaneTeam {
namespace {
struct AccountLinks {
  std::string testnetUrl;
};
ENGINE_JSON(AccountLinks, testnetUrl)
}  // namespace

std::string TestNetPanel::TestnetLinkSetting() {
  AccountLinks links;
  std::string error;
  const auto text = engine::ContentStore::ReadText(kSettingsKey);
  // The presence test comes first because dereferencing an empty optional is undefined; a missing
  // text and a failed parse both log the error and give an empty link.
  if (!text || !engine::json::TryParse(*text, links, error)) {
    engine::Debug::LogError(std::string("The test-net link setting is missing: ") + kSettingsKey);
    return "";
  }
  return links.testnetUrl;
}

void TestNetPanel::Awake() {
  Panel::Awake();
  urlTestnet = TestnetLinkSetting();
  engine::Ref<TestNetPanel> self(this);
  if (btnGo) btnGo->onClick().AddListener([self] {
    if (self) self->OnBtnGoClick();
  });
}

void TestNetPanel::OnBtnGoClick() { AccountText::OpenServerUrl(urlTestnet, "Test-net link"); }

void TestNetPanel::Hide(const std::any& data) {
  // Hiding a panel that is already hidden is no closing: the action runs once per close.
  const bool wasOpen = IsAlive() && gameObject().activeSelf();
  Panel::Hide(data);
  // Runs after the base hide, from the state read before it, so a repeated Hide cannot run the
  // action twice.
  if (wasOpen && callback) callback();
}

}  // namespace OrvaneTeam
