/*
 * Finds or creates the one manager of type T and gives typed access to the panels it holds. The
 * templates turn a panel type into a type_index for the base class, which does the showing and
 * hiding, and search the active and cached lists with dynamic_cast. Instance may create the
 * manager, while Existing may return null. Pointers handed out are borrowed from the manager's
 * lists.
 */
#pragma once
#include <typeindex>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Singletons/SingletonSlot.h"
#include "ui_shell/UIPanelsBase.h"

namespace OrvaneTeam {

// The generic panel manager; T is the concrete manager class.
template <class T>
class UIPanels : public UIPanelsBase {
 public:
  // The manager: the stored one while it exists, else the first active T of the loaded scenes, else a new
  // object named after T with a screen-space overlay canvas scaled to the current screen.
  static T* Instance() {
    // One slot exists per T, so different manager classes do not share an instance.
    auto& slot = instance();
    if (slot) return slot.get();
    if (T* found = engine::FindObjectOfType<T>()) {
      slot = found;
      return found;
    }
    auto* go = engine::GameObject::Create(engine::TypeName<T>());
    go->template AddComponent<engine::RectTransform>();
    T* manager = go->template AddComponent<T>();
    // Stored before the remaining components are added, so a call to Instance made while they are
    // set up gets this manager and does not build another.
    slot = manager;
    go->template AddComponent<engine::GraphicRaycaster>();
    auto* canvas = go->template AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    auto* scaler = go->template AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The screen size is read once, at creation; a later resize does not change this reference.
    scaler->SetReferenceResolution({static_cast<float>(engine::Screen::width()),
                                    static_cast<float>(engine::Screen::height())});
    return manager;
  }
  // The stored or first active manager, without creating one.
  static T* Existing() {
    auto& slot = instance();
    // A manager found here is kept in the slot, so later calls skip the search.
    if (!slot) slot = engine::FindObjectOfType<T>();
    return slot.get();
  }

  template <class X>
  X* Show(ShowType showType, bool isLastParent) {
    X* current = GetActivePanel<X>();
    // The cast is unchecked: it relies on ShowPanel returning either null or a panel that really
    // is an X.
    return static_cast<X*>(ShowPanel(typeid(X), current, showType, isLastParent));
  }
  template <class X>
  void Hide() {
    // Hiding passes the exact type X, whereas the lookups below also accept classes derived from
    // X.
    if (!panels.empty()) UIPanelsBase::Hide(std::type_index(typeid(X)), true);
  }
  template <class X>
  void HidePanelOnly() {
    if (!panels.empty()) UIPanelsBase::Hide(std::type_index(typeid(X)), false);
  }
  using UIPanelsBase::Hide;

  template <class X>
  X* GetActivePanel() const {
    // Returns the first match in list order. A null entry is passed over, since dynamic_cast of
    // null gives null.
    for (auto& p : panels)
      if (auto* x = dynamic_cast<X*>(p.get())) return x;
    return nullptr;
  }
  template <class X>
  void GetActivePanels(std::vector<X*>& lst) const {
    // Earlier contents of the caller's vector are discarded, so no match leaves it empty.
    lst.clear();
    for (auto& p : panels)
      if (auto* x = dynamic_cast<X*>(p.get())) lst.push_back(x);
  }
  template <class X>
  X* GetCachedPanel() const {
    for (auto& p : _cachedPanels)
      if (auto* x = dynamic_cast<X*>(p.get())) return x;
    return nullptr;
  }
  template <class X>
  void GetCachedPanels(std::vector<X*>& lst) const {
    lst.clear();
    for (auto& p : _cachedPanels)
      if (auto* x = dynamic_cast<X*>(p.get())) lst.push_back(x);
  }
  template <class X>
  bool IsShowingPanel() const {
    X* p = GetActivePanel<X>();
    // Being in the list is not enough: a panel paused by ShowType::PauseCurrent stays on the stack
    // while hidden. The check looks at the first X found.
    return p != nullptr && p->gameObject().activeInHierarchy();
  }

 private:
  static engine::Ref<T>& instance() { return detail::SingletonSlot<UIPanels, T>(); }
};

}  // namespace OrvaneTeam
