/*
 * Switches between the home screens from a row of tabs. A tap on an open tab passes through the
 * listener made in SetupButton to ChangeTab, which moves the highlight, records the new tab and
 * then runs the action that opens the screen. Those actions share OpenTabScreen, which clears the
 * other panels, shows the wanted one and lifts the bar above it again. A locked tab leads to
 * OnBtnLock instead, which shows a short notice drawn from a pool. The highlight animations keep
 * their handles and rest positions per tab, so a later switch can replace them.
 */
#include "home/Hub/BottomPanel.h"

#include <algorithm>

#include "engine/core/StaticRegistry.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "foundation/Data/PlayerData.h"
#include "home/Adventure/AdventurePanel.h"
#include "home/Heroes/HeroSlotPanel.h"
#include "home/Talent/TalentTreePanel.h"
#include "home/Account/LeaderBoardPanel.h"
#include "home/Account/Login7DaysPanel.h"
#include "home/Account/MintPanel.h"
#include "home/Account/PlayerInfoPopupUI.h"
#include "home/Account/SettingPanel.h"
#include "home/Account/TestNetPanel.h"
#include "home/Account/WalletInfoPanel.h"
#include "items/Dungeon/DungeonPanel.h"
#include "items/Forge/ForgePanel.h"
#include "items/Inventory/InventoryPanel.h"
#include "items/Quests/QuestPanel.h"
#include "ui_shell/Panel.h"
#include "ui_shell/HUDSystem.h"
#include "items/Shop/ShopPanel.h"

namespace OrvaneTeam {
namespace {

engine::Ref<BottomPanel>& Slot() {
  static engine::Ref<BottomPanel> slot;
  return slot;
}
const engine::StaticResetHook kResetHook{[] { Slot() = nullptr; }};

constexpr int kIconChild = 0;
constexpr int kLockChild = 1;
constexpr int kMarkerChild = 2;

// Gives null for a missing button or an index past the last child, so a button built without a
// lock or marker is simply left as it is.
engine::Transform* ChildOf(engine::Button* button, int index) {
  if (button == nullptr) return nullptr;
  const auto& children = button->transform().children();
  return index < static_cast<int>(children.size()) ? children[static_cast<std::size_t>(index)] : nullptr;
}

void SetChildActive(engine::Button* button, int index, bool active) {
  if (engine::Transform* child = ChildOf(button, index)) child->gameObject().SetActive(active);
}

// Hides every screen but the tab bar (and the tutorial), then opens X in front.
template <class X>
X* OpenTabScreen() {
  HUDSystem* hud = HUDSystem::Instance();
  if (hud == nullptr) return nullptr;
  hud->HideAllPanelExclude<BottomPanel>();
  X* screen = hud->Show<X>(ShowType::KeepCurrent, true);
  if (BottomPanel* bar = BottomPanel::Instance()) bar->RaiseAboveScreens();
  return screen;
}

}  // namespace

BottomPanel* BottomPanel::Instance() { return Slot().get(); }

void BottomPanel::RaiseAboveScreens() { transform().SetAsLastSibling(); }

void BottomPanel::Awake() {
  Panel::Awake();
  if (!Slot()) Slot() = this;
  if (HUDSystem* hud = HUDSystem::Existing(); hud != nullptr && !hud->bottomPanel) hud->bottomPanel = this;
}

void BottomPanel::Start() {
  Panel::Start();
  // Every visit begins on the home screen. A bar built without its Adventure tab has no home screen to open.
  if (AdventureBtn) ChangeButtonState(AdventureBtn.get(), [this] { OnAdventureBtn(); });
  // The listeners can be wired after the opening switch because that switch calls its action
  // directly and needs no click.
  CheckLockBtn();
}

void BottomPanel::OnDestroy() {
  // Only the bar that holds the slot clears it, so destroying a second bar leaves the registered
  // one reachable.
  if (Slot().get() == this) Slot() = nullptr;
}

engine::Ref<engine::Button>& BottomPanel::ButtonOf(Tab tab) {
  switch (tab) {
    case Tab::Shop: return ShopBtn;
    case Tab::Equip: return EquipBtn;
    case Tab::Adventure: return AdventureBtn;
    case Tab::TalentTree: return TalentTreeBtn;
    case Tab::Unknow: break;
  }
  return UnknowBtn;
}

// Finds the tab by comparing button pointers. The null check has to come first: the ref of a tab
// that was not built is null too, so a null argument would otherwise match that tab.
std::optional<BottomPanel::Tab> BottomPanel::TabOf(const engine::Button* button) {
  if (button == nullptr) return std::nullopt;
  for (int i = 0; i < kTabCount; ++i) {
    if (ButtonOf(static_cast<Tab>(i)).get() == button) return static_cast<Tab>(i);
  }
  return std::nullopt;
}

void BottomPanel::ChangeButtonState(engine::Button* button, std::function<void()> onClickAction) {
  ChangeTab(TabOf(button), button, std::move(onClickAction));
}

// Names the tab outright instead of looking it up from the button, so the Shop tab becomes active
// and the action runs even when ShopBtn is null.
void BottomPanel::ActiveShopButton(std::function<void()> onClickAction) {
  ChangeTab(Tab::Shop, ShopBtn.get(), std::move(onClickAction));
}

void BottomPanel::ChangeTab(std::optional<Tab> tab, engine::Button* button, std::function<void()> onClickAction) {
  // The active tab is known by its place in the bar, so a bar whose buttons are not built still tracks it.
  const bool alreadyActive = tab ? _activeTab == tab : (button != nullptr && currentActiveButton.get() == button);
  if (alreadyActive) return;
  if (_activeTab || currentActiveButton) SetHighlight(_activeTab, currentActiveButton.get(), false);
  SetHighlight(tab, button, true);
  // Both fields are set before the action runs, so an action that asks for the same tab again
  // finds it active and returns at once.
  currentActiveButton = button;
  _activeTab = tab;
  if (onClickAction) onClickAction();
}

void BottomPanel::SetHighlight(std::optional<Tab> tab, engine::Button* button, bool on) {
  if (button == nullptr) return;
  TabState scratch;
  // Only a known tab has an entry in the array; any other button works on a temporary state that
  // is dropped on return.
  TabState& state = tab ? _tabs[static_cast<std::size_t>(*tab)] : scratch;
  // A new animation of a tab replaces its running ones, so quick taps end at the rest or raised values.
  if (state.width.valid()) StopRoutine(state.width);
  if (state.icon.valid()) StopRoutine(state.icon);
  state.width = StartRoutine(AnimateWidth(button, on ? enlargedPreferredWidth : normalPreferredWidth));
  if (engine::Transform* icon = ChildOf(button, kIconChild)) {
    if (!state.restKnown) {
      // The icon stands at rest until its tab is first animated; a raised icon is one offset above it.
      state.iconRest = icon->localPosition();
      state.restKnown = true;
    }
    // Both ends of the move are computed from the stored rest position, not from where the icon is
    // now, so a switch in the middle of an animation cannot shift the icon's resting place.
    const engine::Vector3 rest = state.iconRest;
    const engine::Vector3 from = on ? rest : rest + childOffset + childOffset;
    const engine::Vector3 to = on ? rest + childOffset : rest;
    state.icon = StartRoutine(AnimateIcon(icon, from, to, on ? 1.0f : scaleIcon, on ? scaleIcon : 1.0f));
  }
  SetChildActive(button, kMarkerChild, on);
  if (auto* image = button->GetComponent<engine::Image>()) image->SetSprite(on ? buttonLarge : buttonSmall);
}

engine::Routine BottomPanel::AnimateWidth(engine::Ref<engine::Button> button, float end) {
  auto* layout = button ? button->GetComponent<engine::LayoutElement>() : nullptr;
  if (layout == nullptr) co_return;
  engine::Ref<engine::LayoutElement> element(layout);
  const float start = element->preferredWidth();
  float elapsed = 0;
  while (element) {
    elapsed += engine::Time::deltaTime();
    // Finishing here writes the exact end value instead of an interpolated one, and also keeps a
    // duration of zero from reaching the division below.
    if (elapsed >= animationDuration) {
      element->SetPreferredWidth(end);
      co_return;
    }
    const float t = std::clamp(elapsed / animationDuration, 0.0f, 1.0f);
    element->SetPreferredWidth(start + (end - start) * t);
    co_await engine::NextFrame{};
  }
}

engine::Routine BottomPanel::AnimateIcon(engine::Ref<engine::Transform> icon, engine::Vector3 from, engine::Vector3 to,
                                         float fromScale, float toScale) {
  float elapsed = 0;
  // The ref is tested again after each frame, so the routine ends quietly if the icon is destroyed
  // while it waits.
  while (icon) {
    elapsed += engine::Time::deltaTime();
    if (elapsed >= animationDuration) {
      icon->SetLocalPosition(to);
      icon->SetLocalScale(engine::Vector3::one() * toScale);
      co_return;
    }
    const float t = std::clamp(elapsed / animationDuration, 0.0f, 1.0f);
    icon->SetLocalPosition(from + (to - from) * t);
    // Scale follows the same fraction as position: halfway from 1 to 1.1 it is 1.05.
    icon->SetLocalScale(engine::Vector3::one() * (fromScale + (toScale - fromScale) * t));
    co_await engine::NextFrame{};
  }
}

// Opens the page itself and passes no action to the switch. ChangeTab returns early when Shop is
// already active, so a page opened through an action would not change in that case.
void BottomPanel::ShowShopButton(ShopNavigation target) {
  if (ShopPanel* shop = OpenTabScreen<ShopPanel>()) shop->SetData(target, 0, nullptr);
  ChangeButtonState(ShopBtn.get(), nullptr);
}

void BottomPanel::OnShopBtn() {
  if (ShopPanel* shop = OpenTabScreen<ShopPanel>()) shop->SetData(ShopNavigation::Main, 0, nullptr);
}

void BottomPanel::OnEquipBtn() {
  if (HeroSlotPanel* panel = OpenTabScreen<HeroSlotPanel>()) panel->Init(false);
}

void BottomPanel::OnAdventureBtn() {
  if (AdventurePanel* panel = OpenTabScreen<AdventurePanel>()) panel->UpdateCharacterInTeam();
}

void BottomPanel::OnTalentTreeBtn() { OpenTabScreen<TalentTreePanel>(); }

void BottomPanel::OnUnknowBtn() { OpenTabScreen<ForgePanel>(); }

// Wires one tab according to its lock state. A state above 0 opens the screen and shows the icon,
// while 0 answers with the locked notice and shows the lock. A negative state also gives the
// notice but shows neither child.
void BottomPanel::SetupButton(Tab tab, int state, void (BottomPanel::*action)()) {
  engine::Button* button = ButtonOf(tab).get();
  if (button == nullptr) return;
  // Old listeners go first, so calling CheckLockBtn again does not make one tap run several
  // actions.
  button->onClick().RemoveAllListeners();
  // The listeners hold refs and test them on each tap, because a raw pointer to the bar would
  // dangle if a listener outlived it.
  engine::Ref<BottomPanel> self(this);
  if (state > 0) {
    engine::Ref<engine::Button> target(button);
    button->onClick().AddListener([self, target, action] {
      if (BottomPanel* bar = self.get()) {
        bar->ChangeButtonState(target.get(), [self, action] {
          if (BottomPanel* live = self.get()) (live->*action)();
        });
      }
    });
  } else {
    button->onClick().AddListener([self] {
      if (BottomPanel* bar = self.get()) bar->OnBtnLock();
    });
  }
  SetChildActive(button, kIconChild, state > 0);
  SetChildActive(button, kLockChild, state == 0);
}

// With player data present, the four stored lock values are overwritten with the open state before
// they are read, so these tabs all open. Without it they get 0 and are locked. Adventure takes a
// fixed state of 2 and so opens in both cases.
void BottomPanel::CheckLockBtn() {
  PlayerStorageDataEntity* state = PlayerData::storageData.get();
  if (state != nullptr) {
    state->StateLockShop = kOpenLockState;
    state->StateLockEquip = kOpenLockState;
    state->StateLockTalent = kOpenLockState;
    state->StateLockChest = kOpenLockState;
  }
  const int open = state != nullptr ? kOpenLockState : 0;
  SetupButton(Tab::Shop, state ? state->StateLockShop : open, &BottomPanel::OnShopBtn);
  SetupButton(Tab::Equip, state ? state->StateLockEquip : open, &BottomPanel::OnEquipBtn);
  SetupButton(Tab::Adventure, kHomeLockState, &BottomPanel::OnAdventureBtn);
  SetupButton(Tab::TalentTree, state ? state->StateLockTalent : open, &BottomPanel::OnTalentTreeBtn);
  SetupButton(Tab::Unknow, state ? state->StateLockChest : open, &BottomPanel::OnUnknowBtn);
}

void BottomPanel::OnBtnLock() {
  engine::Ref<engine::GameObject> notice;
  // A pooled notice may have been destroyed while it waited, leaving a null ref; such entries are
  // discarded until a live one turns up or the pool is empty.
  while (!notifPool.empty() && !notice) {
    notice = notifPool.front();
    notifPool.pop_front();
  }
  if (!notice) {
    const engine::GameObject* prototype = engine::Templates::Get(NotifLock);
    // The new notice is created under the bar's parent, which makes it a sibling of the bar and
    // not part of it.
    notice = prototype ? engine::Instantiate(prototype, transform().parent()) : nullptr;
    if (!notice) {
      engine::Debug::LogWarning("BottomPanel: no locked-tab notice \"" + NotifLock + "\"");
      return;
    }
  }
  notice->SetActive(true);
  StartRoutine(ReturnNotice(notice));
}

// Each notice has its own timer and is absent from the pool while visible. A second tap within the
// second therefore takes or creates another notice instead of cutting the first one short.
engine::Routine BottomPanel::ReturnNotice(engine::Ref<engine::GameObject> notice) {
  co_await engine::WaitForSeconds{kNoticeSeconds};
  if (!notice) co_return;
  notice->SetActive(false);
  // Returned only after it is hidden, so everything this routine puts in the pool is inactive and
  // ready to be shown.
  notifPool.push_back(notice);
}

}  // namespace OrvaneTeam
