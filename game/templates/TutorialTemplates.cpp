/*
 * Builds the tutorial panel's object tree in code and connects the tutorial system to the rest of
 * the game. RegisterTutorialTemplates stores the builder under the panel's template key, hooks
 * scene loading so that the system gets created, and gives the home and squad code callbacks that
 * look the system up when they run. The builder fills the panel's fields with the pieces it makes,
 * so the panel has its canvas, layers, mask, text and hands without searching for them.
 */
#include "templates/TutorialTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "home/Hub/HomeController.h"
#include "home/Squad/HeroDragHandler.h"
#include "tutorial/Tutorial01DeployHero.h"
#include "tutorial/TutorialPanel.h"
#include "tutorial/TutorialSystem.h"

namespace OrvaneTeam {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Above the run-end popups (50), below the loading cover (100): only the lifted control sorts above it.
constexpr int kTutorialSortingOrder = 60;

// Reuses the object's transform when it already is a RectTransform and adds one otherwise. Anchors
// are left as they are, so a caller that needs others sets them on the returned reference.
RectTransform& Rect(GameObject& go, Vector2 size, Vector2 anchored = {}) {
  auto* rt = dynamic_cast<RectTransform*>(&go.transform());
  if (rt == nullptr) rt = go.AddComponent<RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(anchored);
  return *rt;
}

// With the anchors on the parent's corners the size is counted as a difference from the parent's,
// so zero means exactly as large.
RectTransform& Stretch(GameObject& go) {
  RectTransform& rt = Rect(go, {0, 0});
  rt.SetAnchors({0, 0}, {1, 1});
  return rt;
}

// Starts clear and lets taps through, so an unused layer neither darkens the screen nor takes taps
// from what lies beneath.
engine::Image* Layer(GameObject& root, const char* name) {
  GameObject* go = GameObject::Create(name, &root.transform());
  Stretch(*go);
  auto* image = go->AddComponent<engine::Image>();
  image->SetColor({0, 0, 0, 0});
  image->SetRaycastTarget(false);
  return image;
}

// Must not take taps: a hand lying over the control it points at would otherwise swallow the tap
// meant for it.
engine::Transform* Hand(GameObject& root, const char* name) {
  GameObject* go = GameObject::Create(name, &root.transform());
  Rect(*go, {120, 120});
  go->AddComponent<engine::Image>()->SetRaycastTarget(false);
  go->SetActive(false);
  return &go->transform();
}

void BuildTutorialPanel(GameObject& root) {
  Stretch(root);
  // The root's clear image takes every tap outside the lifted control.
  auto* blocker = root.AddComponent<engine::Image>();
  blocker->SetColor({0, 0, 0, 0});
  auto* canvas = root.AddComponent<engine::Canvas>();
  // Without the override a nested canvas is sorted with its parent and the order set below has no
  // effect.
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kTutorialSortingOrder);
  root.AddComponent<engine::GraphicRaycaster>();
  auto* panel = root.AddComponent<TutorialPanel>();
  // A tap beside the lifted control lands on the blocker and must not close the panel in the
  // middle of a step.
  panel->tapToHide = false;
  panel->fade = false;
  panel->physicBackEnable = false;
  panel->colorPanel = {0, 0, 0, 0};
  panel->_canvas = canvas;
  panel->_fadeBG = Layer(root, "FadeBG");
  panel->_maskBG = Layer(root, "MaskBG");
  GameObject* mask = GameObject::Create("Mask", &root.transform());
  Rect(*mask, {300, 300});
  auto* maskImage = mask->AddComponent<engine::Image>();
  maskImage->SetRaycastTarget(false);
  mask->SetActive(false);
  panel->_mask = maskImage;
  // The spotlight's dark surround goes with the mask, centred on it and wider than any screen.
  panel->_maskBG->transform().SetParent(&mask->transform(), false);
  // The layer was stretched until now. Left that way, 8000 would be added to the mask's 300; with
  // both anchors in the middle it is the full size.
  Rect(panel->_maskBG->gameObject(), {8000, 8000}).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});

  GameObject* box = GameObject::Create("MessageBox", &root.transform());
  Stretch(*box);
  GameObject* label = GameObject::Create("MessageTxt", &box->transform());
  Rect(*label, {900, 200});
  auto* text = label->AddComponent<engine::Text>();
  text->SetRaycastTarget(false);
  panel->_messageTxt = text;

  panel->_handPointer = Hand(root, "HandPointer");
  panel->_handImg = Hand(root, "HandImg");
}

// Runs after every scene load and does not check for an existing system itself; keeping to one is
// left to CreatePersistent.
void OnSceneLoaded(engine::Scene&, engine::LoadSceneMode) { TutorialSystem::CreatePersistent(); }

}  // namespace

// Call it once, before the first scene loads: a second call would add the scene handler again, and
// a late one would miss that load.
void RegisterTutorialTemplates() {
  engine::Templates::Register(TutorialPanel::kTemplateKey, BuildTutorialPanel);
  engine::SceneManager::sceneLoaded() += OnSceneLoaded;
  HomeController::SetTutorialEntry([] {
    TutorialSystem* system = TutorialSystem::Instance();
    return system != nullptr && system->OnEnterHome();
  });
  // The cast gives null when there is no system, no running step or a different step, so drags at
  // those times are ignored.
  HeroDragHandler::SetDragEnded([](HeroDragHandler&) {
    TutorialSystem* system = TutorialSystem::Instance();
    if (auto* step = dynamic_cast<Tutorial01DeployHero*>(system ? system->RunningTut() : nullptr))
      step->OnHeroCardSwitched();
  });
}

}  // namespace OrvaneTeam
