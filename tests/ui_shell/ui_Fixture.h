/*
 * Gives the UI shell tests small panel types, a template builder for them and a fixture that
 * brings up a HUD. SetUp registers the templates, creates the HUD, adds panel sources under the
 * same keys and runs one frame before the test body starts. Tests then drive the HUD and compare
 * its open and cached lists as short strings such as "A1- B1". The label maps live in the fixture,
 * which gtest builds anew for each test, so numbering starts again at 1.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"
#include "home/Hub/BottomPanel.h"
#include "items/Shop/ShopPanel.h"
#include "tutorial/TutorialPanel.h"

namespace uitest {

// Screens of the tests: SubA derives from A (is-a against exact-type matching).
class A : public OrvaneTeam::Panel {};
class B : public OrvaneTeam::Panel {};
class SubA : public A {};
// SetUp gives it neither a template nor a panel source, so a test can ask the HUD for a panel it
// cannot build.
class Unregistered : public OrvaneTeam::Panel {};

// A panel template: a full-screen dim background on the root, and a popup body in its centre.
template <class P>
void BuildPanel(engine::GameObject& root) {
  auto* rt = root.AddComponent<engine::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  root.AddComponent<engine::Image>();
  auto* panel = root.AddComponent<P>();
  engine::GameObject* body = engine::GameObject::Create("Popup", &root.transform());
  body->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 400});
  body->AddComponent<engine::Image>();
  panel->popup = &body->transform();
}

struct ShellFixture : ::testing::Test {
  engine::testing::Harness h;
  OrvaneTeam::HUDSystem* hud = nullptr;

  void SetUp() override {
    OrvaneTeam::RegisterUiShellTemplates();
    engine::Templates::Register("A", BuildPanel<A>);
    engine::Templates::Register("B", BuildPanel<B>);
    engine::Templates::Register("SubA", BuildPanel<SubA>);
    engine::Templates::Register("BottomPanel", BuildPanel<OrvaneTeam::BottomPanel>);
    engine::Templates::Register("TutorialPanel", BuildPanel<OrvaneTeam::TutorialPanel>);
    engine::Templates::Register("ShopPanel", BuildPanel<OrvaneTeam::ShopPanel>);
    hud = OrvaneTeam::CreateHud();
    for (const char* key : {"A", "B", "SubA", "BottomPanel", "TutorialPanel", "ShopPanel"}) hud->AddPanelSource(key);
    h.RunFrames(1);
  }

  // Labels panels in the order they are first seen ("A1", "A2", "B1" ...).
  std::string Label(OrvaneTeam::Panel* p) {
    if (p == nullptr) return "null";
    auto it = labels.find(p);
    if (it != labels.end()) return it->second;
    // A clone is named like "A(Clone)", so cutting at the first '(' leaves "A". With no '(' find
    // returns npos and substr keeps the whole name.
    std::string type = p->gameObject().name().substr(0, p->gameObject().name().find('('));
    std::string label = type + std::to_string(++counts[type]);
    labels[p] = label;
    return label;
  }
  // "A1 B1-": stacked panels bottom first, "-" marks a hidden one.
  std::string Describe(const std::vector<engine::Ref<OrvaneTeam::Panel>>& list) {
    std::string out;
    for (auto& p : list) {
      if (!out.empty()) out += ' ';
      // A Ref to a destroyed panel tests false and is written as "dead". The "-" reflects the
      // panel's own active flag, not that of its parents.
      out += p ? Label(p.get()) + (p->gameObject().activeSelf() ? "" : "-") : "dead";
    }
    return out;
  }
  std::string Stack() { return Describe(hud->panels); }
  std::string Cache() { return Describe(hud->_cachedPanels); }

  std::map<OrvaneTeam::Panel*, std::string> labels;
  std::map<std::string, int> counts;
};

}  // namespace uitest
