/*
 * Builds the guild raid's two screens in code: the lobby, registered as a template, and the battle
 * display, created directly under a given transform. Both use the same label, button and bar
 * helpers and store the resulting widgets in their panel component's fields. Texts are left for
 * the panels to fill, apart from the speed caption.
 */
#include "templates/GuildRaidTemplates.h"
#include "templates/TemplateParts.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "guild/Raid/GuildRaidInfo.h"
#include "guild/Raid/GuildRaidMainPanel.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/DataButton.h"

namespace OrvaneTeam {
namespace {

using engine::GameObject;
using engine::Vector2;

using TemplateParts::Node;

engine::Text* Label(GameObject& parent, const char* name, Vector2 at) {
  return TemplateParts::Label(parent, name, {600, 60}, at);
}

ButtonBase* Button(GameObject& parent, const char* name, Vector2 at, Vector2 size = {260, 100}) {
  return TemplateParts::GameButton(parent, name, size, at);
}

// The slider serves as a read-only gauge: with interaction off, the player cannot drag the raid
// progress or boss health.
engine::Slider* Bar(GameObject& parent, const char* name, Vector2 at) {
  GameObject& go = Node(parent, name, {700, 40}, at);
  go.AddComponent<engine::Image>();
  auto* slider = go.AddComponent<engine::Slider>();
  slider->SetInteractable(false);
  return slider;
}

// Stretches over its parent, with a fixed-size body holding the widgets. Fading and tap-to-hide
// are turned off, so a stray tap does not close the lobby; BtnBack is provided for leaving.
void BuildLobby(GameObject& root) {
  auto* rt = root.AddComponent<engine::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  auto* panel = root.AddComponent<GuildRaidInfo>();
  panel->fade = false;
  panel->tapToHide = false;
  // The catalogue is moved into a shared, read-only object. If reading fails, the lobby is still
  // built and database keeps its default value, so users of it must allow for that.
  if (auto catalogue = ObjectsDatabaseOs::ReadFromContent())
    panel->database = std::make_shared<const ObjectsDatabaseOs>(std::move(*catalogue));
  GameObject& body = Node(root, "Body", {1000, 1600});
  panel->txtBossName = Label(body, "TxtBossName", {0, 650});
  panel->txtBossTier = Label(body, "TxtBossTier", {0, 580});
  panel->sliderRaidProgress = Bar(body, "SliderRaidProgress", {0, -250});
  // Same position as the slider and created after it, so the text draws over the bar.
  panel->txtRaidProgress = Label(body, "TxtRaidProgress", {0, -250});
  panel->txtResetCountdown = Label(body, "TxtResetCountdown", {0, -330});
  panel->txtChallengeTimeToday = Label(body, "TxtChallengeTimeToday", {0, -400});
  panel->btnStart = Button(body, "BtnStart", {200, -600});
  panel->btnClaimReward = Button(body, "BtnClaimReward", {-200, -600});
  panel->btnBack = Button(body, "BtnBack", {-400, 700}, {120, 120});
}

}  // namespace

// Each call creates a new display under the parent and returns its panel, so the caller should
// keep the pointer and not call again to find it. No template key is involved.
GuildRaidMainPanel* BuildGuildRaidDisplay(engine::Transform& parent) {
  GameObject& root = Node(parent.gameObject(), "GuildRaidMainPanel", {1080, 1920});
  auto* panel = root.AddComponent<GuildRaidMainPanel>();
  panel->txtBossName = Label(root, "TxtBossName", {0, 850});
  panel->sliderBossHp = Bar(root, "SliderBossHp", {0, 790});
  panel->txtBossHp = Label(root, "TxtBossHp", {0, 790});
  panel->txtCountdown = Label(root, "TxtCountdown", {0, 720});
  ButtonBase* speed = Button(root, "BtnSpeed", {420, 850}, {140, 100});
  panel->btnSpeed = speed;
  panel->txtSpeedText = Label(speed->gameObject(), "TxtSpeed", {});
  // Starting caption, shown until something else sets the text.
  panel->txtSpeedText->SetText("x1");
  return panel;
}

void RegisterGuildRaidTemplates() { engine::Templates::Register("GuildRaidInfo", BuildLobby); }

}  // namespace OrvaneTeam
