/*
 * Manages a stack of open panels, a cache of hidden ones and a list of templates to build new ones
 * from. Showing takes a panel from the cache or clones a template, then puts it on the stack;
 * hiding by type moves it from the stack back to the cache. Hide and Back calls on a panel can
 * change the stack while a method here is still running, so the methods take entries off first,
 * hold their own Ref or read the stack again afterwards.
 */
#include "ui_shell/UIPanelsBase.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/TypeName.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

bool UIPanelsBase::AddPanelSource(std::string_view templateKey) {
  engine::GameObject* prototype = engine::Templates::Get(templateKey);
  Panel* panel = prototype != nullptr ? prototype->GetComponent<Panel>() : nullptr;
  if (panel == nullptr) {
    engine::Debug::LogError(fmt::format("Panel template \"{}\" has no Panel", templateKey));
    return false;
  }
  // Duplicates are not refused. The lookup by type stops at the first live match, so a second
  // template of the same class is not reached while the first one lives.
  listPanelSource.emplace_back(panel);
  return true;
}

Panel* UIPanelsBase::ShowPanel(const std::type_info& type, Panel* current, ShowType showType, bool isLastParent) {
  // An active match is returned as it stands, or cloned from the live panel rather than from its
  // template. A match that is inactive falls through to the cache and template path.
  if (current != nullptr && current->gameObject().activeSelf()) {
    if (showType == ShowType::Duplicate || showType == ShowType::CreateNewFirstIndex) {
      Panel* clone = engine::Instantiate(current, &transform());
      if (clone == nullptr) return nullptr;
      if (showType == ShowType::CreateNewFirstIndex)
        panels.insert(panels.begin(), engine::Ref<Panel>(clone));
      else
        panels.emplace_back(clone);
      return clone;
    }
    return current;
  }

  Panel* panel = GetCachedOrCreatePanel(type, showType);
  // Without a template nothing is shown and the stack stays as it was; callers check the result.
  if (panel == nullptr) return nullptr;

  if (!panels.empty()) {
    Panel* top = panels.back().get();
    if (showType == ShowType::PauseCurrent) {
      if (top != nullptr) top->Hide({});
    } else if (showType == ShowType::DissmissCurrent) {
      // This copy keeps a reference to the panel once its stack entry is gone.
      engine::Ref<Panel> topRef = panels.back();
      panels.pop_back();
      if (topRef) {
        topRef->Hide({});
        _cachedPanels.push_back(topRef);
      }
    }
  }
  if (isLastParent) panel->transform().SetAsLastSibling();
  panel->Show(std::any(showType), false);
  // KeepTopPanel slips the new panel in just below the top: [A, B] plus C gives [A, C, B], so B
  // stays the one that Back and Hide treat as the top.
  if (showType == ShowType::KeepTopPanel && !panels.empty())
    panels.insert(panels.end() - 1, engine::Ref<Panel>(panel));
  else if (showType == ShowType::CreateNewFirstIndex)
    panels.insert(panels.begin(), engine::Ref<Panel>(panel));
  else
    panels.emplace_back(panel);
  UpdateActiveScroll();
  return panel;
}

Panel* UIPanelsBase::GetCachedOrCreatePanel(const std::type_info& type, ShowType showType) {
  // CreateNewFirstIndex skips the cache and so gets a fresh clone.
  if (showType != ShowType::CreateNewFirstIndex) {
    for (auto it = _cachedPanels.begin(); it != _cachedPanels.end(); ++it) {
      Panel* cached = it->get();
      // The dynamic type must match exactly; a panel of a derived class is not a match.
      if (cached != nullptr && typeid(*cached) == type) {
        _cachedPanels.erase(it);
        return cached;
      }
    }
  }
  for (auto& source : listPanelSource) {
    const Panel* prototype = source.get();
    if (prototype != nullptr && typeid(*prototype) == type) return engine::Instantiate(prototype, &transform());
  }
  engine::Debug::LogError(fmt::format("Can't find UI Panel with type {}", engine::TypeName(type)));
  return nullptr;
}

void UIPanelsBase::ClearPanelCached(std::type_index type) {
  for (auto& p : _cachedPanels)
    if (p && TypeOf(*p) == type && p->isActiveAndEnabled()) p->gameObject().SetActive(false);
}

void UIPanelsBase::Hide(std::type_index type, bool checkShowCachePanel) {
  for (int i = static_cast<int>(panels.size()) - 1; i >= 0; --i) {
    // The Hide call below may shrink the stack. With three panels, erasing index 2 leaves two; if
    // its Hide removes one more, index 1 is past the end and is skipped.
    if (i >= static_cast<int>(panels.size())) continue;
    engine::Ref<Panel> p = panels[static_cast<std::size_t>(i)];
    if (!p || TypeOf(*p) != type) continue;
    panels.erase(panels.begin() + i);
    _cachedPanels.push_back(p);
    p->Hide({});
  }
  ClearPanelCached(type);
  if (!panels.empty() && checkShowCachePanel) {
    Panel* top = panels.back().get();
    // Brings back a panel that PauseCurrent had hidden but left on the stack.
    if (top != nullptr && !top->isActiveAndEnabled()) top->Show({}, false);
  }
  Invoke("UpdateActiveScroll", [this] { UpdateActiveScroll(); }, 0.1f, true);
}

void UIPanelsBase::HideAll() {
  if (panels.empty()) return;
  // Taken off first: a hide that shows another panel puts that one on the new stack.
  auto stack = std::move(panels);
  // A moved-from vector has unspecified contents, so it is emptied explicitly.
  panels.clear();
  for (int i = static_cast<int>(stack.size()) - 1; i >= 0; --i) {
    engine::Ref<Panel>& p = stack[static_cast<std::size_t>(i)];
    if (!p) continue;
    p->Hide({});
    _cachedPanels.push_back(p);
  }
}

void UIPanelsBase::Back() {
  if (panels.empty()) return;
  if (Panel* top = panels.back().get()) top->Back();
  // The top panel's Back may have emptied the stack or changed its top, so both are read again.
  if (!panels.empty())
    if (Panel* top = panels.back().get()) top->Show({}, false);
}

void UIPanelsBase::HideEmojiBurning(Panel* panel) {
  for (int i = static_cast<int>(panels.size()) - 1; i >= 0; --i)
    if (panels[static_cast<std::size_t>(i)].get() == panel && panel != nullptr) panel->Hide({});
}

// True for an empty stack; hidden panels have no say, and one active panel that disallows
// scrolling is enough for false.
bool UIPanelsBase::CheckScrollCamera() const {
  for (auto& p : panels)
    if (p && p->gameObject().activeSelf() && !p->isAllowScrollCamera) return false;
  return true;
}

}  // namespace OrvaneTeam
